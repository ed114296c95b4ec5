#pragma once

#include "ui/TView.h"

#include <cstdint>
#include <string>

// The line under the character grid: the focused character, its decimal and its hexadecimal
// code, as the last cmCharChosen broadcast told them.
class TCharInfoLine : public TView {
public:
    explicit TCharInfoLine(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // " Char: A Decimal:   65 Hex: 41  " (the character as its own byte).
    static std::string InfoText(uint8_t code);

    int32_t FocusedCode = 0;
};
