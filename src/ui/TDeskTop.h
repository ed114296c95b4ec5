#pragma once

#include "ui/TGroup.h"

class TBackground;

// The area between the menu bar and the status line that holds the windows. cmNext and cmPrev
// bring the next or previous window (in the order they were opened) to the front.
class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    void HandleEvent(TEvent& event) override;
    // Lays the visible ofTileable windows side by side (Tile) or stacked with a one-cell offset
    // each (Cascade) inside r.
    void Tile(const TRect& r);
    void Cascade(const TRect& r);

    TBackground* Background = nullptr;

private:
    std::vector<TView*> TileableWindows() const;
};
