#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Medium codes of a record, as stored in the catalogue file.
enum TMediumCode : uint8_t {
    mdLP = 0,
    mdCassette = 1,
    mdCD = 2,
    mdSingle = 3,
    mdEP = 4,
    mdVideo = 5,
};

inline constexpr int MediumCount = 6;

// The letter of each code in a record key (by these letters record lists sort CD, LP,
// cassette, single, video, EP).
inline constexpr std::array<char, MediumCount> MediumLetters = {'L', 'M', 'C', 'S', 'X', 'V'};

// The medium buttons of the dialogs run CD, LP, EP, Single, Cassette, Video: the code of each
// position, and the position of each code.
inline constexpr std::array<uint8_t, MediumCount> MediumCodeOfPosition = {2, 0, 4, 3, 1, 5};
inline constexpr std::array<uint8_t, MediumCount> MediumPositionOfCode = {1, 4, 0, 3, 2, 5};

constexpr bool ValidMedium(unsigned code) {
    return code < MediumCount;
}

// The key letter of a valid medium code.
constexpr char MediumLetter(uint8_t code) {
    return MediumLetters.at(code);
}

// The medium code of a button position 0..5.
constexpr uint8_t MediumCodeOf(int position) {
    return MediumCodeOfPosition.at(static_cast<size_t>(position));
}

// How records name a medium in the info box and in listings: "LP", "MC", "CD", "Single", "CD"
// (an EP counts as a CD there), "Video"; empty for a code that names no medium.
constexpr std::string_view MediumAbbreviation(uint8_t code) {
    constexpr std::array<std::string_view, MediumCount> abbreviations = {"LP",     "MC", "CD",
                                                                         "Single", "CD", "Video"};
    return ValidMedium(code) ? abbreviations.at(code) : std::string_view();
}
