#pragma once

#include "ui/TGroup.h"

#include <cstdint>
#include <string>

class TStaticText;

// Two lines that show a position among Min..Max: "3 of 12" centred above a bar of Width cells,
// full blocks for the part reached and light shade for the rest. It centres itself across its
// owner and never takes the focus.
class TPositionGauge : public TGroup {
public:
    TPositionGauge(const TRect& bounds, uint8_t width, uint16_t min, uint16_t max);

    // Shows position v when it lies between Min and Max and differs from the one shown.
    void SetValue(uint16_t v);
    // Rebuilds both lines from Value.
    virtual void Update();

    // The count text, "V of N" centred in Width characters.
    std::string CountText() const;
    // The bar: round(Width * Value / N) full blocks (halves up), then light shade.
    std::string BarText() const;

    const uint8_t Width;
    const uint16_t Min;
    const uint16_t Max;
    uint16_t Value;

private:
    uint32_t Positions() const { return static_cast<uint32_t>(Max) - Min + 1; }
    void SetLines();

    TStaticText* countLine;
    TStaticText* barLine;
};
