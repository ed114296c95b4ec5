#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text functions shared by keys, artist codes and searches. Texts are CP437 bytes of at most
// MaxTextLength characters; every function returns a new text, cut to that length.

inline constexpr size_t MaxTextLength = 255;

// The first MaxTextLength characters of text.
std::string CutText(std::string_view text);

uint16_t MaxWord(uint16_t a, uint16_t b);
uint16_t MinWord(uint16_t a, uint16_t b);

// a..z become A..Z; every other byte, accented letters included, stays.
std::string UpperCase(std::string_view text);
// The same for one byte.
constexpr char UpperCaseOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}
// Whether `text` upper-cased begins with `upperPrefix` (upper-cased already).
bool BeginsUpperCased(std::string_view text, std::string_view upperPrefix);

// Removes space, double quote, apostrophe, parentheses, comma, hyphen, full stop, colon,
// semicolon and backquote; every other character stays.
std::string StripPunctuation(std::string_view text);

// Replaces the accented letters by plain ones ("ü" by "ue", a final "à" by "a'", ...).
std::string Transliterate(std::string_view text);

// The number of spaces.
uint16_t SpaceCount(std::string_view text);

// UpperCase(StripPunctuation(Transliterate(text))) in one pass, without the intermediate
// texts: the form a title takes in a sort key.
std::string KeyText(std::string_view text);
// The same appended to `to`, with no text made on the way: keys for a million tracks are
// written one after the other into one text.
void AppendKeyText(std::string& to, std::string_view text);
