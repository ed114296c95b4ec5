#include "search/TTrackResultSet.h"

#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "model/TTrack.h"
#include "host/ParallelRanges.h"
#include "search/TSortEntry.h"

#include <string>

namespace {

// Below this many entries one thread does all the work.
constexpr size_t kEntriesPerThread = 5000;

using TEntry = TSortEntry<TTrackSortValue>;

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
    std::vector<TEntry> sortEntries(entries.size());
    // Building the values builds the tracks' keys the first time they are sorted, which costs
    // more than the sort: it is shared out among threads, each entry made by one of them.
    ForEachRange(entries.size(), kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        std::string unused;
        for (size_t i = from; i < to; ++i) {
            const std::string_view code = codes.empty() ? std::string_view() : codes[i];
            TEntry& entry = sortEntries[i];
            entry.Value =
                TrackSortValue(*entries[i], SortKey, code, joined.empty() ? unused : joined[i]);
            entry.Prefix = TTextPrefix(entry.Value.Text);
            entry.Offered = static_cast<uint32_t>(i);
        }
    });
    const int16_t direction = context.Preferences.SortDirection;
    SortInParallel(sortEntries, kEntriesPerThread, [direction](const TEntry& a, const TEntry& b) {
        const int order = Directed(a.Compare(b), direction);
        // Equal tracks: the one offered last comes first.
        return order != 0 ? order < 0 : a.Offered > b.Offered;
    });
    std::vector<std::shared_ptr<TTrack>> sorted;
    sorted.reserve(entries.size());
    for (const TEntry& entry : sortEntries) {
        sorted.push_back(std::move(entries[entry.Offered]));
    }
    entries = std::move(sorted);
}
