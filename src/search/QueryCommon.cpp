#include "search/QueryCommon.h"

#include "model/Medium.h"
#include "model/TextFunctions.h"
#include "ui/MessageBox.h"

namespace {

unsigned char Upper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Whether text (at least as long as piece) begins with piece, text folded.
bool StartsWithFolded(const unsigned char* text, const unsigned char* piece, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (Upper(text[i]) != piece[i]) {
            return false;
        }
    }
    return true;
}

// Tells the user that a query lacks a condition or the text of one.
void ShowIncompleteQuery() {
    MessageBox("\x03Incomplete query.", mfError | mfOKButton);
}

} // namespace

bool ContainsUpperCased(std::string_view text, std::string_view upperText) {
    if (upperText.empty()) {
        return true;
    }
    if (upperText.size() > text.size()) {
        return false;
    }
    const auto* haystack = reinterpret_cast<const unsigned char*>(text.data());
    const auto* piece = reinterpret_cast<const unsigned char*>(upperText.data());
    const unsigned char first = piece[0];
    // The first byte of the piece matches itself and, for a capital, its small letter.
    const unsigned char firstSmall =
        first >= 'A' && first <= 'Z' ? static_cast<unsigned char>(first + ('a' - 'A')) : first;
    const size_t last = text.size() - upperText.size();
    for (size_t at = 0; at <= last; ++at) {
        const unsigned char c = haystack[at];
        if ((c == first || c == firstSmall) &&
            StartsWithFolded(haystack + at + 1, piece + 1, upperText.size() - 1)) {
            return true;
        }
    }
    return false;
}

uint8_t WantedMediumCode(uint16_t mediumIndex) {
    return mediumIndex < MediumCount ? MediumCodeOf(mediumIndex) : 0xFF;
}

bool PrepareConditions(uint16_t criteria, uint16_t mediumIndex, std::string_view title,
                       std::string_view artist, TQueryConditions& conditions) {
    conditions.TitleWanted = (criteria & kTitleCondition) != 0;
    conditions.ArtistWanted = (criteria & kArtistCondition) != 0;
    conditions.MediumWanted = (criteria & kMediumCondition) != 0;
    if (criteria == 0 || (conditions.TitleWanted && title.empty()) ||
        (conditions.ArtistWanted && artist.empty())) {
        ShowIncompleteQuery();
        return false;
    }
    conditions.Title = UpperCase(title);
    conditions.Artist = UpperCase(artist);
    conditions.MediumCode = WantedMediumCode(mediumIndex);
    return true;
}
