#pragma once

#include <cstdint>
#include <string>

// The seven user preferences with their start-up values. The application owns the one
// instance; the model reads what it needs from the copy it is given.
struct TPreferences {
    // When a new artist code is shown for confirmation: 0 never, 1 uncertain codes, 2 always.
    uint16_t VerifyMode = 1;
    // Order of search results: 0 title, 1 artist, 2 medium, 3 play time.
    uint8_t SortKey = 0;
    // +1 normal, -1 reverse.
    int16_t SortDirection = 1;
    // Where results go: 0 windowed, 1 listed, 2 text file, 3 printed.
    uint8_t OutputMode = 0;
    // Track artists of compilations in the record view: 0 hidden, 1 same line, 2 two lines.
    uint16_t CompilationArtists = 1;
    // Track numbers in the record view.
    bool ShowTrackNumber = false;
    // Put between the fields of listing lines (at most 8 characters; one tab character means
    // columns at tab stops).
    std::string Separator = " - ";
};
