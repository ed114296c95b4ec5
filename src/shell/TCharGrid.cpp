/*
 * Shows the character codes as a grid and lets keys or the mouse pick one. The view's cursor is
 * the only record of the choice, and FocusedCode is computed from it. Keys and mouse presses both
 * move it through MoveCursor, then CharFocused tells the owner.
 */
#include "shell/TCharGrid.h"

#include "shell/AppCommands.h"
#include "term/KeyCodes.h"
#include "ui/TGroup.h"

#include <algorithm>

namespace {

constexpr uint8_t kCharColor = 6;

} // namespace

TCharGrid::TCharGrid(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask |= evMouseMove;
    BlockCursor();
    ShowCursor();
}

void TCharGrid::Draw() {
    const uint8_t color = MapColor(kCharColor);
    for (int row = 0; row < Size.y; ++row) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.x);
        // A view larger than the grid keeps blanks outside it; a smaller one cuts the grid off.
        for (int column = 0; column < std::min(Size.x, kColumns) && row < kRows; ++column) {
            b.MoveChar(column, static_cast<uint8_t>(row * kColumns + column), color, 1);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
    SetCursor(Cursor.x, Cursor.y);
}

void TCharGrid::MoveCursor(TPoint cell) {
    // Clamping stops the arrows at the edges: Left in column 0 stays there instead of wrapping to
    // the row above.
    SetCursor(std::clamp(cell.x, 0, kColumns - 1), std::clamp(cell.y, 0, kRows - 1));
}

void TCharGrid::CharFocused() {
    message(Owner, evBroadcast, cmCharChosen, static_cast<int32_t>(FocusedCode()));
}

void TCharGrid::HandleKey(const TKeyDownEvent& key) {
    switch (key.keyCode) {
    case keys::kbHome:
        MoveCursor({0, 0});
        break;
    case keys::kbEnd:
        MoveCursor({kColumns - 1, kRows - 1});
        break;
    case keys::kbUp:
        MoveCursor({Cursor.x, Cursor.y - 1});
        break;
    case keys::kbDown:
        MoveCursor({Cursor.x, Cursor.y + 1});
        break;
    case keys::kbLeft:
        MoveCursor({Cursor.x - 1, Cursor.y});
        break;
    case keys::kbRight:
        MoveCursor({Cursor.x + 1, Cursor.y});
        break;
    default:
        // The inverse of FocusedCode: 'A' is 65, so column 65 % 32 = 1 and row 65 / 32 = 2.
        MoveCursor({key.charCode % kColumns, key.charCode / kColumns});
        break;
    }
}

void TCharGrid::TrackMouse(TEvent& event) {
    do {
        const TPoint cell = MakeLocal(event.mouse.where);
        // Dragging outside the view leaves the cursor on the last cell reached.
        if (GetExtent().Contains(cell)) {
            MoveCursor(cell);
            CharFocused();
        }
    } while (MouseEvent(event, evMouseMove));
}

void TCharGrid::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        TrackMouse(event);
        ClearEvent(event);
        break;
    case evKeyDown:
        HandleKey(event.keyDown);
        CharFocused();
        ClearEvent(event);
        break;
    default:
        break;
    }
}
