#include "search/TTrackResultSet.h"

#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "model/TTrack.h"

#include <algorithm>
#include <string>

namespace {

// The first 8 bytes of a text from `from` on as one number whose order is theirs, 0 bytes
// standing for the bytes beyond its end (a shorter text orders first, as in the full compare).
uint64_t WordAt(std::string_view text, size_t from) {
    uint64_t word = 0;
    for (size_t i = from; i < from + 8; ++i) {
        word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return word;
}

// A track with what it is sorted by, and its place among the tracks offered. The first 16 bytes
// of the text are kept beside it, so that most comparisons never reach the text itself, which
// lies elsewhere in memory.
struct TSortEntry {
    TTrackSortValue Value;
    uint64_t Head = 0;
    uint64_t Next = 0;
    uint32_t Offered = 0;
};

int CompareEntries(const TSortEntry& a, const TSortEntry& b) {
    if (a.Value.Number != b.Value.Number) {
        return a.Value.Number < b.Value.Number ? -1 : 1;
    }
    if (a.Head != b.Head) {
        return a.Head < b.Head ? -1 : 1;
    }
    if (a.Next != b.Next) {
        return a.Next < b.Next ? -1 : 1;
    }
    return CompareSortValues(a.Value, b.Value);
}

} // namespace

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : TResultSet(sortKey, room) {}

bool TTrackResultSet::Insert(std::shared_ptr<TTrack> track) {
    if (SortKey == skPlayTime && !PlayTimeKnown(track->Time())) {
        return false;
    }
    entries.push_back(std::move(track));
    return true;
}

std::vector<std::string> TTrackResultSet::ArtistCodes(TModelContext& context) const {
    std::vector<std::string> codes(SortKey == skArtist ? entries.size() : 0);
    // The tracks of one record mostly share its artist: the last lookup is kept.
    const std::string* lastArtist = nullptr;
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string& artist = entries[i]->Artist();
        if (lastArtist != nullptr && *lastArtist == artist) {
            codes[i] = codes[i - 1];
        } else if (!artist.empty()) {
            codes[i] = ArtistCodeOf(context, artist);
        }
        lastArtist = &artist;
    }
    return codes;
}

void TTrackResultSet::Sort(TModelContext& context) {
    const std::vector<std::string> codes = ArtistCodes(context);
    // Made in full before any value refers to them, so that they never move. Only the artist
    // key joins texts; the other keys use the tracks' own keys.
    std::vector<std::string> joined(codes.size());
    std::string unused;
    std::vector<TSortEntry> sortEntries(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view code = codes.empty() ? std::string_view() : codes[i];
        TSortEntry& entry = sortEntries[i];
        entry.Value =
            TrackSortValue(*entries[i], SortKey, code, joined.empty() ? unused : joined[i]);
        entry.Head = WordAt(entry.Value.Text, 0);
        entry.Next = WordAt(entry.Value.Text, 8);
        entry.Offered = static_cast<uint32_t>(i);
    }
    const int16_t direction = context.Preferences.SortDirection;
    std::sort(sortEntries.begin(), sortEntries.end(),
              [direction](const TSortEntry& a, const TSortEntry& b) {
                  const int order = Directed(CompareEntries(a, b), direction);
                  // Equal tracks: the one offered last comes first.
                  return order != 0 ? order < 0 : a.Offered > b.Offered;
              });
    std::vector<std::shared_ptr<TTrack>> sorted;
    sorted.reserve(entries.size());
    for (const TSortEntry& entry : sortEntries) {
        sorted.push_back(std::move(entries[entry.Offered]));
    }
    entries = std::move(sorted);
}
