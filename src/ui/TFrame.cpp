/*
 * Paints a window's border and turns mouse presses on it into window actions. Draw collects the
 * line directions of the border and of the boxes around framed children in a LineGrid, picks one
 * character per cell from them, then lays title, number and icons over the result. HandleEvent
 * tests a press in a fixed order: close icon, zoom, drag, then the resize corner. Icons post a
 * command, while dragging calls the window directly. Without a TWindow as owner only the bare
 * border is drawn and presses are left to TView.
 */
#include "ui/TFrame.h"

#include "ui/TWindow.h"

#include <string>
#include <vector>

namespace {

// Line directions of a cell.
constexpr uint8_t kUp = 1;
constexpr uint8_t kDown = 2;
constexpr uint8_t kLeft = 4;
constexpr uint8_t kRight = 8;

// CP437 box-drawing characters by single-line directions (kUp|kDown|kLeft|kRight).
constexpr uint8_t kSingle[16] = {' ',  0xB3, 0xB3, 0xB3, 0xC4, 0xD9, 0xBF, 0xB4,
                                 0xC4, 0xC0, 0xDA, 0xC3, 0xC4, 0xC1, 0xC2, 0xC5};
// The same for the double border lines.
constexpr uint8_t kDouble[16] = {' ',  0xBA, 0xBA, 0xBA, 0xCD, 0xBC, 0xBB, 0xBA,
                                 0xCD, 0xC8, 0xC9, 0xBA, 0xCD, 0xCD, 0xCD, 0xCD};

// A double border cell met by a single line from inside.
uint8_t DoubleJunction(uint8_t border, uint8_t inner) {
    // A junction is possible just on a straight run of the border; corners fall through to
    // kDouble. For the left border (3) met by a line to the right (8) the result is 0xC7.
    bool vertical = (border & (kUp | kDown)) == (kUp | kDown);
    bool horizontal = (border & (kLeft | kRight)) == (kLeft | kRight);
    if (vertical && (inner & kRight)) {
        return 0xC7; // ╟
    }
    if (vertical && (inner & kLeft)) {
        return 0xB6; // ╢
    }
    if (horizontal && (inner & kDown)) {
        return 0xD1; // ╤
    }
    if (horizontal && (inner & kUp)) {
        return 0xCF; // ╧
    }
    return kDouble[border];
}

class LineGrid {
public:
    LineGrid(int w, int h) : w(w), h(h), border(Cells(), 0), inner(Cells(), 0) {}

    // A cell gets a bit toward each neighbour on the same side of the box, so the ends of a side
    // lack the outward bit. The top left corner gets kRight from the first loop and kDown from the
    // second, 8 | 2 = 10, which kSingle maps to 0xDA.
    void Box(const TRect& r, bool outer) {
        for (int x = r.a.x; x < r.b.x; ++x) {
            uint8_t horizontal =
                static_cast<uint8_t>((x > r.a.x ? kLeft : 0) | (x < r.b.x - 1 ? kRight : 0));
            Add(x, r.a.y, horizontal, outer);
            Add(x, r.b.y - 1, horizontal, outer);
        }
        for (int y = r.a.y; y < r.b.y; ++y) {
            uint8_t vertical =
                static_cast<uint8_t>((y > r.a.y ? kUp : 0) | (y < r.b.y - 1 ? kDown : 0));
            Add(r.a.x, y, vertical, outer);
            Add(r.b.x - 1, y, vertical, outer);
        }
    }

    uint8_t Char(int x, int y, bool doubleBorder) const {
        uint8_t b = border[Index(x, y)];
        uint8_t i = inner[Index(x, y)];
        if (b == 0) {
            return kSingle[i];
        }
        if (doubleBorder) {
            // Directions the border already has are masked out. An inner corner of kDown | kRight
            // on the left border leaves 10 & ~3 = 8, a plain line to the right.
            return DoubleJunction(b, static_cast<uint8_t>(i & ~b));
        }
        return kSingle[b | i];
    }

private:
    size_t Cells() const {
        return static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0);
    }
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    }
    void Add(int x, int y, uint8_t directions, bool outer) {
        // A child at the edge of the window can have a box that reaches outside the grid; those
        // cells are dropped.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        (outer ? border : inner)[Index(x, y)] |= directions;
    }

    // w and h must stay declared before the vectors, whose initialisers call Cells().
    int w;
    int h;
    std::vector<uint8_t> border;
    std::vector<uint8_t> inner;
};

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TWindow* TFrame::Window() const {
    return dynamic_cast<TWindow*>(Owner);
}

void TFrame::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfActive | sfDragging)) {
        DrawView();
    }
}

void TFrame::Draw() {
    TWindow* window = Window();
    bool active = (State & sfActive) != 0;
    bool doubleLine = active && !(State & sfDragging);
    uint8_t frameAttr = MapColor(active ? wpFrameActive : wpFramePassive);
    uint8_t iconAttr = MapColor(wpFrameIcon);
    int w = Size.x;
    int h = Size.y;

    LineGrid grid(w, h);
    grid.Box(GetExtent(), true);
    if (window != nullptr) {
        for (TView* child : window->Children()) {
            if (child != this && (child->Options & ofFramed) && (child->State & sfVisible)) {
                // Child bounds are used as frame coordinates, which holds while the frame starts
                // at the window's 0,0. The box lies one cell outside the child.
                TRect around = child->GetBounds();
                around.Grow(1, 1);
                grid.Box(around, false);
            }
        }
    }

    for (int y = 0; y < h; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', frameAttr, w);
        for (int x = 0; x < w; ++x) {
            b.PutChar(x, grid.Char(x, y, doubleLine));
        }
        if (y == 0 && window != nullptr) {
            std::string title = window->GetTitle(w - 10);
            if (!title.empty()) {
                title = " " + title + " ";
                b.MoveStr((w - static_cast<int>(title.size())) / 2, title, frameAttr);
            }
            bool zoomIcon = active && (window->Flags & wfZoom);
            if (window->Number != wnNoNumber && window->Number < 10) {
                // The number makes way for the zoom icon: at w = 40 it stands in column 33 with
                // the icon at 35, else in column 37.
                int x = zoomIcon ? ZoomIconX(w) - 2 : w - 3;
                b.PutChar(x, static_cast<uint8_t>('0' + window->Number));
            }
            if (active && (window->Flags & wfClose)) {
                b.MoveStr(kCloseIconX, "[\xFE]", frameAttr);
                b.PutAttribute(kCloseIconX + 1, iconAttr);
            }
            if (zoomIcon) {
                b.MoveStr(ZoomIconX(w), window->Zoomed() ? "[\x12]" : "[\x18]", frameAttr);
                b.PutAttribute(ZoomIconX(w) + 1, iconAttr);
            }
        }
        if (y == h - 1 && window != nullptr && active && (window->Flags & wfGrow)) {
            b.MoveStr(w - 2, "\xC4\xD9", iconAttr);
        }
        WriteBuf(0, y, w, 1, b);
    }
}

bool TFrame::TrackIcon(TEvent& event, int iconX) {
    // The icon acts when the button is released over it.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    // MouseEvent refills event on each round, so the position tested here is that of the release,
    // not of the press.
    TPoint p = MakeLocal(event.mouse.where);
    return p.y == 0 && p.x >= iconX && p.x < iconX + 3;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* window = Window();
    if (event.what != evMouseDown || window == nullptr) {
        return;
    }
    TPoint p = MakeLocal(event.mouse.where);
    bool active = (State & sfActive) != 0;
    int w = Size.x;
    if (p.y == 0) {
        if (active && (window->Flags & wfClose) && p.x >= kCloseIconX && p.x < kCloseIconX + 3) {
            if (TrackIcon(event, kCloseIconX)) {
                PutEvent(TEvent::Command(cmClose, window));
            }
            ClearEvent(event);
            return;
        }
        bool onZoom = p.x >= ZoomIconX(w) && p.x < ZoomIconX(w) + 3;
        if ((window->Flags & wfZoom) &&
            ((active && onZoom) || (event.mouse.eventFlags & meDoubleClick))) {
            // A double click zooms at once and skips the tracking, which is needed just for a
            // press on the icon.
            if ((event.mouse.eventFlags & meDoubleClick) || TrackIcon(event, ZoomIconX(w))) {
                PutEvent(TEvent::Command(cmZoom, window));
            }
            ClearEvent(event);
            return;
        }
        if (window->Flags & wfMove) {
            window->DragFromFrame(event, dmDragMove);
            ClearEvent(event);
        }
        // Presses on the top line end here even when wfMove is unset; the event then stays
        // uncleared.
        return;
    }
    if (active && (window->Flags & wfGrow) && p.y == Size.y - 1 && p.x >= w - 2) {
        window->DragFromFrame(event, dmDragGrow);
        ClearEvent(event);
    }
}
