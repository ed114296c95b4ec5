#pragma once

#include "ui/TView.h"

// Options of TWindow::StandardScrollBar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002; // takes the scrolling keys after the focus

// The parts of a scroll bar, as ScrollStep takes them: bit 0 set means forwards, bit 1 set
// means a page rather than an arrow, bit 2 set means vertical.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

// A horizontal or vertical scroll bar (vertical when one column wide): an arrow at each end,
// page areas between them and the thumb showing Value within Min..Max. Clicking an arrow moves
// the value by ArStep, a page area by PgStep (both repeat while the button is held), dragging
// the thumb moves it anywhere, the wheel moves it three arrow steps. While visible it takes
// its keys when they reach it (it has the focus, or ofPostProcess): vertical Up, Down, PgUp,
// PgDn, Ctrl-PgUp (Min), Ctrl-PgDn (Max); horizontal Left, Right, Ctrl-Left and Ctrl-Right
// (a page), Home (Min), End (Max). Every change of the value is broadcast to the owner as
// cmScrollBarChanged, every click or key first as cmScrollBarClicked.
class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    // Tells the owner that the value changed.
    virtual void ScrollDraw();
    // How far a click on a part moves the value.
    virtual int ScrollStep(int part);

    // Takes new values (max below min becomes min, the value is kept within them), redraws
    // and broadcasts when the value changed.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
    void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
    void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

    bool Vertical() const { return Size.x == 1; }

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;

    static constexpr int kWheelSteps = 3;

private:
    // The thumb's place along the bar (1 .. length - 2) and the bar's length (at least 3).
    int ThumbPos() const;
    int Length() const;
    void DrawPos(int pos);
    int PartAt(TPoint local) const;
    // The value that a thumb at pos stands for.
    int ValueAt(int pos) const;
    void RepeatPart(TEvent& event, int part);
    void DragThumb(TEvent& event);
    bool HandleKey(const TEvent& event);
    void ChangeBy(int delta) { SetValue(Value + delta); }
};
