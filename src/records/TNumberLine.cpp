/*
 * Converts between the text of numeric lines and 32-bit numbers, and guards their range. Loading
 * goes from SetData through ShowValue into the text; delivery goes back through ReadNumber, which
 * the range check uses too, so both agree on what a text means. The padding variants fill the text
 * to MaxLen on loading and again before validation, then leave the check to TNumberLine.
 */
#include "records/TNumberLine.h"

#include "ui/MessageBox.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Gives -1 for a character that is no digit in the base: 'a' has the value 10, which base 16
// accepts and base 10 refuses.
int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

std::string PaddedLeft(std::string text, size_t width, char fill) {
    // Without this test the unsigned difference would wrap for a text longer than the width.
    if (text.size() < width) {
        text.insert(0, width - text.size(), fill);
    }
    return text;
}

} // namespace

// The sign comes before the '$', so "-$10" gives -16, while a lone "+" or "$" gives nothing.
std::optional<int32_t> ReadNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 for the most negative number.
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i], base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the 64-bit sum from overflowing, however long the text
        // is.
        if (magnitude > int64_t{1} << 31) {
            return std::nullopt;
        }
    }
    int64_t value = negative ? -magnitude : magnitude;
    // 2^31 passes the loop with either sign, but only its negative fits: "-2147483648" is read,
    // "2147483648" is not.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

TNumberLine::TNumberLine(const TRect& bounds, int maxLen, int32_t min, int32_t max)
    : TInputLine(bounds, maxLen), Min(min), Max(max) {}

size_t TNumberLine::DataSize() {
    return 4;
}

void TNumberLine::GetData(TDataWriter& writer) {
    writer.WriteLong(static_cast<uint32_t>(ReadNumber(GetText()).value_or(0)));
}

void TNumberLine::SetData(TDataReader& reader) {
    ShowValue(std::to_string(static_cast<int32_t>(reader.ReadLong())));
}

void TNumberLine::ShowValue(std::string_view text) {
    // A value too long for the line (a file's 120 pieces in a 2-digit line) must not turn into
    // another, valid number by losing digits: it shows as the largest number that fits, which
    // the range check then refuses, so the user sees it and corrects it.
    if (text.size() > static_cast<size_t>(MaxLen)) {
        SetText(std::string(static_cast<size_t>(MaxLen), '9'));
    } else {
        SetText(text);
    }
    SelectAll(true);
}

void TNumberLine::PadText(char fill) {
    Data = PaddedLeft(Data, static_cast<size_t>(MaxLen), fill);
    CurPos = std::min(CurPos, static_cast<int>(Data.size()));
    DrawView();
}

bool TNumberLine::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid) {
        return TInputLine::Valid(command);
    }
    // An empty text becomes 0 and still meets the range check, so it is refused where Min is 1.
    if (GetText().empty()) {
        SetText("0");
    }
    std::optional<int32_t> value = ReadNumber(GetText());
    if (!value || *value < Min || *value > Max) {
        Select();
        MessageBox(mfError | mfOKButton, "The number must be between %d and %d.", Min, Max);
        SelectAll(true);
        return false;
    }
    return TInputLine::Valid(command);
}

void TSpacePadNumberLine::SetData(TDataReader& reader) {
    std::string text = std::to_string(static_cast<int32_t>(reader.ReadLong()));
    ShowValue(PaddedLeft(text, static_cast<size_t>(MaxLen), ' '));
}

bool TSpacePadNumberLine::Valid(uint16_t command) {
    // Padding first turns an empty text into spaces, which ReadNumber refuses; left empty,
    // TNumberLine would replace it with "0".
    PadText(' ');
    return TNumberLine::Valid(command);
}

void TZeroPadNumberLine::SetData(TDataReader& reader) {
    std::string text = std::to_string(static_cast<int32_t>(reader.ReadLong()));
    ShowValue(PaddedLeft(text, static_cast<size_t>(MaxLen), '0'));
}

bool TZeroPadNumberLine::Valid(uint16_t command) {
    // With a MaxLen of 2, "5" becomes "05" and an empty text "00", which is then checked as 0.
    PadText('0');
    return TNumberLine::Valid(command);
}
