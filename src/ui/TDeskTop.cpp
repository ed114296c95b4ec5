/*
 * Manages the windows in front of a background: it steps the selection between them on command and
 * arranges the tileable ones. Tile and Cascade both work on the list from TileableWindows and
 * assign places in its stacking order.
 */
#include "ui/TDeskTop.h"

#include "ui/TBackground.h"

#include <cmath>
#include <memory>

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = Insert(std::make_unique<TBackground>(GetExtent()));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
    case cmNext:
        // The selection moves only if the group agrees to release the focus; the command is used
        // up either way.
        if (Valid(cmReleasedFocus)) {
            SelectNext(true);
        }
        ClearEvent(event);
        break;
    case cmPrev:
        if (Valid(cmReleasedFocus)) {
            SelectNext(false);
        }
        ClearEvent(event);
        break;
    default:
        break;
    }
}

std::vector<TView*> TDeskTop::TileableWindows() const {
    std::vector<TView*> windows;
    for (TView* v : Stacking()) {
        // Hidden windows are left out, so they take up no place in a layout.
        if ((v->Options & ofTileable) && (v->State & sfVisible)) {
            windows.push_back(v);
        }
    }
    return windows;
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> windows = TileableWindows();
    int n = static_cast<int>(windows.size());
    if (n == 0) {
        return;
    }
    // As many columns as the square root rounded up; the later columns take one window more
    // when they do not divide evenly.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        // Seven windows give three columns of 2, 2 and 3. There are never more columns than
        // windows, so rows is at least 1 and the divisions below are valid.
        int rows = n / columns + (c >= columns - n % columns ? 1 : 0);
        // Multiplying before dividing spreads the remainder and gives neighbours a common edge: a
        // width of 80 in three columns splits at 26 and 53.
        int x1 = r.a.x + r.Width() * c / columns;
        int x2 = r.a.x + r.Width() * (c + 1) / columns;
        for (int row = 0; row < rows && placed < n; ++row, ++placed) {
            int y1 = r.a.y + r.Height() * row / rows;
            int y2 = r.a.y + r.Height() * (row + 1) / rows;
            windows[static_cast<size_t>(placed)]->Locate(TRect(x1, y1, x2, y2));
        }
    }
}

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> windows = TileableWindows();
    // Back to front, each one cell further right and down; the front window ends last.
    int offset = 0;
    for (TView* w : windows) {
        // The lower right corner stays fixed, so each window is one cell smaller both ways than
        // the one behind it.
        w->Locate(TRect(r.a.x + offset, r.a.y + offset, r.b.x, r.b.y));
        ++offset;
    }
}
