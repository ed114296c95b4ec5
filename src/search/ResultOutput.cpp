#include "search/ResultOutput.h"

#include "host/Directory.h"
#include "host/FileContents.h"
#include "host/TPrinter.h"
#include "model/TPreferences.h"
#include "output/ListingFile.h"
#include "output/PrintLines.h"
#include "output/PrintListing.h"
#include "output/RecordPrintout.h"
#include "output/TTextListingPrinter.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "search/TSearchContext.h"
#include "ui/MessageBox.h"
#include "ui/TDrawBuffer.h"
#include "ui/TFileDialog.h"
#include "ui/TProgram.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFileNameHistory = 100;

void ShowError(const std::string& centredText) {
    MessageBox("\x03" + centredText, mfError | mfOKButton);
}

// " Printing... " at the right end of the menu bar's line while printouts are on their way to
// the spooler; the program goes on answering meanwhile. One note for all of them.
class TPrintingNote : public TView {
public:
    static constexpr std::string_view Text = " Printing... ";

    explicit TPrintingNote(const TRect& bounds) : TView(bounds) {
        GrowMode = gfGrowLoX | gfGrowHiX;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveStr(0, Text, MapColor(1));
        WriteLine(0, 0, Size.x, Size.y, b);
    }
    // The menu bar's own colour.
    const TPalette& GetPalette() const override {
        static const TPalette palette{apMenuFirst};
        return palette;
    }

    int Printouts = 0; // on their way
};

TPrintingNote* ShownNote(TProgram& program) {
    for (TView* view : program.Children()) {
        if (auto* note = dynamic_cast<TPrintingNote*>(view)) {
            return note;
        }
    }
    return nullptr;
}

void NotePrintoutStarted(TProgram& program) {
    TPrintingNote* note = ShownNote(program);
    if (note == nullptr) {
        TRect bounds = program.GetExtent();
        bounds.a.x = bounds.b.x - static_cast<int>(TPrintingNote::Text.size());
        bounds.b.y = bounds.a.y + 1;
        note = program.Insert(std::make_unique<TPrintingNote>(bounds));
    }
    ++note->Printouts;
}

void NotePrintoutEnded(TProgram& program) {
    if (TPrintingNote* note = ShownNote(program); note != nullptr && --note->Printouts <= 0) {
        // Destroyed once no event is being handled: a loop may still be routing one past it.
        program.Destroy(note);
    }
}

void ReportPrintout(host::TPrintJob::TState state) {
    if (state == host::TPrintJob::TState::Failed) {
        ShowError("The printout could not be completed.");
    }
}

// Follows a printout started (none: the printer was not ready, which is reported at once)
// while the program goes on: the note shows while it runs, and a printout that fails (the
// spooler failed, or did not take it in time and was ended) is reported when that is known.
// Without a program (nothing reads input), it is waited for.
void FollowPrintout(std::unique_ptr<host::TPrintJob> job) {
    if (job == nullptr) {
        ShowError("Unable to access the printer.");
        return;
    }
    TProgram* program = TProgram::Application;
    if (program == nullptr) {
        ReportPrintout(job->Finish());
        return;
    }
    NotePrintoutStarted(*program);
    program->AddIdleTask([program, job = std::shared_ptr<host::TPrintJob>(std::move(job))] {
        const host::TPrintJob::TState state = job->Advance();
        if (state == host::TPrintJob::TState::Running) {
            return true;
        }
        NotePrintoutEnded(*program);
        ReportPrintout(state);
        return false;
    });
}

// "Save on text file", offering "output.txt": the full name chosen, or nothing when cancelled.
std::optional<std::string> AskListingFileName(TSearchContext& context) {
    auto dialog = std::make_unique<TFileDialog>("*.txt", "Save on text file", "~N~ame", fdOkButton,
                                                kFileNameHistory);
    TDataRecord data = TFileDialog::MakeData("output.txt");
    if (context.View.ExecuteDialog(std::move(dialog), &data) == cmCancel) {
        return std::nullopt;
    }
    return TFileDialog::NameIn(data);
}

TListingResult WriteListing(TSearchContext& context, const TOutputFill& listing) {
    const std::optional<std::string> name = AskListingFileName(context);
    if (!name) {
        return TListingResult::Cancelled;
    }
    if (SaveListing(*name, listing) != host::FileStatus::Ok) {
        ShowError("Unable to write the file " + host::ShownName(*name) + ".");
        return TListingResult::Failed;
    }
    return TListingResult::Written;
}

// The lines of a record listing for a text file or the printer: a header, an empty line and
// one summary per record.
TOutputFill RecordListing(const TRecordResultSet& results, const TSearchContext& context) {
    return [&results, &context](TOutputBuffer& out) {
        TTextListingPrinter printer(out, results.SortKey, context.Model.Preferences.Separator,
                                    TTextListingPrinter::WithRecordHeader);
        PrintRecords(printer, nullptr, results.Records());
    };
}

// The lines of a track listing: one per track.
TOutputFill TrackListing(const TTrackResultSet& results, const TSearchContext& context) {
    return [&results, &context](TOutputBuffer& out) {
        TTextListingPrinter printer(out, results.SortKey, context.Model.Preferences.Separator,
                                    TTextListingPrinter::NoHeader);
        PrintTracks(printer, nullptr, results.Tracks());
    };
}

} // namespace

void PrintFoundRecord(const TRecord& record, host::TPrinter& printer) {
    FollowPrintout(PrintRecord(printer, record));
}

TListingResult WriteRecordListing(const TRecordResultSet& results, TSearchContext& context) {
    return WriteListing(context, RecordListing(results, context));
}

TListingResult WriteTrackListing(const TTrackResultSet& results, TSearchContext& context) {
    return WriteListing(context, TrackListing(results, context));
}

void PrintRecordListing(const TRecordResultSet& results, TSearchContext& context) {
    FollowPrintout(PrintListing(context.Printer, RecordListing(results, context)));
}

void PrintTrackListing(const TTrackResultSet& results, TSearchContext& context) {
    FollowPrintout(PrintListing(context.Printer, TrackListing(results, context)));
}
