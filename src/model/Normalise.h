#pragma once

#include <string>
#include <string_view>

// The artist code proposed for an artist name: transliterated and upper-cased, a leading
// "THE" or "I" dropped, a two-word name turned around (second word first), names of three or
// more words joined, the parts around an ampersand coded one by one. Sets `uncertain` (never
// clears it) when a rule may have guessed wrong: a two-word name turned around, or a name of
// three or more words without an ampersand.
std::string Normalise(std::string_view name, bool& uncertain);
