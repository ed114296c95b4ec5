/*
 * Turns the texts of a listing into catalogue values and puts track rows back together as records.
 * The two parsers answer nullopt for a text they do not accept and leave the error message to
 * their caller. The rebuilding first groups pointers to the rows, then sorts each group and fits
 * its texts. Grouping uses the full texts, before any cut, so two long titles that differ only
 * past FileTextLength stay two records.
 */
#include "import/ListingValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>

namespace {

// Folds A..Z only; other bytes must match exactly, whatever the locale. The sizes are compared
// first because this form of std::equal reads as many bytes of b as a has.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The empty text is refused explicitly, since all_of is true for it.
bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<uint8_t> MediumOfName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, uint8_t>, 6> Names = {{
        {"CD", mdCD},
        {"LP", mdLP},
        {"EP", mdEP},
        {"Single", mdSingle},
        {"Cassette", mdCassette},
        {"Video", mdVideo},
    }};
    for (const auto& [medium, code] : Names) {
        if (SameLetters(name, medium)) {
            return code;
        }
    }
    return std::nullopt;
}

std::optional<TPlayTime> PlayTimeOfText(std::string_view text) {
    if (text.empty()) {
        return TPlayTime{0, 0};
    }
    const size_t colon = text.find(':');
    // At most three digits of minutes, so the number fits an int: "0003:05" is refused here, while
    // ":05" gets past and fails in Digits.
    if (colon == std::string_view::npos || colon > 3) {
        return std::nullopt;
    }
    const std::string_view minutesText = text.substr(0, colon);
    const std::string_view secondsText = text.substr(colon + 1);
    if (!Digits(minutesText) || secondsText.size() != 2 || !Digits(secondsText)) {
        return std::nullopt;
    }
    int minutes = 0;
    int seconds = 0;
    std::from_chars(minutesText.data(), minutesText.data() + minutesText.size(), minutes);
    std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
    // Checked before the casts, which would wrap 256 minutes to 0: "255:59" is accepted, "256:00"
    // and "3:60" are not.
    if (minutes > 255 || seconds > 59) {
        return std::nullopt;
    }
    return TPlayTime{static_cast<uint8_t>(minutes), static_cast<uint8_t>(seconds)};
}

std::vector<TRecordDraft> RecordsOfTrackRows(const std::vector<TTrackRow>& rows,
                                             TTextFitter& texts) {
    std::vector<std::vector<const TTrackRow*>> records;
    // Gives a record's index in `records`; the map sorts by key, so the vector is what keeps the
    // order of first rows.
    std::map<std::tuple<std::string, std::string, uint8_t>, size_t> recordOf;
    for (const TTrackRow& row : rows) {
        // A key already there keeps its index and the size passed is ignored: rows of records A,
        // B, A get 0, 1, 0.
        const auto [place, added] =
            recordOf.try_emplace({row.RecordTitle, row.RecordArtist, row.Medium}, records.size());
        if (added) {
            records.emplace_back();
        }
        records[place->second].push_back(&row);
    }
    std::vector<TRecordDraft> drafts;
    drafts.reserve(records.size());
    for (std::vector<const TTrackRow*>& tracks : records) {
        // Stable, so rows with equal numbers keep their order in the listing.
        std::stable_sort(tracks.begin(), tracks.end(), [](const TTrackRow* a, const TTrackRow* b) {
            return a->Number < b->Number;
        });
        TRecordDraft draft;
        // A group is made together with its first row, so front() exists, and its rows agree on
        // title, artist and medium.
        draft.Title = texts.Fit(tracks.front()->RecordTitle, FileTextLength);
        draft.Artist = texts.Fit(tracks.front()->RecordArtist, FileTextLength);
        draft.Medium = tracks.front()->Medium;
        draft.Compilation = std::any_of(tracks.begin(), tracks.end(), [](const TTrackRow* row) {
            return row->Artist != row->RecordArtist;
        });
        for (const TTrackRow* row : tracks) {
            draft.Tracks.push_back(
                {texts.Fit(row->Title, FileTextLength),
                 draft.Compilation ? texts.Fit(row->Artist, FileTextLength) : draft.Artist,
                 row->Time});
        }
        drafts.push_back(std::move(draft));
    }
    return drafts;
}
