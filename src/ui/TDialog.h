#pragma once

#include "ui/TWindow.h"

// A gray window that can be moved and closed, run modally with ExecView: Esc gives cmCancel,
// Enter broadcasts cmDefault (the default button presses itself), and cmOK, cmCancel, cmYes
// and cmNo end it once Valid agrees (Valid(cmCancel) always does). While it runs modally an
// Alt+letter goes to its captions first, then to its controls' items, and only when none of
// them took it to the program's status line.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    const TPalette& GetPalette() const override;

private:
    // Gives a key none of the controls took to the status line; a key bound there is issued
    // as its command.
    void HandToStatusLine(TEvent& event);
};
