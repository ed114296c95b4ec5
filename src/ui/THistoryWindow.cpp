/*
 * Shows one history list in a modal window and reports how it ended. The window builds two scroll
 * bars and a viewer that reads its texts from the history store by number on each request, without
 * a copy of its own. The viewer ends the modal loop on accept or give-up, the window itself on a
 * click outside; after cmOK the caller fetches the text with GetSelection.
 */
#include "ui/THistoryWindow.h"

#include "term/KeyCodes.h"
#include "ui/THistoryList.h"
#include "ui/TScrollBar.h"

#include <algorithm>

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
    SetRange(HistoryCount(historyId));
    // The most recent entry usually is what the line holds already: offer the one before.
    if (Range > 1) {
        // Item 1 exists only with two or more entries; a single entry is left as item 0.
        FocusItem(1);
    }
    if (HScrollBar != nullptr) {
        // With a longest entry of 30 characters and a view 20 wide the bar runs from 0 to 13;
        // entries that fit give a range of 0 to 0.
        HScrollBar->SetRange(0, std::max(0, HistoryWidth() - Size.x + 3));
    }
}

const TPalette& THistoryViewer::GetPalette() const {
    static const TPalette palette{wpScrollerNormal, wpScrollerNormal, wpScrollerSelected,
                                  wpScrollerNormal, wpScrollerNormal};
    return palette;
}

std::string THistoryViewer::GetText(int item, int maxChars) {
    // Items count from the newest, the store from the oldest: of 5 entries, item 0 is index 4 and
    // item 4 is index 0. An item past the end gives a negative index, for which HistoryStr returns
    // an empty text.
    const std::string text = HistoryStr(HistoryId, HistoryCount(HistoryId) - 1 - item);
    return text.substr(0, static_cast<size_t>(std::max(0, maxChars)));
}

int THistoryViewer::HistoryWidth() const {
    size_t width = 0;
    for (int i = 0; i < HistoryCount(HistoryId); ++i) {
        width = std::max(width, HistoryStr(HistoryId, i).size());
    }
    return static_cast<int>(width);
}

void THistoryViewer::HandleEvent(TEvent& event) {
    const bool accept = (event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
                        (event.what == evKeyDown && event.keyDown.keyCode == keys::kbEnter);
    const bool giveUp = (event.what == evKeyDown && event.keyDown.keyCode == keys::kbEsc) ||
                        (event.what == evCommand && event.message.command == cmCancel);
    // Tested before the base class sees the event, so these keys and the double click end the
    // window instead of acting as list input.
    if (accept) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if (giveUp) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inner = GetExtent();
    // Leaves a cell on each side for the frame. The scroll bars are made first because the
    // viewer's constructor takes them.
    inner.Grow(-1, -1);
    Viewer = Insert(std::make_unique<THistoryViewer>(inner, h, v, historyId));
}

const TPalette& THistoryWindow::GetPalette() const {
    // Entries of the dialog the window drops down in.
    static const TPalette palette{dpInputNormal,
                                  dpInputNormal,
                                  dpInputArrows,
                                  dpHistoryScrollBarPage,
                                  dpHistoryScrollBarControls,
                                  dpInputNormal,
                                  dpInputSelected};
    return palette;
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // Checked before the normal routing, which would offer the click to the children.
    if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() {
    // The check on Range covers an empty list, where Focused names no entry. 255 is also the
    // longest text an input line can hold.
    return Viewer->Range > 0 ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}
