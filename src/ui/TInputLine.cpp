/*
 * Edits one line of text in a view that may be narrower than the text. Data holds the text, CurPos
 * the cursor, SelStart and SelEnd the half-open selection and FirstShown the first visible
 * character; the positions are indexes into Data. Keys go through EditWithKey and mouse presses
 * through HandleMouse, which change these fields, then bring the cursor back into view and redraw.
 * The first and last columns are kept for the scroll arrows, so Size.x - 2 characters fit between
 * them.
 */
#include "ui/TInputLine.h"

#include "term/KeyCodes.h"

#include <algorithm>

namespace {

// Entries of the input line palette.
constexpr uint8_t kPassive = 1;
constexpr uint8_t kActive = 2;
constexpr uint8_t kSelected = 3;
constexpr uint8_t kArrows = 4;

constexpr uint8_t kRightArrow = 0x10;
constexpr uint8_t kLeftArrow = 0x11;
constexpr uint8_t kCtrlY = 0x19;
constexpr int kMaxTextLength = 255; // what a length byte can count

// The control keys of the old word processors that move and edit as the cursor keys do.
uint16_t WordStarToArrow(uint16_t keyCode) {
    using namespace keys;
    switch (keyCode) {
    case kbCtrlS:
        return kbLeft;
    case kbCtrlD:
        return kbRight;
    case kbCtrlA:
        return kbCtrlLeft;
    case kbCtrlF:
        return kbCtrlRight;
    case kbCtrlG:
        return kbDel;
    case kbCtrlV:
        return kbIns;
    case kbCtrlH:
        return kbBack;
    default:
        return keyCode;
    }
}

bool IsMovement(uint16_t keyCode) {
    using namespace keys;
    return keyCode == kbLeft || keyCode == kbRight || keyCode == kbHome || keyCode == kbEnd ||
           keyCode == kbCtrlLeft || keyCode == kbCtrlRight;
}

// The start of the word before pos (0 when there is none).
int PrevWord(const std::string& s, int pos) {
    // In "ab cd", position 5 leads to 3 and position 3 to 0. Stopping at i = 1 keeps the look at i
    // - 1 inside the text.
    for (int i = pos - 1; i >= 1; --i) {
        if (s[static_cast<size_t>(i)] != ' ' && s[static_cast<size_t>(i - 1)] == ' ') {
            return i;
        }
    }
    return 0;
}

// The start of the word after pos (the end of the text when there is none).
int NextWord(const std::string& s, int pos) {
    int length = static_cast<int>(s.size());
    // In "ab cd", position 0 leads to 3 and position 3 to the end, 5. The bound leaves room to
    // look at i + 1.
    for (int i = pos; i < length - 1; ++i) {
        if (s[static_cast<size_t>(i)] == ' ' && s[static_cast<size_t>(i + 1)] != ' ') {
            return i + 1;
        }
    }
    return length;
}

} // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, kMaxTextLength)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

const TPalette& TInputLine::GetPalette() const {
    // The order must match kPassive to kArrows, which count from 1.
    static const TPalette palette{dpInputNormal, dpInputNormal, dpInputSelected, dpInputArrows};
    return palette;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) {
        return FirstShown > 0;
    }
    if (delta > 0) {
        // With Size.x 10, eight characters fit: a text of 9 can scroll from FirstShown 0 (11 > 10)
        // but not from 1 (10 > 10 fails).
        return Length() - FirstShown + 2 > Size.x;
    }
    return false;
}

void TInputLine::Draw() {
    uint8_t color = MapColor((State & sfFocused) ? kActive : kPassive);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    int shown = std::max(0, Size.x - 2);
    b.MoveStr(
        1,
        std::string_view(Data).substr(static_cast<size_t>(FirstShown), static_cast<size_t>(shown)),
        color);
    if (CanScroll(1)) {
        b.MoveChar(Size.x - 1, kRightArrow, MapColor(kArrows), 1);
    }
    if (State & sfSelected) {
        if (CanScroll(-1)) {
            b.MoveChar(0, kLeftArrow, MapColor(kArrows), 1);
        }
        // The selection is cut to the visible part: with FirstShown 3 and characters 2 to 5
        // selected (SelEnd 6), left is 0 and right is 3, so columns 1 to 3 are coloured. Character
        // 0 changes the colour and keeps the text.
        int left = std::max(0, SelStart - FirstShown);
        int right = std::min(shown, SelEnd - FirstShown);
        if (left < right) {
            b.MoveChar(left + 1, 0, MapColor(kSelected), right - left);
        }
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(CurPos - FirstShown + 1, 0);
}

void TInputLine::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // The comparisons are for equality, so a call that combines several flags matches neither
    // branch. Gaining the selection marks the whole text; losing it unmarks the text and scrolls
    // back to its start.
    if (state == sfSelected || (state == sfActive && (State & sfSelected))) {
        SelectAll(enable);
    } else if (state == sfFocused) {
        DrawView();
    }
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    CurPos = SelEnd = enable ? Length() : 0;
    // Puts the cursor in the last column when the text is too long: length 12 in a width of 10
    // gives FirstShown 4 and cursor column 9.
    FirstShown = std::max(0, CurPos - Size.x + 2);
    DrawView();
}

void TInputLine::SetText(std::string_view text) {
    // The cut keeps the text within MaxLen, the limit InsertChar also keeps.
    Data = std::string(text.substr(0, static_cast<size_t>(MaxLen)));
    CurPos = Length();
    SelStart = SelEnd = 0;
    FirstShown = 0;
    KeepCursorInView();
    DrawView();
}

size_t TInputLine::DataSize() {
    // One byte for the length besides the MaxLen characters.
    return static_cast<size_t>(MaxLen) + 1;
}

void TInputLine::GetData(TDataWriter& writer) {
    writer.WriteText(Data, static_cast<size_t>(MaxLen));
}

void TInputLine::SetData(TDataReader& reader) {
    Data = reader.ReadText(static_cast<size_t>(MaxLen));
    SelectAll(true);
}

// ---------------------------------------------------------------------------------------------
// Editing

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(State & sfSelected)) {
        return;
    }
    if (event.what == evMouseDown) {
        HandleMouse(event);
        ClearEvent(event);
    } else if (event.what == evKeyDown && EditWithKey(event.keyDown)) {
        KeepCursorInView();
        DrawView();
        ClearEvent(event);
    }
}

bool TInputLine::EditWithKey(TKeyDownEvent key) {
    using namespace keys;
    uint16_t code = WordStarToArrow(key.keyCode);
    bool extend = (key.shiftState & kbShift) && IsMovement(code);
    // Extending a selection keeps its far end; without one it starts at the cursor.
    int anchor = SelStart == SelEnd ? CurPos : (CurPos == SelEnd ? SelStart : SelEnd);
    switch (code) {
    case kbLeft:
        CurPos = std::max(0, CurPos - 1);
        break;
    case kbRight:
        CurPos = std::min(Length(), CurPos + 1);
        break;
    case kbHome:
        CurPos = 0;
        break;
    case kbEnd:
        CurPos = Length();
        break;
    case kbCtrlLeft:
        CurPos = PrevWord(Data, CurPos);
        break;
    case kbCtrlRight:
        CurPos = NextWord(Data, CurPos);
        break;
    case kbBack:
        if (SelStart < SelEnd) {
            DeleteSelection();
        } else if (CurPos > 0) {
            Data.erase(static_cast<size_t>(CurPos - 1), 1);
            --CurPos;
            // Scrolling back along with the cursor keeps it in the same column and the text before
            // it in sight: FirstShown 4 and CurPos 12 become 3 and 11, column 9 both times.
            FirstShown = std::max(0, FirstShown - 1);
        }
        break;
    case kbDel:
        // Without a selection, the character at the cursor becomes one, so both cases share
        // DeleteSelection. At the end of the text nothing is deleted.
        if (SelStart == SelEnd && CurPos < Length()) {
            SelStart = CurPos;
            SelEnd = CurPos + 1;
        }
        DeleteSelection();
        break;
    case kbIns:
        SetState(sfCursorIns, !Overwriting());
        break;
    default:
        // Ctrl-Y has a code below the space and therefore needs its own test. Whatever is left
        // returns false before the selection is touched.
        if (key.charCode >= ' ' && code != kbCtrlBack) {
            InsertChar(key.charCode);
        } else if (key.charCode == kCtrlY) {
            ClearText();
        } else {
            return false;
        }
    }
    // The anchor was taken before the cursor moved: with 2 to 5 selected and the cursor at 5,
    // Shift-Left keeps anchor 2 and leaves 2 to 4. Any other handled key drops the selection.
    if (extend) {
        ExtendSelection(anchor);
    } else {
        SelStart = SelEnd = 0;
    }
    return true;
}

void TInputLine::InsertChar(uint8_t c) {
    DeleteSelection();
    // Removing the old character first lets a full line be overtyped: 8 of 8 becomes 7, then 8
    // again. At the end of a full line the character is dropped.
    if (Overwriting() && CurPos < Length()) {
        Data.erase(static_cast<size_t>(CurPos), 1);
    }
    if (Length() < MaxLen) {
        FirstShown = std::min(FirstShown, CurPos);
        Data.insert(static_cast<size_t>(CurPos), 1, static_cast<char>(c));
        ++CurPos;
    }
}

void TInputLine::DeleteSelection() {
    if (SelStart < SelEnd) {
        Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
        CurPos = SelStart;
        SelEnd = SelStart;
    }
}

// Leaves the selection and FirstShown stale; EditWithKey resets the first and KeepCursorInView the
// second.
void TInputLine::ClearText() {
    Data.clear();
    CurPos = 0;
}

void TInputLine::ExtendSelection(int anchor) {
    SelStart = std::min(CurPos, anchor);
    SelEnd = std::max(CurPos, anchor);
}

void TInputLine::KeepCursorInView() {
    FirstShown = std::min(FirstShown, CurPos);
    FirstShown = std::max(FirstShown, CurPos - Size.x + 2);
    // In a width of 10, cursor 12 moves FirstShown from 0 to 4, and cursor 2 moves it from 4 to 2.
    // The clamp matters below two columns, where the step before can pass the end of the text and
    // substr in Draw would throw.
    FirstShown = std::clamp(FirstShown, 0, Length());
}

// ---------------------------------------------------------------------------------------------
// Mouse

int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    if (mouse.x <= 0) {
        return -1;
    }
    return mouse.x >= Size.x - 1 ? 1 : 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.mouse.where);
    // Column 1 shows the character FirstShown: column 4 with FirstShown 3 is position 6. Clicks
    // beyond the text give its end.
    int pos = std::max(mouse.x, 1) + FirstShown - 1;
    return std::clamp(pos, 0, Length());
}

void TInputLine::HandleMouse(TEvent& event) {
    int delta = MouseDelta(event);
    // A press inside the text has delta 0, which never scrolls, and so goes on to selecting.
    if (CanScroll(delta)) {
        // Held on an edge arrow: scroll while the button repeats.
        do {
            // Checked again on each repeat, since the end of the text may be reached while the
            // button is held.
            if (CanScroll(delta)) {
                FirstShown += delta;
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
        return;
    }
    if (event.mouse.eventFlags & meDoubleClick) {
        SelectAll(true);
        return;
    }
    int anchor = MousePos(event);
    // The first pass handles the press itself, so a plain click sets the cursor with an empty
    // selection. Scrolling waits for evMouseAuto, which keeps its pace independent of mouse
    // movement.
    do {
        if (event.what == evMouseAuto) {
            delta = MouseDelta(event);
            if (CanScroll(delta)) {
                FirstShown += delta;
            }
        }
        CurPos = MousePos(event);
        ExtendSelection(anchor);
        DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    KeepCursorInView();
    DrawView();
}
