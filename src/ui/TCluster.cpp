/*
 * Runs a control of several items arranged in columns, one of which, Sel, holds the cursor. Keys
 * and clicks enter through HandleEvent, move Sel and end in the virtual Press, which derived
 * classes override to change Value. Drawing asks the virtual MultiMark, by default through Mark,
 * which marker an item shows. Column and Row turn an item into a cell and FindSel turns a cell
 * back into an item, so drawing and the mouse share one layout.
 */
#include "ui/TCluster.h"

#include "term/KeyCodes.h"
#include "ui/HotKey.h"
#include "ui/TGroup.h"

#include <algorithm>

namespace {

// Entries of the cluster palette, as text/hot letter pairs.
constexpr uint16_t kNormalColors = 0x0301;
// The low byte picks the text's palette entry, the high byte the hot letter's, counted from 1:
// here 2 and 4. Entries 3 and 4 are the same colour, so hot letters look alike in both states.
constexpr uint16_t kSelectedColors = 0x0402;
constexpr uint16_t kDisabledColors = 0x0505;

constexpr int kIconWidth = 5; // " ( ) " or " [ ] ", then the text
// Five icon cells and one blank: a text 8 wide in a column at 0 fills cells 5 to 12, and the next
// column starts at 14.
constexpr int kColumnGap = 6;

} // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
    // Hot letters are looked at after the focused control had its chance.
    Options |= ofSelectable | ofFirstClick | ofPostProcess;
    // Cell 2 is the marker position inside the first item's icon.
    SetCursor(2, 0);
    ShowCursor();
}

const TPalette& TCluster::GetPalette() const {
    static const TPalette palette{dpClusterNormal, dpClusterSelected, dpClusterShortcut,
                                  dpClusterShortcut, dpClusterDisabled};
    return palette;
}

// ---------------------------------------------------------------------------------------------
// Items

bool TCluster::Mark(int) {
    return false;
}

uint8_t TCluster::MultiMark(int item) {
    return Mark(item) ? 1 : 0;
}

void TCluster::Press(int) {}

void TCluster::MovedTo(int) {}

bool TCluster::ButtonState(int item) const {
    // Indexes outside 0..31 are answered before the shift, which would be undefined for them.
    return item < 0 || item >= 32 || ((EnableMask >> item) & 1u) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
    EnableMask = enable ? EnableMask | mask : EnableMask & ~mask;
    bool anyEnabled = false;
    for (int i = 0; i < ItemCount(); ++i) {
        anyEnabled = anyEnabled || ButtonState(i);
    }
    // HandleEvent drops the cluster's own keys and clicks while ofSelectable is off. A cluster
    // without items ends up in that state too.
    if (anyEnabled) {
        Options |= ofSelectable;
    } else {
        Options &= static_cast<uint16_t>(~ofSelectable);
    }
    DrawView();
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

int TCluster::Column(int item) const {
    int height = std::max(1, Size.y);
    if (item < height) {
        return 0;
    }
    int width = 0;
    // Cancels the gap added at item 0, so the first column starts at 0. With height 2 and text
    // widths 5, 3 and 4, item 2 starts at 0 + 5 + 6 = 11.
    int col = -kColumnGap;
    int length = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % height == 0) {
            col += width + kColumnGap;
            width = 0;
        }
        // Past the last item, length keeps its last value. Columns without items therefore still
        // get positions, each at least 6 cells further right, which is what ends the loop in
        // FindSel.
        if (i < ItemCount()) {
            length = CStrLen(Strings[static_cast<size_t>(i)]);
        }
        width = std::max(width, length);
    }
    return col;
}

int TCluster::Row(int item) const {
    return item % std::max(1, Size.y);
}

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) {
        return -1;
    }
    int height = std::max(1, Size.y);
    int i = 0;
    while (p.x >= Column(i + height)) {
        i += height;
    }
    int s = i + p.y;
    // The last column may be partly filled, and a point below its last item finds nothing.
    return s < ItemCount() ? s : -1;
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view markers) {
    TAttrPair normal = GetColor(kNormalColors);
    TAttrPair selected = GetColor(kSelectedColors);
    TAttrPair disabled = GetColor(kDisabledColors);
    int height = std::max(1, Size.y);
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', static_cast<uint8_t>(normal & 0xFF), Size.x);
        for (int item = row; item < ItemCount(); item += height) {
            int col = Column(item);
            if (col >= Size.x) {
                break;
            }
            TAttrPair colors = normal;
            if (!ButtonState(item)) {
                colors = disabled;
            } else if (item == Sel && (State & sfSelected)) {
                colors = selected;
            }
            // Fills up to the right edge in this item's colours; the next column then overwrites
            // its own part.
            b.MoveChar(col, ' ', static_cast<uint8_t>(colors & 0xFF), Size.x - col);
            b.MoveCStr(col, icon, colors);
            uint8_t mark = MultiMark(item);
            // A mark without a marker character leaves the icon's third cell as it is.
            if (mark < markers.size()) {
                b.PutChar(col + 2, static_cast<uint8_t>(markers[mark]));
            }
            b.MoveCStr(col + kIconWidth, Strings[static_cast<size_t>(item)], colors);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
    SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::DrawBox(std::string_view icon, char marker) {
    const char markers[2] = {' ', marker};
    DrawMultiBox(icon, std::string_view(markers, 2));
}

// ---------------------------------------------------------------------------------------------
// State and data

void TCluster::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfSelected && ItemCount() > 0) {
        // The cursor stays where it was, or goes on to the next enabled item.
        int tries = 0;
        // Starts one before Sel so that the first step lands on Sel itself, which stays if
        // enabled. With Sel 1 disabled among three items, the cursor goes on to 2. This runs when
        // sfSelected is cleared as well as when it is set.
        int s = Sel - 1;
        do {
            ++tries;
            ++s;
            if (s >= ItemCount() || s < 0) {
                s = 0;
            }
        } while (!ButtonState(s) && tries <= ItemCount());
        MoveSel(tries, s);
    }
    DrawView();
}

void TCluster::MoveSel(int tries, int s) {
    // The count exceeds ItemCount() only after a full round without an enabled item; Sel then
    // stays put.
    if (tries <= ItemCount()) {
        Sel = s;
        MovedTo(Sel);
        DrawView();
    }
}

size_t TCluster::DataSize() {
    // Must match the single word that GetData writes and SetData reads.
    return 2;
}

void TCluster::GetData(TDataWriter& writer) {
    writer.WriteWord(Value);
}

void TCluster::SetData(TDataReader& reader) {
    Value = reader.ReadWord();
    DrawView();
}

// ---------------------------------------------------------------------------------------------
// Events

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) {
        return;
    }
    if (event.what == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.what == evKeyDown && HandleKey(event.keyDown)) {
        ClearEvent(event);
    }
}

void TCluster::TrackMouse(TEvent& event) {
    int item = FindSel(MakeLocal(event.mouse.where));
    // A click on a disabled item or an empty cell leaves the cursor where it was.
    if (item != -1 && ButtonState(item)) {
        Sel = item;
    }
    DrawView();
    // The cursor shows while the mouse is on the item; released there, it is pressed.
    do {
        if (FindSel(MakeLocal(event.mouse.where)) == Sel) {
            ShowCursor();
        } else {
            HideCursor();
        }
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // Checked again at the release point, so dragging off the item before letting go cancels the
    // press.
    if (FindSel(MakeLocal(event.mouse.where)) == Sel && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
    }
}

// The step must return an index within 0..ItemCount()-1 and pass through all items before
// repeating, or enabled ones could be missed.
template <class Step>
void TCluster::MoveWith(Step step) {
    int tries = 0;
    int s = Sel;
    do {
        ++tries;
        s = step(s);
    } while (!ButtonState(s) && tries <= ItemCount());
    MoveSel(tries, s);
}

std::vector<int> TCluster::ItemsMarkedWith(char c) const {
    std::vector<int> items;
    for (int i = 0; i < ItemCount() && c != 0; ++i) {
        if (HotKey(Strings[static_cast<size_t>(i)]) == c && ButtonState(i)) {
            items.push_back(i);
        }
    }
    return items;
}

void TCluster::ChooseItem(int item) {
    // Focus can be refused, and then neither the cursor nor Value changes.
    if (Focus()) {
        Sel = item;
        MovedTo(Sel);
        Press(Sel);
        DrawView();
    }
}

bool TCluster::HandleKey(const TKeyDownEvent& key) {
    using namespace keys;
    int count = ItemCount();
    int height = std::max(1, Size.y);
    bool focused = (State & sfFocused) != 0;
    // The steps below and Strings[Sel] need at least one item.
    if (count == 0) {
        return false;
    }
    switch (key.keyCode) {
    case kbUp:
        if (focused) {
            MoveWith([count](int s) { return s > 0 ? s - 1 : count - 1; });
        }
        return focused;
    case kbDown:
        if (focused) {
            MoveWith([count](int s) { return s + 1 < count ? s + 1 : 0; });
        }
        return focused;
    case kbRight:
        // To the same line of the next column; from the last column to the next line.
        if (focused) {
            MoveWith([count, height](int s) {
                s += height;
                if (s >= count) {
                    // With 7 items and height 3, Right from 6 gives 9, past the end, and (9 + 1) %
                    // 3 = 1 starts the second line. The inner test covers a first column that is
                    // not full.
                    s = (s + 1) % height;
                    if (s >= count) {
                        s = 0;
                    }
                }
                return s;
            });
        }
        return focused;
    case kbLeft:
        if (focused) {
            MoveWith([count, height](int s) {
                if (s <= 0) {
                    return count - 1;
                }
                s -= height;
                if (s < 0) {
                    // Rounds the count up to whole columns and goes one line up in the last one.
                    // With 7 items and height 3, Left from 1 gives -2, then 9 - 2 - 1 = 6; from 2
                    // it gives 7, which is cut to 6.
                    s = ((count + height - 1) / height) * height + s - 1;
                    s = std::min(s, count - 1);
                }
                return s;
            });
        }
        return focused;
    default:
        break;
    }
    // When another view is current, the key arrives after that view had its chance, so a bare
    // letter may count as a hot key.
    bool postProcess = Owner != nullptr && Owner->Current != this;
    for (int i = 0; i < count; ++i) {
        if (HotKeyPressed(key, HotKey(Strings[static_cast<size_t>(i)]), postProcess || focused)) {
            // The first item with the letter decides: if it is disabled, the key stays unused and
            // later items are not tried.
            if (!ButtonState(i)) {
                return false;
            }
            ChooseItem(i);
            return true;
        }
    }
    if (key.charCode == ' ' && focused && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
        return true;
    }
    return false;
}
