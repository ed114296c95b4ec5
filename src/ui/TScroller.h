#pragma once

#include "ui/TView.h"

class TScrollBar;

// A view onto a larger area (Limit columns by rows) that its scroll bars move about: Delta is
// the top left cell of the area shown. It follows its scroll bars (their keys, clicks and
// drags) and redraws when they move; the bars are shown only while the scroller is active and
// selected. Derived classes draw the area from Delta on.
class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    // Takes Delta from the scroll bars and redraws when it changed.
    virtual void ScrollDraw();
    // Moves the area so that (x, y) is its top left cell.
    void ScrollTo(int x, int y);
    // The size of the area; the scroll bars' ranges and page steps follow it and the view's
    // size.
    void SetLimit(int x, int y);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TPoint Delta;
    TPoint Limit;

protected:
    // Palette entries of derived views' Draw.
    static constexpr uint8_t kNormalColor = 1;
    static constexpr uint8_t kSelectedColor = 2;

private:
    // Redraws once after a batch of scroll bar changes.
    void CheckDraw();
    void ShowScrollBar(TScrollBar* bar);

    int drawLock = 0;
    bool drawPending = false;
};
