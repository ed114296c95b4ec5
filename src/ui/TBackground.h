#pragma once

#include "ui/TView.h"

// The desktop's background: one pattern character everywhere (░ by default), in the program
// palette's background colour.
class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern = 0xB0);

    void Draw() override;
    const TPalette& GetPalette() const override;

    uint8_t Pattern;
};
