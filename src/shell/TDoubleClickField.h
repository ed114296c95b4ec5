#pragma once

#include "ui/TStaticText.h"

// A line of text on which the user tries a double click: each double click switches it
// between its two colours, so the user sees whether the clicks came fast enough.
class TDoubleClickField : public TStaticText {
public:
    TDoubleClickField(const TRect& bounds, std::string_view text);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Entry 1 normal, entry 2 after an odd number of double clicks (the dialog's label
    // colours).
    const TPalette& GetPalette() const override;

    bool Toggled = false;
};
