#pragma once

#include "ui/TButton.h"

// A button placed in the middle of its dialog's width when inserted.
class TCenteredButton : public TButton {
public:
    TCenteredButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
};
