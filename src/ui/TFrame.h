#pragma once

#include "ui/TView.h"

class TWindow;

// The border of a window: double line while the window is active, single while passive or
// dragged; the title centred on the top line, the window number at the top right, the close
// icon [■] at the top left and the zoom icon [↑] / [↕] at the top right when the window has
// them (shown while active), and single lines around the window's ofFramed children.
// Mouse: the top line drags the window, the bottom right corner resizes it, the icons close
// and zoom it, a double click on the top line zooms.
class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;

    // Column of the close icon's first cell and of the zoom icon's, in a frame w wide.
    static constexpr int kCloseIconX = 2;
    static int ZoomIconX(int width) { return width - 5; }

private:
    TWindow* Window() const;
    bool TrackIcon(TEvent& event, int iconX);
};
