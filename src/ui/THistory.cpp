/*
 * Connects an input line to its stored texts. A click or Down leads to DropDown, which records the
 * line's present text, runs a THistoryWindow modally in the owner and copies the chosen entry back
 * into Link; broadcasts only record. Both paths need Link and Owner to be set.
 */
#include "ui/THistory.h"

#include "term/KeyCodes.h"
#include "ui/TGroup.h"
#include "ui/THistoryList.h"
#include "ui/THistoryWindow.h"
#include "ui/TInputLine.h"

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // Down gets here after the focused line has seen the key and left it uncleared.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette& THistory::GetPalette() const {
    static const TPalette palette{dpHistoryArrow, dpHistorySides};
    return palette;
}

void THistory::Draw() {
    TDrawBuffer b;
    // ▐ and ▌ in the side colour, the arrow ↓ between them highlighted.
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, Size.x, Size.y, b);
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
    auto window = std::make_unique<THistoryWindow>(bounds, HistoryId);
    window->HelpCtx = Link->HelpCtx;
    return window;
}

void THistory::RecordHistory(const std::string& text) {
    HistoryAdd(HistoryId, text);
}

void THistory::DropDown() {
    if (!Link->Focus()) {
        return;
    }
    // Must come before the window is built: the viewer counts the entries in its constructor.
    RecordHistory(Link->GetText());
    // Just below the line, as wide as the line and its frame, inside the dialog.
    TRect r = Link->GetBounds();
    // A line at (10,5)-(30,6) in a roomy dialog gives (9,4)-(31,12). In a dialog 10 rows high the
    // clip stops b.y at 10 and the last decrement makes it 9, which leaves the dialog's bottom row
    // free.
    r.a.x--;
    r.b.x++;
    r.a.y--;
    r.b.y += 7;
    r.Intersect(Owner->GetExtent());
    r.b.y--;
    std::unique_ptr<THistoryWindow> window = InitHistoryWindow(r);
    if (window == nullptr) {
        return;
    }
    // The window stays owned here, so its selection can still be read after the modal loop ends.
    if (Owner->ExecView(window.get()) == cmOK) {
        Link->SetText(window->GetSelection());
        Link->SelectAll(true);
        Link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (Link == nullptr || Owner == nullptr) {
        return;
    }
    const bool downInLine = event.what == evKeyDown && event.keyDown.keyCode == keys::kbDown &&
                            Link->GetState(sfFocused);
    if (event.what == evMouseDown || downInLine) {
        ClearEvent(event);
        DropDown();
    } else if (event.what == evBroadcast) {
        // The focus leaving the line within the dialog counts; the dialog closing does not.
        const bool lineLeft = event.message.command == cmReleasedFocus &&
                              event.message.infoPtr == Link && Owner->GetState(sfFocused);
        if (lineLeft || event.message.command == cmRecordHistory) {
            RecordHistory(Link->GetText());
        }
    }
}
