#pragma once

#include "ui/TWindow.h"

// A gray window that can be moved and closed, run modally with ExecView: Esc gives cmCancel,
// Enter broadcasts cmDefault (the default button presses itself), and cmOK, cmCancel, cmYes
// and cmNo end it once Valid agrees (Valid(cmCancel) always does).
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    const TPalette& GetPalette() const override;
};
