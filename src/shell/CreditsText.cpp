/*
 * Rebuilds the credits by taking from each table byte its position counted from 1, so table and
 * loop must change together.
 */
#include "shell/CreditsText.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<uint8_t, 23> ScrambledCredits = {
    0x29, 0x45, 0x2C, 0x24, 0x37, 0x36, 0x39, 0x3E, 0x29, 0x4E, 0x80, 0x82,
    0x76, 0x88, 0x7E, 0x30, 0x72, 0x87, 0x87, 0x7C, 0x84, 0x88, 0x8A};

} // namespace

std::string CreditsText() {
    std::string text;
    for (size_t i = 0; i < ScrambledCredits.size(); ++i) {
        text += static_cast<char>(ScrambledCredits[i] - (i + 1));
    }
    return text;
}
