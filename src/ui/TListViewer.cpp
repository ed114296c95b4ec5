/*
 * Shows a range of items in columns filled from top to bottom and keeps one of them focused and in
 * view. Keys, wheel, mouse and the vertical scroll bar each work out a wanted item and hand it to
 * FocusItemNum, which clamps it; FocusItem then sets Focused, moves the bar, adjusts TopItem and
 * redraws. Draw and ItemAt use the same column layout and have to change together. SetRange must
 * follow a change in the number of items, so that Focused and TopItem stay inside it.
 */
#include "ui/TListViewer.h"

#include "term/KeyCodes.h"
#include "ui/TGroup.h"
#include "ui/TScrollBar.h"

#include <algorithm>

namespace {

// Palette entries.
constexpr uint8_t kActiveColor = 1;
constexpr uint8_t kInactiveColor = 2;
constexpr uint8_t kFocusedColor = 3;
constexpr uint8_t kSelectedColor = 4;
constexpr uint8_t kDividerColor = 5;

constexpr uint8_t kDivider = 0xB3; // │

// While the mouse is held outside the list, one item is scrolled every this many repeats.
constexpr int kAutosToSkip = 4;

} // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
    if (VScrollBar != nullptr) {
        // With one column a page keeps one row of the old view; with several, a page is the whole
        // view and an arrow step is one column.
        if (NumCols == 1) {
            VScrollBar->SetStep(Size.y - 1, 1);
        } else {
            VScrollBar->SetStep(ItemsOnView(), Size.y);
        }
    }
    if (HScrollBar != nullptr) {
        HScrollBar->SetStep(Size.x / NumCols, 1);
    }
}

const TPalette& TListViewer::GetPalette() const {
    static const TPalette palette{dpListNormal, dpListNormal, dpListFocused, dpListSelected,
                                  dpListDivider};
    return palette;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    if (HScrollBar != nullptr) {
        HScrollBar->SetStep(Size.x / NumCols, HScrollBar->ArStep);
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetStep(Size.y, VScrollBar->ArStep);
    }
}

std::string TListViewer::GetText(int, int) {
    return {};
}

bool TListViewer::IsSelected(int item) {
    return item == Focused;
}

void TListViewer::SelectItem(int) {
    message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
    const bool active = GetState(sfSelected | sfActive);
    const uint8_t normal = MapColor(active ? kActiveColor : kInactiveColor);
    const uint8_t focused = MapColor(kFocusedColor);
    const uint8_t selected = MapColor(kSelectedColor);
    const uint8_t divider = MapColor(kDividerColor);
    const int indent = HScrollBar != nullptr ? HScrollBar->Value : 0;
    const int colWidth = ColumnWidth();

    for (int row = 0; row < Size.y; ++row) {
        TDrawBuffer b;
        for (int col = 0; col < NumCols; ++col) {
            // Items run down a column first: with Size.y 5 and TopItem 10, row 2 of column 1 is 5
            // + 2 + 10 = 17.
            const int item = col * Size.y + row + TopItem;
            const int x = col * colWidth;
            uint8_t color = normal;
            // An empty list has Focused 0 as well, so without the Range test its placeholder would
            // be drawn as a focused item.
            if (active && item == Focused && Range > 0) {
                color = focused;
                SetCursor(x + 1, row);
            } else if (item < Range && IsSelected(item)) {
                color = selected;
            }
            b.MoveChar(x, ' ', color, colWidth);
            if (item < Range) {
                // The first indent characters are cut off below, so that many more are asked for.
                std::string text = GetText(item, colWidth + indent);
                text = indent < static_cast<int>(text.size())
                           ? text.substr(static_cast<size_t>(indent))
                           : "";
                b.MoveStr(x + 1, text.substr(0, static_cast<size_t>(std::max(0, colWidth - 2))), 0);
            } else if (row == 0 && col == 0) {
                b.MoveStr(x + 1, kEmptyText, 0);
            }
            // With Size.x 20 and two columns, colWidth is 11 and the dividers fall at 10 and 21;
            // the last lies past the view and is not written.
            b.MoveChar(x + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
}

void TListViewer::FocusItem(int item) {
    Focused = item;
    if (VScrollBar != nullptr) {
        VScrollBar->SetValue(item);
    }
    const int rows = std::max(1, Size.y);
    // One column puts an item from below on the last row: 5 rows and item 7 give TopItem 3.
    // Several columns scroll by whole columns: with two of 5 rows, item 12 gives 12 - 2 - 5 = 5,
    // so it stands in the last column.
    if (item < TopItem) {
        TopItem = NumCols == 1 ? item : item - item % rows;
    } else if (item >= TopItem + ItemsOnView()) {
        TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
    }
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    if (Range > 0) {
        FocusItem(std::clamp(item, 0, Range - 1));
    }
}

void TListViewer::SetRange(int range) {
    Range = std::max(0, range);
    // A shrunken list pulls the focus to its last item, and an empty one leaves it at 0, not -1.
    if (Focused >= Range) {
        Focused = std::max(0, Range - 1);
    }
    if (TopItem > Focused) {
        TopItem = Focused;
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
    }
    DrawView();
}

// Undoes the layout of Draw. The result can lie past the last item, so callers clamp it or compare
// it with Range.
int TListViewer::ItemAt(TPoint local) const {
    return local.y + Size.y * (local.x / ColumnWidth()) + TopItem;
}

int TListViewer::ItemOutside(TPoint local) const {
    if (NumCols == 1) {
        if (local.y < 0) {
            return Focused - 1;
        }
        return local.y >= Size.y ? Focused + 1 : Focused;
    }
    if (local.x < 0) {
        return Focused - Size.y;
    }
    if (local.x >= Size.x) {
        return Focused + Size.y;
    }
    // Above or below several columns the focus goes to an end of its own column: with 5 rows and
    // Focused 7, to 5 or 9.
    const int rows = std::max(1, Size.y);
    if (local.y < 0) {
        return Focused - Focused % rows;
    }
    return local.y >= Size.y ? Focused - Focused % rows + rows - 1 : Focused;
}

void TListViewer::TrackMouse(TEvent& event) {
    // This and the pressed item are read before the loop, because MouseEvent replaces the event.
    const bool doubleClick = event.mouse.eventFlags & meDoubleClick;
    const int pressed = ItemAt(MakeLocal(event.mouse.where));
    int autos = 0;
    do {
        const TPoint local = MakeLocal(event.mouse.where);
        int item = Focused;
        if (GetExtent().Contains(local)) {
            item = ItemAt(local);
        } else if (event.what == evMouseAuto && ++autos >= kAutosToSkip) {
            autos = 0;
            item = ItemOutside(local);
        }
        if (item != Focused) {
            FocusItemNum(item);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The press itself must have been on an item: with 3 items in one column, a double click on
    // row 6 moves the focus to item 2 but chooses nothing, since pressed is 6.
    if (doubleClick && pressed < Range && pressed == Focused) {
        SelectItem(Focused);
    }
}

bool TListViewer::HandleKey(const TEvent& event) {
    using namespace keys;
    if (event.keyDown.charCode == ' ' && Focused < Range) {
        SelectItem(Focused);
        return true;
    }
    int item;
    switch (event.keyDown.keyCode) {
    case kbUp:
        item = Focused - 1;
        break;
    case kbDown:
        item = Focused + 1;
        break;
    case kbRight:
        // Returning false leaves the key in the event for other views.
        if (NumCols == 1) {
            return false;
        }
        item = Focused + Size.y;
        break;
    case kbLeft:
        if (NumCols == 1) {
            return false;
        }
        item = Focused - Size.y;
        break;
    case kbPgDn:
        item = Focused + ItemsOnView();
        break;
    case kbPgUp:
        item = Focused - ItemsOnView();
        break;
    case kbHome:
        item = TopItem;
        break;
    case kbEnd:
        item = TopItem + ItemsOnView() - 1;
        break;
    case kbCtrlPgDn:
        item = Range - 1;
        break;
    case kbCtrlPgUp:
        item = 0;
        break;
    default:
        return false;
    }
    // Down on the last item is clamped back to it, and the key still counts as used.
    FocusItemNum(item);
    return true;
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        TrackMouse(event);
        ClearEvent(event);
        break;
    case evMouseWheel:
        FocusItemNum(Focused + (event.mouse.wheel < 0 ? -kWheelItems : kWheelItems));
        ClearEvent(event);
        break;
    case evKeyDown:
        if (HandleKey(event)) {
            ClearEvent(event);
        }
        break;
    case evBroadcast:
        // A list without one of its scroll bars holds a null pointer for it, which a null infoPtr
        // would match; the code below would then read the Value of a missing bar.
        if (!(Options & ofSelectable) || event.message.infoPtr == nullptr) {
            break;
        }
        if (event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == HScrollBar || event.message.infoPtr == VScrollBar)) {
            Focus();
        } else if (event.message.command == cmScrollBarChanged) {
            if (event.message.infoPtr == VScrollBar) {
                FocusItemNum(VScrollBar->Value);
            } else if (event.message.infoPtr == HScrollBar) {
                DrawView();
            }
        }
        break;
    default:
        break;
    }
}

void TListViewer::ShowScrollBar(TScrollBar* bar) {
    if (bar == nullptr) {
        return;
    }
    if (GetState(sfActive) && GetState(sfVisible)) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void TListViewer::SetState(uint16_t state, bool enable) {
    // The base class goes first, because ShowScrollBar reads the state it has just changed.
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive | sfVisible)) {
        ShowScrollBar(HScrollBar);
        ShowScrollBar(VScrollBar);
        DrawView();
    }
}
