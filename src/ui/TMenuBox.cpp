/*
 * Draws one drop-down or nested menu as a framed column of entries and decides what input means
 * while it is open. ItemRect, Draw and SubMenuOrigin all rely on entry i standing on row i + 1.
 * The React methods move the highlight, set open for a submenu, or return an outcome: Pass hands
 * the event to the enclosing menu, Closed ends this level and CloseAll ends them all. Movement by
 * keys goes through NextItem, which skips separators.
 */
#include "ui/TMenuBox.h"

#include "term/KeyCodes.h"

#include <algorithm>

namespace {

// Single-line frame characters (CP437).
constexpr uint8_t kHorizontal = 0xC4;
constexpr uint8_t kVertical = 0xB3;
constexpr uint8_t kTopLeft = 0xDA;
constexpr uint8_t kTopRight = 0xBF;
constexpr uint8_t kBottomLeft = 0xC0;
constexpr uint8_t kBottomRight = 0xD9;
constexpr uint8_t kTeeLeft = 0xC3;
constexpr uint8_t kTeeRight = 0xB4;
constexpr uint8_t kSubMenuMark = 0x10; // ►

// Cells between the frame and the text on each side.
constexpr int kMargin = 1;
constexpr int kLabelGap = 2;

int ContentWidth(const TMenuItem& item) {
    int w = CStrLen(item.Name);
    // "Open" with the key label "F3" needs 4 + 2 + 2 = 8 cells.
    if (!item.KeyLabel.empty()) {
        w += kLabelGap + static_cast<int>(item.KeyLabel.size());
    }
    if (item.IsSubMenu()) {
        w += kLabelGap + 1;
    }
    return w;
}

} // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(bounds, menu, parentMenu) {
    State |= sfShadow;
    Current = NextItem(-1, 1);
}

TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits) {
    int content = 0;
    for (const TMenuItem& item : menu.Items) {
        content = std::max(content, ContentWidth(item));
    }
    // Margin and frame add 2 cells on each side, so a content of 8 makes a box 12 wide.
    TPoint size{content + 2 * (kMargin + 1), static_cast<int>(menu.Items.size()) + 2};
    // A box too far right is shifted back: width 12 at x 75 in limits ending at 80 lands on 68.
    // For a box larger than the limits the outer max wins, which keeps its top left corner inside.
    origin.x = std::max(limits.a.x, std::min(origin.x, limits.b.x - size.x));
    origin.y = std::max(limits.a.y, std::min(origin.y, limits.b.y - size.y));
    return {origin, origin + size};
}

TRect TMenuBox::ItemRect(int index) const {
    return {1, 1 + index, Size.x - 1, 2 + index};
}

TPoint TMenuBox::SubMenuOrigin(int index) const {
    // The nested box starts on this box's right frame column, its top frame level with the entry.
    return {Origin.x + Size.x - 1, Origin.y + 1 + index};
}

void TMenuBox::Draw() {
    uint8_t frame = MapColor(mpNormal);
    auto rule = [&](int y, uint8_t left, uint8_t right) {
        TDrawBuffer b;
        b.MoveChar(0, kHorizontal, frame, Size.x);
        b.PutChar(0, left);
        b.PutChar(Size.x - 1, right);
        WriteLine(0, y, Size.x, 1, b);
    };
    rule(0, kTopLeft, kTopRight);
    for (size_t i = 0; i < Menu->Items.size(); ++i) {
        const TMenuItem& item = Menu->Items[i];
        int y = static_cast<int>(i) + 1;
        if (item.IsSeparator()) {
            rule(y, kTeeLeft, kTeeRight);
            continue;
        }
        TAttrPair colors = ItemColors(static_cast<int>(i));
        uint8_t text = static_cast<uint8_t>(colors & 0xFF);
        TDrawBuffer b;
        b.MoveChar(0, kVertical, frame, 1);
        b.MoveChar(1, ' ', text, Size.x - 2);
        b.MoveChar(Size.x - 1, kVertical, frame, 1);
        b.MoveCStr(1 + kMargin, item.Name, colors);
        // With Size.x 12 this is 10, so "F3" fills cells 8 and 9 and one blank is left before the
        // frame.
        int right = Size.x - 1 - kMargin; // just past the last cell of the text
        if (item.IsSubMenu()) {
            b.PutChar(right - 1, kSubMenuMark);
        } else if (!item.KeyLabel.empty()) {
            b.MoveStr(right - static_cast<int>(item.KeyLabel.size()), item.KeyLabel, text);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    rule(Size.y - 1, kBottomLeft, kBottomRight);
}

int TMenuBox::NextItem(int index, int delta) const {
    int n = static_cast<int>(Menu->Items.size());
    for (int step = 1; step <= n; ++step) {
        // The double remainder wraps negative values too: one step back from 0 in 5 entries gives
        // -1, then 4. Starting from -1 forwards or from n backwards reaches the first or last
        // entry. With an empty menu the loop does not run, so n is never 0 here.
        int i = ((index + delta * step) % n + n) % n;
        if (!Menu->Items[static_cast<size_t>(i)].IsSeparator()) {
            return i;
        }
    }
    return -1;
}

TMenuView::TStep TMenuBox::ReactToMouse(const TEvent& event, bool fromChild, bool& open) {
    TPoint where = event.mouse.where;
    if (MouseInView(where)) {
        int index = ItemAt(where);
        if (index < 0) {
            return std::nullopt; // the frame or a separator
        }
        if (event.what == evMouseUp) {
            Highlight(index);
            return Choose(index, open);
        }
        if (event.what == evMouseDown && fromChild && index == Current) {
            open = false; // a click on the entry whose submenu is open closes it
            return std::nullopt;
        }
        Highlight(index);
        // False on a command entry, so a submenu opened from another entry closes.
        open = Menu->Items[static_cast<size_t>(index)].IsSubMenu();
        return std::nullopt;
    }
    // Tested before the enclosing levels, so the release of the click that opened this box is not
    // handed up.
    if (OverOpener(where)) {
        // Still on the entry that opened this box: only a new click there means something.
        if (event.what == evMouseDown) {
            return TOutcome{TExit::Pass, 0, event};
        }
        return std::nullopt;
    }
    // Under the bar, a press outside every menu climbs level by level this way until the bar
    // answers it with CloseAll.
    if (InEnclosingLevel(where) || event.what == evMouseDown) {
        return TOutcome{TExit::Pass, 0, event};
    }
    if (event.what == evMouseUp) {
        return TOutcome{TExit::CloseAll, 0, {}}; // released outside every menu
    }
    return std::nullopt;
}

TMenuView::TStep TMenuBox::ReactToKey(const TEvent& event, bool fromChild, bool& open) {
    using namespace keys;
    if (fromChild) {
        return TOutcome{TExit::Pass, 0, event}; // a key a nested box did not take goes on up
    }
    uint16_t code = event.keyDown.keyCode;
    switch (code) {
    case kbUp:
        Highlight(NextItem(Current, -1));
        return std::nullopt;
    case kbDown:
        Highlight(NextItem(Current, 1));
        return std::nullopt;
    case kbHome:
        Highlight(NextItem(-1, 1));
        return std::nullopt;
    case kbEnd:
        Highlight(NextItem(static_cast<int>(Menu->Items.size()), -1));
        return std::nullopt;
    case kbEnter:
        return Choose(Current, open);
    case kbEsc:
        return TOutcome{TExit::Closed, 0, {}};
    case kbLeft:
        // The bar takes Left as a move to the previous title; in a nested box it only goes back
        // one level.
        if (UnderBar()) {
            return TOutcome{TExit::Pass, 0, event};
        }
        return TOutcome{TExit::Closed, 0, {}};
    case kbRight:
        if (Current >= 0 && Menu->Items[static_cast<size_t>(Current)].IsSubMenu()) {
            return Choose(Current, open);
        }
        // Boxes further up pass the key on as well, so under a bar it ends up moving to the next
        // title.
        if (ParentMenu != nullptr) {
            return TOutcome{TExit::Pass, 0, event};
        }
        return std::nullopt;
    default:
        break;
    }
    if (TStep step = KeyCodeStep(code)) {
        return step;
    }
    // Comes after KeyCodeStep, so a key code that it takes wins over a title's Alt letter. A box
    // without a parent goes on to its own letters below.
    if (AltCharOf(code) != 0 && ParentMenu != nullptr) {
        return TOutcome{TExit::Pass, 0, event}; // Alt+letter picks a title of the bar
    }
    int index = Menu->FindHotLetter(static_cast<char>(event.keyDown.charCode));
    if (index >= 0) {
        Highlight(index);
        return Choose(index, open);
    }
    return std::nullopt;
}
