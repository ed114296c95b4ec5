#include "search/TTrackResultSet.h"

#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "model/TTrack.h"
#include "search/TRecordResultSet.h"

#include <algorithm>
#include <stdexcept>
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

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    tracks.reserve(static_cast<size_t>(std::max(room, 0)));
}

TTrackResultSet::~TTrackResultSet() {
    DestroyResultWindow(Window);
}

bool TTrackResultSet::Insert(std::shared_ptr<TTrack> track) {
    if (SortKey == skPlayTime && !PlayTimeKnown(track->Time())) {
        return false;
    }
    tracks.push_back(std::move(track));
    return true;
}

std::vector<std::string> TTrackResultSet::ArtistCodes(TModelContext& context) const {
    std::vector<std::string> codes(SortKey == skArtist ? tracks.size() : 0);
    // The tracks of one record mostly share its artist: the last lookup is kept.
    const std::string* lastArtist = nullptr;
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string& artist = tracks[i]->Artist();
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
    // Made in full before any value refers to them, so that they never move.
    std::vector<std::string> joined(codes.size());
    std::vector<TSortEntry> entries(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string_view code = codes.empty() ? std::string_view() : codes[i];
        std::string scratch;
        std::string& text = joined.empty() ? scratch : joined[i];
        TSortEntry& entry = entries[i];
        entry.Value = TrackSortValue(*tracks[i], SortKey, code, text);
        entry.Head = WordAt(entry.Value.Text, 0);
        entry.Next = WordAt(entry.Value.Text, 8);
        entry.Offered = static_cast<uint32_t>(i);
    }
    const int16_t direction = context.Preferences.SortDirection;
    std::sort(entries.begin(), entries.end(),
              [direction](const TSortEntry& a, const TSortEntry& b) {
                  const int order = Directed(CompareEntries(a, b), direction);
                  // Equal tracks: the one offered last comes first.
                  return order != 0 ? order < 0 : a.Offered > b.Offered;
              });
    std::vector<std::shared_ptr<TTrack>> sorted;
    sorted.reserve(tracks.size());
    for (const TSortEntry& entry : entries) {
        sorted.push_back(std::move(tracks[entry.Offered]));
    }
    tracks = std::move(sorted);
}

const std::shared_ptr<TTrack>& TTrackResultSet::At(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no track at this position of the results");
    }
    return tracks[static_cast<size_t>(position - 1)];
}

bool TTrackResultSet::Delete(const TTrack& track) {
    auto found = std::find_if(tracks.begin(), tracks.end(),
                              [&track](const auto& entry) { return entry.get() == &track; });
    if (found == tracks.end()) {
        return false;
    }
    tracks.erase(found);
    return true;
}
