#pragma once

#include "ui/TDialog.h"

#include <cstdint>

class TScrollBar;

// "Mouse options": a bar that sets the double-click speed (DoubleDelay, 1 to 20 ticks; it takes
// effect as the bar moves, so it can be tried on the field above the bar), and a check box
// that swaps the buttons. Its data record is that check box's 16-bit value (bit 0: swapped).
// Ending it with Cancel, Esc or its close box puts the speed back as it was.
class TMouseOptionsDialog : public TDialog {
public:
    TMouseOptionsDialog();

    void HandleEvent(TEvent& event) override;
    void EndModal(uint16_t command) override;

    TScrollBar* SpeedBar = nullptr;
    uint16_t StartDelay = 0; // DoubleDelay when the dialog was built
};

// Runs the mouse options dialog; unless it was cancelled, MouseReverse follows its check box.
void RunMouseOptions();
