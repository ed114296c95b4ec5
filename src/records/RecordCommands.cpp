#include "records/RecordCommands.h"

#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "objects/TCollectionCore.h"
#include "records/RecordEntryData.h"
#include "records/TRecordEditor.h"
#include "records/TTrackListDialog.h"
#include "ui/MessageBox.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

// The most tracks the track list dialog takes on a 25-line screen.
constexpr int kMaxShortScreenTracks = 40;

// An error box with one centred message.
void ShowError(std::string_view centredText) {
    MessageBox(centredText, mfError | mfOKButton);
}

// Why the number of tracks cannot open the track list dialog; empty when it can.
std::string_view TracksNumberRefusal(int32_t tracks, bool extendedVideoMode) {
    if (tracks > kMaxTrackLines) {
        return "\x03"
               "70 tracks at most!";
    }
    if (tracks < 0) {
        return "\x03The number of tracks can't be negative.";
    }
    // A record has at least one track: an empty list, once confirmed, would stay the record's.
    if (tracks == 0) {
        return "\x03The number of tracks must be between 1 and 70.";
    }
    if (tracks > kMaxShortScreenTracks && !extendedVideoMode) {
        return "\x03You need extended video mode to insert records with more than 40 tracks.";
    }
    return {};
}

// The first `count` lines from the tracks held (none: all blank), blank lines after them.
std::vector<TTrackLine> LinesOf(const std::shared_ptr<TTrackList>& tracks, int count) {
    std::vector<TTrackLine> lines(static_cast<size_t>(count));
    if (tracks == nullptr) {
        return lines;
    }
    for (int i = 0; i < count && i < tracks->Count(); ++i) {
        const TTrack& track = *tracks->At(i);
        TTrackLine& line = lines[static_cast<size_t>(i)];
        line.Title = track.Title();
        line.Artist = track.Artist();
        line.Minutes = track.Time().Minutes;
        line.Seconds = track.Time().Seconds;
    }
    return lines;
}

// A new list of one track per line, in line order; tracks of a record that is not a
// compilation take the record's artist.
std::shared_ptr<TTrackList> TracksOf(const std::vector<TTrackLine>& lines, bool compilation,
                                     std::string_view recordArtist) {
    auto tracks = std::make_shared<TTrackList>(static_cast<int>(lines.size()), 1);
    for (const TTrackLine& line : lines) {
        TPlayTime time =
            MakePlayTime(static_cast<uint8_t>(line.Minutes), static_cast<uint8_t>(line.Seconds));
        tracks->Insert(std::make_shared<TTrack>(
            line.Title, compilation ? std::string_view(line.Artist) : recordArtist, time));
    }
    return tracks;
}

// Runs the editor on the entry data, starting with `tracks`. True when it was confirmed: the
// entry data then holds what it delivered and `tracks` the list it ended with.
bool RunEditor(const TRecord* record, TRecordCommandContext& context,
               std::shared_ptr<TTrackList>& tracks) {
    TDataRecord data = RecordEntryRecord(context.EntryData);
    auto editor = std::make_unique<TRecordEditor>(record, context, tracks);
    if (context.ExecuteDialog(std::move(editor), &data) == cmCancel) {
        return false;
    }
    context.EntryData = ReadRecordEntry(data);
    return true;
}

// Tells the user why a change was refused.
void Report(TRecordChange change) {
    switch (change) {
    case TRecordChange::Done:
        break;
    case TRecordChange::KeyPresent:
        ShowError("\x03This record is already in the collection.");
        break;
    case TRecordChange::CatalogueFull:
        ShowError("\x03The collection is full.");
        break;
    case TRecordChange::KeyTaken:
        ShowError("\x03"
                  "Another record has the same title, artist and medium.");
        break;
    case TRecordChange::NotInCatalogue:
        ShowError("\x03This record is no longer in the collection.");
        break;
    }
}

// A record refused for its key goes back to the editor as typed, so that the user can change
// the title, artist or medium, or cancel.
bool ReopensEditor(TRecordChange change) {
    return change == TRecordChange::KeyPresent || change == TRecordChange::KeyTaken;
}

} // namespace

std::shared_ptr<TTrackList> OpenTrackList(TRecordCommandContext& context,
                                          const std::shared_ptr<TTrackList>& editedTracks) {
    const TRecordEntryData& entry = context.EntryData;
    const int32_t count = entry.TracksNumber;
    std::string_view refusal = TracksNumberRefusal(count, context.ExtendedVideoMode());
    if (!refusal.empty()) {
        ShowError(refusal);
        return nullptr;
    }
    const bool compilation = entry.CompilationBox != 0;
    TDataRecord data = TrackLinesRecord(LinesOf(editedTracks, count), compilation);
    auto dialog = std::make_unique<TTrackListDialog>(count, compilation, editedTracks != nullptr);
    if (context.ExecuteDialog(std::move(dialog), &data) == cmCancel) {
        return nullptr;
    }
    return TracksOf(ReadTrackLines(data, count, compilation), compilation, entry.Artist);
}

void NewRecordCommand(TMusicCollection& catalogue, TRecordCommandContext& context) {
    // Refused before anything is typed in vain.
    if (catalogue.RecordCount() >= MaxCollectionSize) {
        Report(TRecordChange::CatalogueFull);
        return;
    }
    ResetForNewRecord(context.EntryData);
    // The list is shared with the record made from it, so that it is still here when the
    // record is refused.
    std::shared_ptr<TTrackList> tracks;
    TRecordChange change = TRecordChange::Done;
    do {
        if (!RunEditor(nullptr, context, tracks)) {
            return;
        }
        std::shared_ptr<TRecord> record =
            TRecord::Make(RecordDataOf(context.EntryData, tracks), context.Model);
        change = catalogue.AddRecord(std::move(record));
        Report(change);
    } while (ReopensEditor(change));
}

void EditRecord(TMusicCollection& catalogue, const std::shared_ptr<TRecord>& record,
                TRecordCommandContext& context) {
    context.EntryData = RecordEntryOf(*record);
    std::shared_ptr<TTrackList> tracks = record->Tracks();
    TRecordChange change = TRecordChange::Done;
    do {
        if (!RunEditor(record.get(), context, tracks)) {
            return;
        }
        change =
            catalogue.ReplaceRecord(record, RecordDataOf(context.EntryData, tracks), context.Model);
        Report(change);
    } while (ReopensEditor(change));
}
