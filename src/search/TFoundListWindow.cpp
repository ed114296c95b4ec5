/*
 * Runs the dialog that lists the titles of a record or track result set and applies commands to
 * one record. A window holds a pointer to just one of the two sets, and the null one tells the
 * kinds apart. Showing an entry stores its record in CurrentRecord, which later commands prefer to
 * the focused entry until a deletion clears it. Closing the window and deleting the last record
 * both end in EndSearch, after which the set may be gone.
 */
#include "search/TFoundListWindow.h"

#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "records/RecordViewCommands.h"
#include "records/TRecordInfoDialog.h"
#include "search/RecordDeletion.h"
#include "search/ResultOutput.h"
#include "search/ResultWindowBounds.h"
#include "search/TFoundListBox.h"
#include "term/KeyCodes.h"
#include "ui/TButton.h"
#include "ui/TLabel.h"
#include "ui/TScrollBar.h"

namespace {

constexpr TPoint kSize{48, 17};

// Right and bottom edges are exclusive: the list covers columns 2 to 31 and the scroll bar column
// 32, both on rows 3 to 14.
const TRect kScrollBarBounds(32, 3, 33, 15);
const TRect kListBounds(2, 3, 32, 15);
const TRect kLabelBounds(2, 2, 12, 3);

struct TButtonPlace {
    TRect Bounds;
    const char* Title;
    uint16_t Command;
};

// Six buttons of two rows each fill rows 3 to 14, level with the list. A seventh would reach row
// 16, the last of the window's 17 rows.
const TButtonPlace kButtons[] = {
    {TRect(34, 3, 46, 5), "Edit", cmEditRecord},     {TRect(34, 5, 46, 7), "Info", cmRecordInfo},
    {TRect(34, 7, 46, 9), "Delete", cmDeleteRecord}, {TRect(34, 9, 46, 11), "Print", cmPrintRecord},
    {TRect(34, 11, 46, 13), "Keep", cmKeepWindow},   {TRect(34, 13, 46, 15), "End", cmEndSearch},
};

const char* TitleOf(uint8_t kind) {
    return kind == fkRecords ? "Records found" : "Tracks found";
}

} // namespace

TFoundListWindow::TFoundListWindow(TRecordResultSet& results, TSearchContext context)
    : TFoundListWindow(fkRecords, &results, nullptr, std::move(context)) {}

TFoundListWindow::TFoundListWindow(TTrackResultSet& results, TSearchContext context)
    : TFoundListWindow(fkTracks, nullptr, &results, std::move(context)) {}

// The parameter has been moved from by the time recordWindow is built, hence this->context. This
// relies on context being declared before recordWindow in the class.
TFoundListWindow::TFoundListWindow(uint8_t kind, TRecordResultSet* records, TTrackResultSet* tracks,
                                   TSearchContext context)
    : TDialog(ResultWindowBounds(kSize), TitleOf(kind)), Kind(kind), records(records),
      tracks(tracks), context(std::move(context)), recordWindow(this->context.View) {
    if (Kind == fkTracks) {
        // Tracks cannot be deleted; disabled before the buttons exist, so "Delete" is born dim.
        DisableCommand(cmDeleteRecord);
    }
    InsertList();
    InsertButtons();
    listBox->Select();
}

TFoundListWindow::~TFoundListWindow() {
    // For either kind: no other window keeps the command disabled.
    EnableCommand(cmDeleteRecord);
}

// The order matters: the list is given the scroll bar's pointer, and the label the list's.
void TFoundListWindow::InsertList() {
    auto* scrollBar = Insert(std::make_unique<TScrollBar>(kScrollBarBounds));
    if (records != nullptr) {
        listBox = Insert(std::make_unique<TFoundListBox>(kListBounds, scrollBar, *records));
    } else {
        listBox = Insert(std::make_unique<TFoundListBox>(kListBounds, scrollBar, *tracks));
    }
    Insert(std::make_unique<TLabel>(kLabelBounds, "~T~itles", listBox));
}

void TFoundListWindow::InsertButtons() {
    for (const TButtonPlace& place : kButtons) {
        Insert(std::make_unique<TButton>(place.Bounds, place.Title, place.Command, bfNormal));
    }
    // Enter on the list shows the focused entry; a focused button takes Enter itself.
    Insert(std::make_unique<TButton>(TRect(0, 0, 0, 0), "", cmShowFocused, bfDefault));
}

std::shared_ptr<TRecord> TFoundListWindow::FocusedRecord() const {
    // List items count from 0 and sets from 1, so Focused 0 is position 1. In an empty set that
    // exceeds a count of 0, and the result is null.
    const int position = listBox->Focused + 1;
    if (records != nullptr) {
        return position <= records->Count() ? records->At(position) : nullptr;
    }
    return position <= tracks->Count() ? tracks->At(position)->Owner() : nullptr;
}

std::shared_ptr<TRecord> TFoundListWindow::ChosenRecord() const {
    return CurrentRecord != nullptr ? CurrentRecord : FocusedRecord();
}

void TFoundListWindow::ShowRecord() {
    if (CurrentRecord != nullptr) {
        recordWindow.Show(CurrentRecord, context.Catalogue.Name(), this);
    }
}

void TFoundListWindow::ShowFocused() {
    CurrentRecord = FocusedRecord();
    ShowRecord();
}

void TFoundListWindow::Close() {
    EndSearch();
}

void TFoundListWindow::EndSearch() {
    // The application releases the search, and with it this window: nothing of the set may be
    // touched after this.
    context.EndSearch(this);
}

void TFoundListWindow::EditChosen() {
    // The record edited is then shown, so it becomes the current one.
    CurrentRecord = ChosenRecord();
    if (CurrentRecord == nullptr) {
        return;
    }
    // Without an edit callback the record is merely shown.
    if (context.View.EditRecord) {
        context.View.EditRecord(CurrentRecord);
    }
    // Replaces the attached window even if it already shows this record, so that the view is built
    // after the edit.
    ShowRecord();
}

// Needs a record set, as records is dereferenced here: ServeCommand turns the command away for a
// track list before calling this.
void TFoundListWindow::DeleteChosen() {
    const std::shared_ptr<TRecord> record = ChosenRecord();
    if (record == nullptr || !DeleteFoundRecord(record, *records, context.Catalogue)) {
        return;
    }
    // The attached window stays as it is, even when it shows the deleted record.
    CurrentRecord = nullptr;
    // An empty list is not kept open. The return must follow at once, since ending the search
    // releases the set and the window.
    if (records->Count() == 0) {
        EndSearch();
        return;
    }
    // Takes over the smaller count and moves the focus back by one: from item 4 to item 3, while
    // item 0 stays.
    listBox->EntryRemoved();
}

bool TFoundListWindow::ServeCommand(uint16_t command) {
    switch (command) {
    case cmEditRecord:
        EditChosen();
        return true;
    case cmRecordInfo:
        if (const std::shared_ptr<TRecord> record = ChosenRecord()) {
            ShowRecordInfo(*record, context.View.ExecuteDialog);
        }
        return true;
    case cmPrintRecord:
        if (const std::shared_ptr<TRecord> record = ChosenRecord()) {
            PrintFoundRecord(*record, context.Printer);
        }
        return true;
    case cmKeepWindow:
        recordWindow.Keep();
        return true;
    case cmShowFocused:
        ShowFocused();
        return true;
    case cmDeleteRecord:
        // Track entries cannot be deleted (the command is disabled while such a list exists).
        if (records == nullptr) {
            return false;
        }
        DeleteChosen();
        return true;
    default:
        return false;
    }
}

void TFoundListWindow::HandleEvent(TEvent& event) {
    // Keep dereferences the attached window's pointer, so it has to be dropped as soon as that
    // window reports its closing.
    if (event.what == evBroadcast && event.message.command == cmRecordWindowClosed) {
        recordWindow.Forget();
        ClearEvent(event);
        return;
    }
    // Must come before the dialog's own handling, which then receives a command in place of the
    // key.
    if (event.what == evKeyDown && event.keyDown.keyCode == keys::kbEsc) {
        // Closes the window as its close box does, and so ends the search.
        event = TEvent::Command(cmClose);
    }
    TDialog::HandleEvent(event);
    // Tested after the dialog has had the event: one that it consumed is cleared and matches
    // neither branch.
    if (event.what == evCommand && ServeCommand(event.message.command)) {
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
               event.message.infoPtr == listBox) {
        ShowFocused();
        ClearEvent(event);
    }
}
