/*
 * Turns commands into moves through a set of found records: HandleEvent picks the action, the
 * action changes Current or the set, and the record window and the gauge then follow. Current has
 * to stay between 1 and Total, since the set throws for a position outside its count. Deleting is
 * the one action that counts Total again. The cmClose command, Close and the deletion of the last
 * record all lead to EndSearch, which leaves the release of the set and of this window to the
 * application.
 */
#include "search/TSearchControlWindow.h"

#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "query/TRecordResultSet.h"
#include "records/RecordViewCommands.h"
#include "records/TRecordInfoDialog.h"
#include "search/RecordDeletion.h"
#include "search/ResultOutput.h"
#include "search/ResultWindowBounds.h"
#include "search/TPositionGauge.h"
#include "ui/TButton.h"

#include <algorithm>

namespace {

constexpr TPoint kSize{34, 12};

constexpr uint8_t kGaugeWidth = 20;
const TRect kGaugeBounds(7, 2, 28, 4);

const std::string kLeft(1, '\x11');
const std::string kRight(1, '\x10');

struct TButtonPlace {
    TRect Bounds;
    std::string Title;
    uint16_t Command;
    uint8_t Flags;
};

// Within a row each button begins at the column where the one before it ends (2, 8, 14, 20, 26 in
// the first), so widening one means moving those after it, inside the 34 columns of kSize.
std::vector<TButtonPlace> ButtonPlaces() {
    return {
        {TRect(2, 5, 8, 7), kLeft + kLeft + " ", cmFirstFound, bfNormal},
        {TRect(8, 5, 14, 7), " " + kLeft + " ", cmPrevFound, bfNormal},
        {TRect(14, 5, 20, 7), " " + kRight + " ", cmNextFound, bfDefault},
        {TRect(20, 5, 26, 7), kRight + kRight + " ", cmLastFound, bfNormal},
        {TRect(26, 5, 31, 7), "\x17 ", cmKeepWindow, bfNormal},
        {TRect(1, 7, 14, 9), " Edit ", cmEditRecord, bfNormal},
        {TRect(14, 7, 23, 9), " Info ", cmRecordInfo, bfNormal},
        {TRect(23, 7, 32, 9), " End ", cmEndSearch, bfNormal},
        {TRect(3, 9, 16, 11), " Print ", cmPrintRecord, bfNormal},
        {TRect(16, 9, 28, 11), " Delete ", cmDeleteRecord, bfNormal},
    };
}

// The positions of a set as the window counts them (16 bits).
uint16_t PositionsOf(const TRecordResultSet& results) {
    // A set of 70000 records counts as 65535 here, where a bare cast would wrap round to 4464.
    return static_cast<uint16_t>(std::min(results.Count(), 0xFFFF));
}

} // namespace

// The set must hold at least one record, because ShowCurrent asks it for position 1 at once. The
// record window is built from the member context, the parameter having been moved from by then, so
// context must stay declared before recordWindow in the class. Total is set before the gauge and
// the buttons are made, as both depend on it.
TSearchControlWindow::TSearchControlWindow(TRecordResultSet& results, TSearchContext context)
    : TDialog(ResultWindowBounds(kSize), "Search control"), Results(&results),
      context(std::move(context)), recordWindow(this->context.View) {
    Total = PositionsOf(results);
    ShowCurrent();
    InsertGauge();
    InsertButtons();
}

void TSearchControlWindow::InsertGauge() {
    gauge = Insert(std::make_unique<TPositionGauge>(kGaugeBounds, kGaugeWidth, 1, Total));
}

// Next gets the focus when there is somewhere to step to, End when the set has a single record.
// Both commands must stay in ButtonPlaces, or the pointer selected at the end could be null.
void TSearchControlWindow::InsertButtons() {
    TButton* next = nullptr;
    TButton* end = nullptr;
    for (const TButtonPlace& place : ButtonPlaces()) {
        TButton* button = Insert(
            std::make_unique<TButton>(place.Bounds, place.Title, place.Command, place.Flags));
        if (place.Command == cmNextFound) {
            next = button;
        } else if (place.Command == cmEndSearch) {
            end = button;
        }
    }
    (Total > 1 ? next : end)->Select();
}

const std::shared_ptr<TRecord>& TSearchControlWindow::CurrentRecord() const {
    return Results->At(Current);
}

void TSearchControlWindow::ShowCurrent() {
    recordWindow.Show(CurrentRecord(), context.Catalogue.Name(), this);
}

void TSearchControlWindow::Close() {
    EndSearch();
}

void TSearchControlWindow::EndSearch() {
    // The application releases the search, and with it this window: nothing of the set may be
    // touched after this.
    context.EndSearch(this);
}

// Stepping stops at the ends and does not wrap: at 5 of 5 the next position is 5 again, which
// HandleEvent takes as no move.
uint16_t TSearchControlWindow::StepTarget(uint16_t command) const {
    switch (command) {
    case cmNextFound:
        return Current < Total ? Current + 1 : Current;
    case cmPrevFound:
        return Current > 1 ? Current - 1 : Current;
    case cmFirstFound:
        return 1;
    case cmLastFound:
        return Total;
    default:
        return Current;
    }
}

void TSearchControlWindow::StepTo(uint16_t position) {
    Current = position;
    ShowCurrent();
    gauge->SetValue(Current);
}

void TSearchControlWindow::EditCurrent() {
    if (context.View.EditRecord) {
        context.View.EditRecord(CurrentRecord());
    }
    // The record keeps its place in the set, whatever the edit did to its place in the
    // catalogue.
    ShowCurrent();
    gauge->SetValue(Current);
}

void TSearchControlWindow::DeleteCurrent() {
    // A copy of the pointer, not the reference CurrentRecord returns: that one refers to an
    // element inside the set, which taking the record out would shift or remove.
    const std::shared_ptr<TRecord> record = CurrentRecord();
    // When nothing was deleted, the position, the total and the gauge all stay as they are.
    if (!DeleteFoundRecord(record, *Results, context.Catalogue)) {
        return;
    }
    Total = PositionsOf(*Results);
    if (Total == 0) {
        EndSearch();
        return;
    }
    // The record that followed the deleted one takes its place; after the last, the new last.
    Current = std::min(Current, Total);
    // With five records, deleting the third leaves Current at 3 of 4, and deleting the fifth
    // brings it down to 4.
    ShowCurrent();
    // The gauge is given its range when it is made, so a new Total needs a new gauge, which must
    // then be told the position.
    Destroy(gauge);
    InsertGauge();
    gauge->SetValue(Current);
}

void TSearchControlWindow::HandleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmRecordWindowClosed) {
        recordWindow.Forget();
        ClearEvent(event);
        return;
    }
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmClose:
            EndSearch();
            break;
        case cmNextFound:
        case cmPrevFound:
        case cmFirstFound:
        case cmLastFound:
            // A step that leads nowhere does nothing at all, not even a redraw.
            if (const uint16_t target = StepTarget(event.message.command); target != Current) {
                StepTo(target);
            }
            break;
        case cmEditRecord:
            EditCurrent();
            break;
        case cmRecordInfo:
            ShowRecordInfo(*CurrentRecord(), context.View.ExecuteDialog);
            break;
        case cmPrintRecord:
            PrintFoundRecord(*CurrentRecord(), context.Printer);
            break;
        case cmKeepWindow:
            recordWindow.Keep();
            break;
        case cmDeleteRecord:
            DeleteCurrent();
            break;
        default:
            // Commands without a case here, cmEndSearch among them, go on to the dialog and are
            // not cleared by this method.
            TDialog::HandleEvent(event);
            return;
        }
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}
