#pragma once

#include <cstdint>
#include <string_view>

// The bits of a query's Criteria: the conditions it wants.
inline constexpr uint16_t kTitleCondition = 1;
inline constexpr uint16_t kArtistCondition = 2;
inline constexpr uint16_t kMediumCondition = 4;
inline constexpr uint16_t kTimeCondition = 8; // track queries only

// Whether `upperText` (already upper-cased, a to z only) occurs as one contiguous piece in
// `text` upper-cased the same way. Only a to z are folded; every other byte, accented letters
// included, must match exactly. An empty piece occurs in every text. Nothing is allocated: a
// search compares every title of a catalogue.
bool ContainsUpperCased(std::string_view text, std::string_view upperText);

// The medium code of a medium button position; a position outside the buttons wants a code no
// record has.
uint8_t WantedMediumCode(uint16_t mediumIndex);

// Tells the user that a query lacks a condition or the text of one.
void ShowIncompleteQuery();

// Whether a query can be run: it wants at least one condition, and the title and artist
// conditions it wants have their texts.
bool QueryComplete(uint16_t criteria, std::string_view title, std::string_view artist);
