#pragma once

#include "ui/TInputLine.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The number a numeric line's text holds: leading spaces, an optional sign, then decimal digits
// or '$' and hexadecimal digits, nothing after them, within 32 bits. Nothing for any other
// text (an empty one, or spaces only).
std::optional<int32_t> ReadNumber(std::string_view text);

// An input line for a whole number from Min to Max. Its piece of a data record is the number,
// 4 bytes; a text that is not a number delivers 0. A dialog ending with anything but Cancel
// is refused while the text is not a number in range.
class TNumberLine : public TInputLine {
public:
    TNumberLine(const TRect& bounds, int maxLen, int32_t min, int32_t max);

    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;
    bool Valid(uint16_t command) override;

    int32_t Min;
    int32_t Max;

protected:
    // Shows the value as text (cut to MaxLen) with the whole text selected.
    void ShowValue(std::string_view text);
    // Pads the text on the left with `fill` up to MaxLen characters and redraws it.
    void PadText(char fill);
};

// A numeric line whose text is right-aligned with spaces. A blank text is refused, not taken
// as 0.
class TSpacePadNumberLine : public TNumberLine {
public:
    using TNumberLine::TNumberLine;

    void SetData(TDataReader& reader) override;
    bool Valid(uint16_t command) override;
};

// A numeric line whose text is filled out with leading zeros. A blank text becomes all zeros.
class TZeroPadNumberLine : public TNumberLine {
public:
    using TNumberLine::TNumberLine;

    void SetData(TDataReader& reader) override;
    bool Valid(uint16_t command) override;
};
