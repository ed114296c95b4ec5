/*
 * Collects the values of one record and keeps its track list apart from them. The constructor lays
 * out the controls, and HandleEvent intercepts two things before TDialog sees them: confirming
 * without a track list, and the request to build one. That request copies some of the values shown
 * into the shared entry data, runs the track list dialog and stores a confirmed result through the
 * caller's pointer.
 */
#include "records/TRecordEditor.h"

#include "model/TRecord.h"
#include "records/RecordCommands.h"
#include "records/RecordEntryData.h"
#include "records/TMediumButtons.h"
#include "records/TNonEmptyLine.h"
#include "records/TNumberLine.h"
#include "term/KeyCodes.h"
#include "ui/MessageBox.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"

#include <utility>

namespace {

// Two digits allow up to 99, so the range check has to refuse 71 to 99. Tracks and pieces share
// these limits.
constexpr int kCountLength = 2;
constexpr int32_t kMinCount = 1;
constexpr int32_t kMaxCount = 70;

// Enter counts as well as cmOK, because in a dialog it presses the default button.
bool ConfirmsDialog(const TEvent& event) {
    return (event.what == evKeyDown && event.keyDown.keyCode == keys::kbEnter) ||
           (event.what == evCommand && event.message.command == cmOK);
}

} // namespace

// recordTracks shares ownership of the record's list, while editedTracks refers to the caller's
// pointer, so assigning to it changes what the caller holds.
TRecordEditor::TRecordEditor(const TRecord* record, TRecordCommandContext& context,
                             std::shared_ptr<TTrackList>& editedTracks)
    : TDialog(TRect(14, 1, 68, 22), record == nullptr ? "New record" : "Edit record"),
      context(context), recordTracks(record == nullptr ? nullptr : record->Tracks()),
      editedTracks(editedTracks) {
    InsertControls(record == nullptr);
}

// The order of insertion matters: it sets the Tab order and the order in which the controls read
// and write the data record, which has to match the layout of the entry data.
void TRecordEditor::InsertControls(bool newRecord) {
    const int textLength = static_cast<int>(TRecordEntryData::TitleLength);
    Insert(std::make_unique<TMediumButtons>(TPoint{3, 2}));
    auto* tracks = Insert(
        std::make_unique<TNumberLine>(TRect(30, 3, 34, 4), kCountLength, kMinCount, kMaxCount));
    auto* pieces = Insert(
        std::make_unique<TNumberLine>(TRect(30, 6, 34, 7), kCountLength, kMinCount, kMaxCount));
    Insert(std::make_unique<TCheckBoxes>(TRect(30, 8, 47, 9),
                                         std::vector<std::string>{"C~o~mpilation"}));
    auto* title = Insert(std::make_unique<TNonEmptyLine>(TRect(3, 10, 37, 11), textLength));
    auto* artist = Insert(std::make_unique<TNonEmptyLine>(TRect(3, 13, 37, 14), textLength));
    // Notes and external file are plain input lines, so unlike title and artist they may stay
    // empty.
    auto* notes = Insert(std::make_unique<TInputLine>(
        TRect(3, 16, 37, 17), static_cast<int>(TRecordEntryData::NotesLength)));
    auto* file = Insert(std::make_unique<TInputLine>(
        TRect(3, 19, 37, 20), static_cast<int>(TRecordEntryData::TextFileLength)));

    // The labels come after the lines because each takes a pointer to the control it belongs to.
    Insert(std::make_unique<TLabel>(TRect(29, 2, 43, 3), "Tracks ~n~umber", tracks));
    Insert(std::make_unique<TLabel>(TRect(29, 5, 43, 6), "~P~ieces", pieces));
    Insert(std::make_unique<TLabel>(TRect(2, 9, 32, 10), "~T~itle", title));
    Insert(std::make_unique<TLabel>(TRect(2, 12, 32, 13), "~A~rtist", artist));
    Insert(std::make_unique<TLabel>(TRect(2, 15, 32, 16), "Not~e~s", notes));
    Insert(std::make_unique<TLabel>(TRect(2, 18, 32, 19), "External ~f~ile", file));

    Insert(std::make_unique<TButton>(TRect(37, 11, 52, 13), " OK ", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(37, 14, 52, 16), "Track list", cmTrackList, bfNormal));
    Insert(std::make_unique<TButton>(TRect(37, 17, 52, 19), "Cancel", cmCancel, bfNormal));

    // A new record starts on its title; an existing one on "Cancel", the last control.
    if (newRecord) {
        title->Select();
    }
}

void TRecordEditor::HandleEvent(TEvent& event) {
    // This test has to run before TDialog gets the event; clearing the event is what keeps the
    // dialog open.
    if (ConfirmsDialog(event) && editedTracks == nullptr) {
        ClearEvent(event);
        MessageBox("\x03You have not included the track list.", mfError | mfOKButton);
        return;
    }
    if (event.what == evCommand && event.message.command == cmTrackList) {
        ClearEvent(event);
        TakeTrackList();
        return;
    }
    TDialog::HandleEvent(event);
}

// The values shown, unchecked (a number that cannot be read gives 0), go to the entry data;
// then the track list dialog runs on them.
void TRecordEditor::TakeTrackList() {
    TDataRecord shown;
    TDataWriter writer(shown);
    GetData(writer);
    const TRecordEntryData values = ReadRecordEntry(shown);
    TRecordEntryData& entry = context.EntryData;
    // Only these four values are passed on; the other fields of the entry data keep what they
    // held.
    entry.TracksNumber = values.TracksNumber;
    entry.Pieces = values.Pieces;
    entry.CompilationBox = values.CompilationBox;
    entry.Artist = values.Artist;

    // A run that returns no list leaves the present one in place.
    if (std::shared_ptr<TTrackList> built = OpenTrackList(context, editedTracks)) {
        editedTracks = std::move(built);
    }
}
