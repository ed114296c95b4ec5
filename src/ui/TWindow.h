#pragma once

#include "ui/TFrame.h"
#include "ui/TGroup.h"

#include <string>
#include <string_view>

class TScrollBar;

// A movable, resizable window with a frame, a title and a number (Alt-1..9 select it).
// Ctrl-F5 (cmResize) moves it with the arrows and resizes it with Shift-arrows; cmZoom makes it
// fill the desktop and back; cmClose closes it after Valid(cmClose).
class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);

    virtual void Close();
    // The title cut to maxSize characters.
    virtual std::string GetTitle(int maxSize);
    virtual void Zoom();
    bool Zoomed();

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    const TPalette& GetPalette() const override;

    // Drags the window from its frame (a mouse press), within the owner.
    void DragFromFrame(TEvent& event, uint8_t mode);

    // A scroll bar along the right edge (sbVertical) or the bottom edge (sbHorizontal) of the
    // window, inserted into it. Defined together with TScrollBar.
    TScrollBar* StandardScrollBar(uint16_t options);

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect; // the bounds to go back to from a zoom
    int16_t Number;
    int Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    static constexpr TPoint kMinWinSize{16, 6};

private:
    TCommandSet WindowCommands() const;
};
