#include "search/ResultOutput.h"

#include "host/FileContents.h"
#include "model/TPreferences.h"
#include "output/ListingFile.h"
#include "output/PrintLines.h"
#include "output/RecordListing.h"
#include "output/RecordPrintout.h"
#include "output/TrackListing.h"
#include "search/TRecordResultSet.h"
#include "search/TSearchContext.h"
#include "search/TTrackResultSet.h"
#include "ui/MessageBox.h"
#include "ui/TFileDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFileNameHistory = 100;

void ShowError(const std::string& centredText) {
    MessageBox("\x03" + centredText, mfError | mfOKButton);
}

// Tells the user what became of a printout that did not complete.
void ReportPrinting(TPrintResult result) {
    switch (result) {
    case TPrintResult::Printed:
        break;
    case TPrintResult::NotReady:
        ShowError("Unable to access the printer.");
        break;
    case TPrintResult::Failed:
        ShowError("The printout could not be completed.");
        break;
    }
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

TListingResult WriteListing(TSearchContext& context, const std::vector<std::string>& lines) {
    const std::optional<std::string> name = AskListingFileName(context);
    if (!name) {
        return TListingResult::Cancelled;
    }
    if (WriteListingFile(*name, lines) != host::FileStatus::Ok) {
        ShowError("Unable to write the file " + *name + ".");
        return TListingResult::Failed;
    }
    return TListingResult::Written;
}

const std::string& Separator(const TSearchContext& context) {
    return context.Model.Preferences.Separator;
}

} // namespace

void PrintFoundRecord(const TRecord& record, host::TPrinter& printer) {
    ReportPrinting(PrintRecord(printer, record));
}

TListingResult WriteRecordListing(const TRecordResultSet& results, TSearchContext& context) {
    return WriteListing(context,
                        RecordListingLines(results.SortKey, results.Records(), Separator(context)));
}

TListingResult WriteTrackListing(const TTrackResultSet& results, TSearchContext& context) {
    return WriteListing(context,
                        TrackListingLines(results.SortKey, results.Tracks(), Separator(context)));
}

void PrintRecordListing(const TRecordResultSet& results, TSearchContext& context) {
    ReportPrinting(
        PrintLines(context.Printer,
                   RecordListingLines(results.SortKey, results.Records(), Separator(context))));
}

void PrintTrackListing(const TTrackResultSet& results, TSearchContext& context) {
    ReportPrinting(PrintLines(
        context.Printer, TrackListingLines(results.SortKey, results.Tracks(), Separator(context))));
}
