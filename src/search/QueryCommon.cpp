#include "search/QueryCommon.h"

#include "model/Medium.h"
#include "model/TextFunctions.h"
#include "ui/MessageBox.h"

namespace {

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
    const char first = upperText[0];
    // The first byte of the piece matches itself and, for a capital, its small letter.
    const char firstSmall =
        first >= 'A' && first <= 'Z' ? static_cast<char>(first + ('a' - 'A')) : first;
    const std::string_view rest = upperText.substr(1);
    const size_t last = text.size() - upperText.size();
    for (size_t at = 0; at <= last; ++at) {
        const char c = text[at];
        if ((c == first || c == firstSmall) && BeginsUpperCased(text.substr(at + 1), rest)) {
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
