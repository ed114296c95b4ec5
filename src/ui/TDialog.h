#pragma once

#include "ui/TWindow.h"

// A gray window that can be moved and closed, run modally with ExecView: Esc gives cmCancel,
// Enter broadcasts cmDefault (the default button presses itself), and cmOK, cmCancel, cmYes
// and cmNo end it once Valid agrees (Valid(cmCancel) always does). Alt with a character goes
// to its captions first, then to its buttons and its clusters' items, and an Alt+letter none
// of them took to the program's status line (modal or not: a window's own letters come before
// the status line's). Where several share the character, the one after the focused control
// (and a cluster's cursor item) in Tab order is chosen, going round to the first, so that
// pressing it again moves on to the next.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    const TPalette& GetPalette() const override;

private:
    // Chooses the caption, button or item that Alt with the character c leads to; whether
    // there was one.
    bool ChooseByAltKey(char c);
    // Gives a key none of the controls took to the status line; a key bound there is issued
    // as its command.
    void HandToStatusLine(TEvent& event);
};
