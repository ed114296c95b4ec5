#include "query/TTrackResultSet.h"

#include "host/ParallelRanges.h"
#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"
#include "query/TTextPrefix.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Below this many entries one thread does all the work.
constexpr size_t kEntriesPerThread = 5000;

// A track being sorted: the number it is sorted by first (a play time's seconds or a medium
// code), 16 bytes of its sort text from the depth being sorted on, the text's length, and its
// place among the tracks offered, which names its whole text and decides between equal tracks.
// 24 bytes, so that a million of them sort within the caches' reach.
struct TKeyEntry {
    TTextPrefix Window;
    uint16_t Number = 0;
    uint16_t Length = 0;
    uint32_t Offered = 0;
};

// How many bytes of the text a window holds.
constexpr size_t kWindow = 16;

// From this many entries on, the memory a sort worked in is handed back to the system.
constexpr size_t kLargeSort = 100000;

// Hands the free memory of every allocator arena back to the system. A large sort works in
// tens of megabytes, freed by the threads that used them; left in their arenas, a session
// holding every track of a catalogue would keep them as long as it runs.
void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The sort texts of the tracks in offering order, made by ranges side by side: each range's
// texts one after the other in one text of its own, and where each ends in it, so that no text
// is made per track.
class TSortTexts {
public:
    TSortTexts(size_t count, size_t leastPerThread)
        : share(std::max<size_t>(RangeSize(count, leastPerThread), 1)),
          bytes(RangeCount(count, leastPerThread)), ends(count) {}

    // The text of range `part` that the item's text is appended to.
    std::string& Of(size_t part) { return bytes[part]; }
    // The item's text ends here: all appended to its range's text since the last item.
    void End(size_t item, size_t part) { ends[item] = static_cast<uint32_t>(bytes[part].size()); }

    std::string_view At(size_t item) const {
        const size_t part = item / share;
        const uint32_t begin = item == part * share ? 0 : ends[item - 1];
        return std::string_view(bytes[part]).substr(begin, ends[item] - begin);
    }

private:
    size_t share;
    std::vector<std::string> bytes;
    std::vector<uint32_t> ends;
};

// The order of two entries by what their windows show at `depth`: the number, the window, then
// the length, capped just past the window (within it a shorter text comes first; texts
// reaching beyond it are decided further on). -1, 0 or +1 in the normal direction.
[[gnu::always_inline]] inline int CompareAt(const TKeyEntry& a, const TKeyEntry& b, size_t depth) {
    if (a.Number != b.Number) {
        return a.Number < b.Number ? -1 : 1;
    }
    if (a.Window != b.Window) {
        return a.Window < b.Window ? -1 : 1;
    }
    const size_t cap = depth + kWindow + 1;
    const size_t x = std::min<size_t>(a.Length, cap);
    const size_t y = std::min<size_t>(b.Length, cap);
    return (x > y) - (x < y);
}

void SortFrom(std::vector<TKeyEntry>& entries, size_t first, size_t last, size_t depth,
              const TSortTexts& texts, int16_t direction);

// Sorts again, on the next window, each run of entries in [from, to) that agree on the window
// at `depth` and whose texts go on past it. No run reaches across either end.
void SortRuns(std::vector<TKeyEntry>& entries, size_t from, size_t to, size_t depth,
              const TSortTexts& texts, int16_t direction) {
    for (size_t run = from; run < to;) {
        size_t end = run + 1;
        while (end < to && CompareAt(entries[run], entries[end], depth) == 0) {
            ++end;
        }
        if (end - run > 1 && entries[run].Length > depth + kWindow) {
            const size_t next = depth + kWindow;
            for (size_t i = run; i < end; ++i) {
                entries[i].Window = TTextPrefix(texts.At(entries[i].Offered).substr(next));
            }
            SortFrom(entries, run, end, next, texts, direction);
        }
        run = end;
    }
}

// The entries' order at `depth`; equal tracks: the one offered last comes first.
auto OrderAt(size_t depth, int16_t direction) {
    return [depth, direction](const TKeyEntry& a, const TKeyEntry& b) {
        const int order = direction < 0 ? -CompareAt(a, b, depth) : CompareAt(a, b, depth);
        return order != 0 ? order < 0 : a.Offered > b.Offered;
    };
}

// Sorts entries [first, last), which agree on their texts' bytes before `depth`, by their
// windows at `depth`; then each run of entries whose texts go on past the window and agree
// on it is sorted again on the next window, read from the texts. Every comparison is between
// numbers held in the entries: a text is read once for each window it needs, never while
// comparing.
void SortFrom(std::vector<TKeyEntry>& entries, size_t first, size_t last, size_t depth,
              const TSortTexts& texts, int16_t direction) {
    const auto at = [&entries](size_t index) {
        return entries.begin() + static_cast<std::ptrdiff_t>(index);
    };
    std::sort(at(first), at(last), OrderAt(depth, direction));
    SortRuns(entries, first, last, depth, texts, direction);
}

// The whole sort: the first windows side by side in ranges, merged, and the runs that agree
// on them shared out among threads the same way.
void SortAll(std::vector<TKeyEntry>& entries, const TSortTexts& texts, int16_t direction) {
    const size_t count = entries.size();
    SortInParallel(entries, kEntriesPerThread, OrderAt(0, direction));
    // Each range begins where a run does, found before any range changes an entry.
    std::vector<size_t> starts(RangeCount(count, kEntriesPerThread) + 1, count);
    const size_t share = RangeSize(count, kEntriesPerThread);
    for (size_t part = 0; part + 1 < starts.size(); ++part) {
        size_t start = std::min(count, part * share);
        while (start > 0 && start < count &&
               CompareAt(entries[start - 1], entries[start], 0) == 0) {
            ++start;
        }
        starts[part] = std::max(start, part > 0 ? starts[part - 1] : 0);
    }
    ForEachRange(count, kEntriesPerThread, [&](size_t, size_t, size_t part) {
        SortRuns(entries, starts[part], starts[part + 1], 0, texts, direction);
    });
}

} // namespace

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    records.reserve(static_cast<size_t>(std::max(room, 0)));
}

TTrackResultSet::~TTrackResultSet() = default;

const TTrack& TTrackResultSet::TrackOf(TTrackRef ref) const {
    return records[ref.Record].Tracks->TrackAt(static_cast<int>(ref.Track));
}

const TTrack& TTrackResultSet::TrackAt(size_t index) const {
    return TrackOf(refs[index]);
}

TTrackList::TTrackText TTrackResultSet::TextOf(TTrackRef ref) const {
    return records[ref.Record].Tracks->TextAt(static_cast<int>(ref.Track));
}

std::string_view TTrackResultSet::TitleAt(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return TextOf(refs[static_cast<size_t>(position - 1)]).Title;
}

const TTrack* TTrackResultSet::At(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return &TrackAt(static_cast<size_t>(position - 1));
}

std::shared_ptr<TTrack> TTrackResultSet::SharedAt(int position) const {
    At(position); // the same check
    const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
    return records[ref.Record].Tracks->At(static_cast<int>(ref.Track));
}

const std::shared_ptr<TRecord>& TTrackResultSet::RecordOf(int position) const {
    At(position);
    return records[refs[static_cast<size_t>(position - 1)].Record].Record;
}

uint32_t TTrackResultSet::PlaceOf(const std::shared_ptr<TRecord>& record) {
    // Tracks are mostly offered record by record: the last place is looked at first.
    for (size_t place = records.size(); place-- > 0;) {
        if (records[place].Record == record && records[place].Tracks == record->Tracks()) {
            return static_cast<uint32_t>(place);
        }
    }
    records.push_back({record, record->Tracks()});
    return static_cast<uint32_t>(records.size() - 1);
}

bool TTrackResultSet::Insert(const std::shared_ptr<TTrack>& track) {
    const std::shared_ptr<TRecord> owner = track->Owner();
    const int index = owner && owner->Tracks() ? owner->Tracks()->IndexOf(track.get()) : -1;
    if (index >= 0) {
        return Offer({PlaceOf(owner), static_cast<uint32_t>(index)});
    }
    // A track on no record's list: held in a list of its own.
    auto own = std::make_shared<TTrackList>(1, 1);
    own->Insert(track);
    records.push_back({owner, std::move(own)});
    return Offer({static_cast<uint32_t>(records.size() - 1), 0});
}

void TTrackResultSet::TakeRecords(const TMusicCollection& catalogue) {
    records.clear();
    records.reserve(static_cast<size_t>(catalogue.RecordCount()));
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        records.push_back({record, record->Tracks()});
    }
}

bool TTrackResultSet::Offer(TTrackRef ref) {
    if (SortKey == skPlayTime && !PlayTimeKnown(TextOf(ref).Time)) {
        return false;
    }
    titleHeads.reset();
    refs.push_back(ref);
    return true;
}

void TTrackResultSet::Offer(const std::vector<TTrackRef>& found) {
    if (SortKey != skPlayTime) {
        titleHeads.reset();
        refs.insert(refs.end(), found.begin(), found.end());
        return;
    }
    for (const TTrackRef ref : found) {
        Offer(ref);
    }
}

std::vector<std::string> TTrackResultSet::ArtistCodes(TModelContext& context,
                                                      std::vector<uint32_t>& codeOf) const {
    std::vector<std::string> codes;
    if (SortKey != skArtist) {
        return codes;
    }
    codeOf.resize(refs.size());
    // The tracks of one record mostly share its artist: the last lookup is kept, and each
    // track names its code by its place.
    std::string_view lastArtist;
    for (size_t i = 0; i < refs.size(); ++i) {
        const std::string_view artist = TextOf(refs[i]).Artist;
        if (codes.empty() || lastArtist != artist) {
            codes.push_back(artist.empty() ? std::string() : ArtistCodeOf(context, artist));
        }
        codeOf[i] = static_cast<uint32_t>(codes.size() - 1);
        lastArtist = artist;
    }
    return codes;
}

void TTrackResultSet::Order(TModelContext& context) {
    std::vector<uint32_t> codeOf;
    const std::vector<std::string> codes = ArtistCodes(context, codeOf);
    const size_t count = refs.size();
    // Each track's sort text (under the artist key the code, character 4 and the track key; the
    // track key otherwise) is written into its range's text, and its title's packed prefix,
    // which the found list's type-ahead looks through, is kept. Making the texts costs more
    // than the sort: it is shared out among threads, each entry made by one of them.
    TSortTexts texts(count, kEntriesPerThread);
    std::vector<TKeyEntry> entries(count);
    std::vector<uint64_t> heads(count);
    ForEachRange(count, kEntriesPerThread, [&](size_t from, size_t to, size_t part) {
        std::string& bytes = texts.Of(part);
        bytes.reserve((to - from) * 24);
        for (size_t i = from; i < to; ++i) {
            const TTrackRef ref = refs[i];
            const TTrackList::TTrackText track = TextOf(ref);
            const size_t begin = bytes.size();
            if (!codes.empty()) {
                bytes += codes[codeOf[i]];
                bytes += '\4';
            }
            AppendTrackKey(bytes, track.Title);
            texts.End(i, part);
            TKeyEntry& entry = entries[i];
            entry.Window = TTextPrefix(std::string_view(bytes).substr(begin));
            entry.Length = static_cast<uint16_t>(bytes.size() - begin);
            entry.Offered = static_cast<uint32_t>(i);
            // At most 255 * 60 + 255 seconds, and a medium code is a byte.
            if (SortKey == skPlayTime) {
                entry.Number = static_cast<uint16_t>(PlayTimeSeconds(track.Time));
            } else if (SortKey == skMedium) {
                // The medium of the record the track was found on.
                const std::shared_ptr<TRecord>& record = records[ref.Record].Record;
                entry.Number = record ? record->Medium() : 0;
            }
            heads[i] = TPrefixIndex::PackedPrefix(track.Title);
        }
    });
    SortAll(entries, texts, context.Preferences.SortDirection);
    std::vector<TTrackRef> sorted(count);
    auto sortedHeads = std::make_shared<std::vector<uint64_t>>(count);
    ForEachRange(count, kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t i = from; i < to; ++i) {
            sorted[i] = refs[entries[i].Offered];
            (*sortedHeads)[i] = heads[entries[i].Offered];
        }
    });
    refs = std::move(sorted);
    titleHeads = std::move(sortedHeads);
}

void TTrackResultSet::Sort(TModelContext& context) {
    Order(context);
    if (refs.size() >= kLargeSort) {
        ReturnFreeMemory();
    }
}
