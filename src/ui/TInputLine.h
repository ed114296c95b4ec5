#pragma once

#include "ui/TView.h"

#include <string>
#include <string_view>

// A one-line text field of at most MaxLen CP437 characters, scrolled sideways when the text is
// longer than the field (arrows at the edges show there is more). Its piece of a data record
// is a length byte and MaxLen bytes. The whole text is selected after SetData and whenever the
// field is selected; typing replaces a selection.
//
// Keys: characters insert (or overwrite; Ins toggles, the cursor is a block while
// overwriting), Left, Right, Home, End, Ctrl-Left/Right by word, Backspace, Del, Ctrl-Y clears;
// with Shift the movement keys extend the selection. Mouse: a click places the cursor, a drag
// selects, a double click selects everything, a press on an edge arrow scrolls.
//
// Derived input lines refine Valid (and may call Select and SelectAll to show a refusal) and
// the data transfer.
class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;

    // The text, and a new one (cut to MaxLen) with the cursor at its end and nothing selected.
    const std::string& GetText() const { return Data; }
    void SetText(std::string_view text);
    int GetMaxLen() const { return MaxLen; }

    // Selects the whole text (cursor at the end), or nothing (cursor at the start).
    void SelectAll(bool enable);
    int CursorPos() const { return CurPos; }
    int FirstPos() const { return FirstShown; }
    int SelectionStart() const { return SelStart; }
    int SelectionEnd() const { return SelEnd; }
    bool Overwriting() const { return (State & sfCursorIns) != 0; }

protected:
    // Whether the text can be scrolled left (delta < 0) or right (delta > 0).
    bool CanScroll(int delta) const;

    std::string Data;
    int MaxLen;
    int CurPos = 0;
    int FirstShown = 0; // the first character shown
    int SelStart = 0;
    int SelEnd = 0;

private:
    // Reads a key; false when the key is not one of the field's.
    bool EditWithKey(TKeyDownEvent key);
    void InsertChar(uint8_t c);
    void DeleteSelection();
    void ClearText();
    void KeepCursorInView();
    void HandleMouse(TEvent& event);
    // -1, 0 or 1: whether the mouse is on the left arrow column, inside, or on the right one.
    int MouseDelta(const TEvent& event) const;
    // The text position under the mouse.
    int MousePos(const TEvent& event) const;
    void ExtendSelection(int anchor);
    int Length() const { return static_cast<int>(Data.size()); }
};
