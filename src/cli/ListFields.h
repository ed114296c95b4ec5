#pragma once

#include "model/TPlayTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The fields the CSV and JSON listings share.

// The name of a medium as the medium buttons give it: "CD", "LP", "EP", "Single", "Cassette",
// "Video"; empty for a code that names none.
std::string_view MediumName(uint8_t code);

// Writes a play time at `out`, which has room for MostTimeBytes, as minutes, ":" and two
// digits of seconds ("3:05", "75:13"); nothing for 0:00, which means that no time was
// entered. Gives the end.
inline constexpr size_t MostTimeBytes = 8; // "255:255" in a damaged file
char* PutTime(char* out, TPlayTime time);
