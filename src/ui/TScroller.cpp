/*
 * Keeps Delta, the scroll offset, in step with up to two scroll bars, either of which may be null.
 * SetLimit and ScrollTo only set the bars; their broadcasts come back through HandleEvent to
 * ScrollDraw, which updates Delta. While drawLock is above zero, ScrollDraw just notes the redraw,
 * and CheckDraw does it afterwards.
 */
#include "ui/TScroller.h"

#include "ui/TScrollBar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
}

const TPalette& TScroller::GetPalette() const {
    static const TPalette palette{wpScrollerNormal, wpScrollerSelected};
    return palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    // The outer lock keeps SetLimit from drawing, and the pending flag is dropped because the
    // whole view is drawn below anyway.
    ++drawLock;
    SetLimit(Limit.x, Limit.y);
    --drawLock;
    drawPending = false;
    DrawView();
}

void TScroller::CheckDraw() {
    if (drawLock == 0 && drawPending) {
        drawPending = false;
        DrawView();
    }
}

void TScroller::ScrollDraw() {
    const TPoint d{HScrollBar != nullptr ? HScrollBar->Value : 0,
                   VScrollBar != nullptr ? VScrollBar->Value : 0};
    if (d == Delta) {
        return;
    }
    SetCursor(Cursor.x + Delta.x - d.x, Cursor.y + Delta.y - d.y);
    Delta = d;
    if (drawLock != 0) {
        drawPending = true;
    } else {
        DrawView();
    }
}

void TScroller::ScrollTo(int x, int y) {
    ++drawLock;
    if (HScrollBar != nullptr) {
        HScrollBar->SetValue(x);
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetValue(y);
    }
    --drawLock;
    CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
    Limit = {x, y};
    ++drawLock;
    if (HScrollBar != nullptr) {
        // An area 200 wide in a view 78 wide scrolls over 0..122 by pages of 77, which keeps one
        // column in sight. When the area fits, SetParams raises the negative maximum to 0.
        HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.x, Size.x - 1, HScrollBar->ArStep);
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.y, Size.y - 1, VScrollBar->ArStep);
    }
    --drawLock;
    CheckDraw();
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Without the null test, a broadcast with no sender would match a bar that is absent.
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr != nullptr &&
        (event.message.infoPtr == HScrollBar || event.message.infoPtr == VScrollBar)) {
        ScrollDraw();
    } else if (event.what == evMouseWheel) {
        TScrollBar* bar = VScrollBar != nullptr ? VScrollBar : HScrollBar;
        if (bar != nullptr) {
            bar->HandleEvent(event);
        }
        ClearEvent(event);
    }
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
    if (bar == nullptr) {
        return;
    }
    if (GetState(sfActive | sfSelected)) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void TScroller::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfActive | sfSelected)) {
        ShowScrollBar(HScrollBar);
        ShowScrollBar(VScrollBar);
    }
}
