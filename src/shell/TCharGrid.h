#pragma once

#include "ui/TView.h"

// The 256 characters of the screen's character set as 32 columns by 8 rows; the cursor marks
// the focused character. Home, End, the arrows, a click or a drag, or typing a character move
// it, and each move is told to the owner as a cmCharChosen broadcast with the code.
class TCharGrid : public TView {
public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 8;

    explicit TCharGrid(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // The code of the focused character: 32 x row + column.
    int FocusedCode() const { return Cursor.y * kColumns + Cursor.x; }

private:
    void MoveCursor(TPoint cell);
    void CharFocused();
    void HandleKey(const TKeyDownEvent& key);
    void TrackMouse(TEvent& event);
};
