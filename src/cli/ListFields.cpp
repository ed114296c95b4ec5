/*
 * Turns medium codes and play times into the short texts of the listings.
 */
#include "cli/ListFields.h"

#include "model/Medium.h"

#include <array>
#include <charconv>

std::string_view MediumName(uint8_t code) {
    // Indexed by medium code, so the order matters: code 2 is "CD".
    constexpr std::array<std::string_view, MediumCount> names = {"LP",     "Cassette", "CD",
                                                                 "Single", "EP",       "Video"};
    return ValidMedium(code) ? names.at(code) : std::string_view();
}

char* PutTime(char* out, TPlayTime time) {
    if (!PlayTimeKnown(time)) {
        return out;
    }
    out = std::to_chars(out, out + 3, time.Minutes).ptr;
    *out++ = ':';
    // Keeps two digits: 3 minutes and 5 seconds give "3:05".
    if (time.Seconds < 10) {
        *out++ = '0';
    }
    return std::to_chars(out, out + 3, time.Seconds).ptr;
}
