/*
 * Turns clicks, thumb drags, wheel turns and keys into changes of one integer, and draws that
 * integer as a thumb between two arrows. HandleEvent sorts the input, PartAt names the cell that
 * was hit and ScrollStep gives the signed step. Changes of the value end in SetParams, which
 * clamps, redraws and broadcasts to the owner. ThumbPos and ValueAt convert between values and
 * cells. TWindow::StandardScrollBar places such a bar on a window's edge.
 */
#include "ui/TScrollBar.h"

#include "term/KeyCodes.h"
#include "ui/TGroup.h"
#include "ui/TWindow.h"

#include <algorithm>

namespace {

// Characters of a bar: backward arrow, forward arrow, page area, thumb.
constexpr uint8_t kVerticalChars[4] = {0x1E, 0x1F, 0xB0, 0xFE};   // ▲ ▼ ░ ■
constexpr uint8_t kHorizontalChars[4] = {0x11, 0x10, 0xB0, 0xFE}; // ◄ ► ░ ■

// Palette entries: page area, arrows, thumb.
constexpr uint8_t kPageColor = 1;
constexpr uint8_t kArrowColor = 2;
constexpr uint8_t kThumbColor = 3;

} // namespace

// The TView constructor has already set Size, so Vertical() can be asked here. A vertical bar
// follows the owner's right edge and stretches with its height; a horizontal one follows the
// bottom edge and stretches with its width.
TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    GrowMode = Vertical() ? gfGrowLoX | gfGrowHiX | gfGrowHiY : gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evMouseWheel;
}

const TPalette& TScrollBar::GetPalette() const {
    static const TPalette palette{wpScrollBarPage, wpScrollBarControls, wpScrollBarControls};
    return palette;
}

int TScrollBar::Length() const {
    return std::max(3, Vertical() ? Size.y : Size.x);
}

int TScrollBar::ThumbPos() const {
    const long range = static_cast<long>(Max) - Min;
    if (range <= 0) {
        return 1;
    }
    // Adding range / 2 rounds to the nearest cell. With Length() 13 and Min..Max 0..100, Value 50
    // gives (500 + 50) / 100 + 1 = 6 and Value 100 gives 11, the last cell before the arrow.
    return static_cast<int>(((static_cast<long>(Value) - Min) * (Length() - 3) + range / 2) /
                            range) +
           1;
}

int TScrollBar::ValueAt(int pos) const {
    const int span = Length() - 3;
    // With three cells or fewer the thumb has a single place, which says nothing about the value,
    // so the value is kept; the division below also needs a span above zero.
    if (span <= 0) {
        return Value;
    }
    const long range = static_cast<long>(Max) - Min;
    return static_cast<int>((static_cast<long>(pos - 1) * range + span / 2) / span + Min);
}

void TScrollBar::Draw() {
    DrawPos(ThumbPos());
}

void TScrollBar::DrawPos(int pos) {
    const uint8_t* chars = Vertical() ? kVerticalChars : kHorizontalChars;
    const int length = Length();
    TDrawBuffer b;
    b.MoveChar(0, chars[0], MapColor(kArrowColor), 1);
    b.MoveChar(1, chars[2], MapColor(kPageColor), length - 2);
    if (Max != Min) {
        b.MoveChar(pos, chars[3], MapColor(kThumbColor), 1);
    }
    b.MoveChar(length - 1, chars[1], MapColor(kArrowColor), 1);
    // The buffer holds the bar as one row; a vertical bar writes it out one cell per line.
    if (Vertical()) {
        for (int i = 0; i < Size.y; ++i) {
            WriteBuf(0, i, 1, 1, b.Data() + i);
        }
    } else {
        WriteLine(0, 0, Size.x, 1, b);
    }
}

void TScrollBar::ScrollDraw() {
    message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
    // Bit 2 is not looked at, so sbPageRight (3) and sbPageDown (7) both give +PgStep.
    const int step = (part & 2) ? PgStep : ArStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    // std::clamp needs min <= max, so max is raised first: a range of 0..-5 becomes 0..0, which
    // shows no thumb.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const int oldValue = Value;
    const bool changed = value != Value || min != Min || max != Max;
    Value = value;
    Min = min;
    Max = max;
    PgStep = pgStep;
    ArStep = arStep;
    // The fields are stored before this point because a receiver of the broadcast reads Value
    // back. A change of the range alone redraws without a broadcast.
    if (changed) {
        DrawView();
        if (oldValue != Value) {
            ScrollDraw();
        }
    }
}

int TScrollBar::PartAt(TPoint local) const {
    if (!GetExtent().Contains(local)) {
        return -1;
    }
    const int mark = Vertical() ? local.y : local.x;
    const int pos = ThumbPos();
    int part;
    // With an empty range no thumb is drawn, so its cell counts as page area.
    if (mark == pos && Max != Min) {
        return sbIndicator;
    }
    if (mark < 1) {
        part = sbLeftArrow;
    } else if (mark >= Length() - 1) {
        part = sbRightArrow;
    } else if (mark < pos) {
        part = sbPageLeft;
    } else {
        part = sbPageRight;
    }
    return Vertical() ? part + 4 : part;
}

void TScrollBar::RepeatPart(TEvent& event, int part) {
    do {
        // The part is tested again on each repeat: paging stops once the thumb reaches the
        // pointer, and pauses while the pointer is off the part.
        if (PartAt(MakeLocal(event.mouse.where)) == part) {
            ChangeBy(ScrollStep(part));
        }
    } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::DragThumb(TEvent& event) {
    // The pointer may stray one cell off the bar. Further out, the thumb goes back to the place of
    // Value, and releasing there changes nothing.
    TRect near = GetExtent();
    near.Grow(1, 1);
    const int last = Length() - 2;
    int pos = ThumbPos();
    bool tracking = true;
    do {
        const TPoint mouse = MakeLocal(event.mouse.where);
        tracking = near.Contains(mouse);
        const int wanted =
            tracking ? std::clamp(Vertical() ? mouse.y : mouse.x, 1, last) : ThumbPos();
        if (wanted != pos) {
            pos = wanted;
            DrawPos(pos);
        }
    } while (MouseEvent(event, evMouseMove));
    if (tracking) {
        SetValue(ValueAt(pos));
    }
    // SetValue does not redraw when the value stays the same. With Length() 13 and range 0..1, a
    // thumb dropped at 4 still means 0, and this call puts it back at 1.
    DrawView();
}

bool TScrollBar::HandleKey(const TEvent& event) {
    using namespace keys;
    int part = -1;
    int target = Value;
    const uint16_t code = event.keyDown.keyCode;
    if (Vertical()) {
        switch (code) {
        case kbUp:
            part = sbUpArrow;
            break;
        case kbDown:
            part = sbDownArrow;
            break;
        case kbPgUp:
            part = sbPageUp;
            break;
        case kbPgDn:
            part = sbPageDown;
            break;
        case kbCtrlPgUp:
            target = Min;
            break;
        case kbCtrlPgDn:
            target = Max;
            break;
        default:
            return false;
        }
    } else {
        switch (code) {
        case kbLeft:
            part = sbLeftArrow;
            break;
        case kbRight:
            part = sbRightArrow;
            break;
        case kbCtrlLeft:
            part = sbPageLeft;
            break;
        case kbCtrlRight:
            part = sbPageRight;
            break;
        case kbHome:
            target = Min;
            break;
        case kbEnd:
            target = Max;
            break;
        default:
            return false;
        }
    }
    // Keys that are not the bar's own have returned by now, so the owner hears only of keys that
    // are used. The key counts as used even when the value is already at its end.
    message(Owner, evBroadcast, cmScrollBarClicked, this);
    SetValue(part >= 0 ? Value + ScrollStep(part) : target);
    return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        message(Owner, evBroadcast, cmScrollBarClicked, this);
        const int part = PartAt(MakeLocal(event.mouse.where));
        if (part == sbIndicator) {
            DragThumb(event);
        } else if (part >= 0) {
            RepeatPart(event, part);
        }
        ClearEvent(event);
        break;
    }
    case evMouseWheel: {
        message(Owner, evBroadcast, cmScrollBarClicked, this);
        // The horizontal arrow parts serve vertical bars too, as ScrollStep tells direction by bit
        // 0 alone.
        const int part = event.mouse.wheel < 0 ? sbLeftArrow : sbRightArrow;
        ChangeBy(kWheelSteps * ScrollStep(part));
        ClearEvent(event);
        break;
    }
    case evKeyDown:
        if ((State & sfVisible) && HandleKey(event)) {
            ClearEvent(event);
        }
        break;
    default:
        break;
    }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
    const TRect r = GetExtent();
    // In a window of 40 by 12, the vertical bar takes column 39, rows 1 to 10, and the horizontal
    // one row 11, columns 2 to 37.
    const TRect bounds = (options & sbVertical) ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                                : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* bar = Insert(std::make_unique<TScrollBar>(bounds));
    if (options & sbHandleKeyboard) {
        bar->Options |= ofPostProcess;
    }
    return bar;
}
