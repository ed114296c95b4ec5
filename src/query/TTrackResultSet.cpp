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
// Trivial, so that a million are made without being cleared first, each by the thread that
// fills it.
struct TKeyEntry {
    // TTextPrefix's two numbers.
    struct TWindow {
        uint64_t Head;
        uint64_t Next;
        auto operator<=>(const TWindow&) const = default;
    };
    TWindow Window;
    uint16_t Number;
    uint16_t Length;
    uint32_t Offered;
};

// The entries of a sort, made uncleared.
using TEntries = std::unique_ptr<TKeyEntry[]>;

TKeyEntry::TWindow WindowOf(std::string_view text) {
    const TTextPrefix prefix(text);
    return {prefix.Head, prefix.Next};
}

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

void SortFrom(TKeyEntry* entries, size_t first, size_t last, size_t depth, const TSortTexts& texts,
              int16_t direction);

// Sorts again, on the next window, each run of entries in [from, to) that agree on the window
// at `depth` and whose texts go on past it. No run reaches across either end.
void SortRuns(TKeyEntry* entries, size_t from, size_t to, size_t depth, const TSortTexts& texts,
              int16_t direction) {
    for (size_t run = from; run < to;) {
        size_t end = run + 1;
        while (end < to && CompareAt(entries[run], entries[end], depth) == 0) {
            ++end;
        }
        if (end - run > 1 && entries[run].Length > depth + kWindow) {
            const size_t next = depth + kWindow;
            for (size_t i = run; i < end; ++i) {
                entries[i].Window = WindowOf(texts.At(entries[i].Offered).substr(next));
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
void SortFrom(TKeyEntry* entries, size_t first, size_t last, size_t depth, const TSortTexts& texts,
              int16_t direction) {
    std::sort(entries + first, entries + last, OrderAt(depth, direction));
    SortRuns(entries, first, last, depth, texts, direction);
}

// The whole order of two entries: as CompareAt at the first window, and entries that agree
// on it, both reaching past it, by their whole texts. -1, 0 or +1 in the normal direction.
int CompareWhole(const TKeyEntry& a, const TKeyEntry& b, const TSortTexts& texts) {
    const int order = CompareAt(a, b, 0);
    if (order != 0 || a.Length <= kWindow) {
        return order;
    }
    const int whole = texts.At(a.Offered).compare(texts.At(b.Offered));
    return (whole > 0) - (whole < 0);
}

// Entries sampled for each part of a sort shared out among threads.
constexpr size_t kSamplesPerPart = 64;

// The whole sort, shared out among threads without merging: a sample of the entries, sorted,
// gives the bounds of as many parts as there are threads; each entry goes to its part, and each
// part is sorted on its own. The parts follow the whole order, so the sorted parts are the
// sorted whole.
void SortAll(TEntries& entries, size_t count, const TSortTexts& texts, int16_t direction) {
    const size_t parts = RangeCount(count, kEntriesPerThread);
    if (parts < 2) {
        SortFrom(entries.get(), 0, count, 0, texts, direction);
        return;
    }
    const auto less = [&texts, direction](const TKeyEntry& a, const TKeyEntry& b) {
        const int whole = CompareWhole(a, b, texts);
        const int order = direction < 0 ? -whole : whole;
        return order != 0 ? order < 0 : a.Offered > b.Offered;
    };
    std::vector<TKeyEntry> sample;
    const size_t step = count / (parts * kSamplesPerPart);
    for (size_t i = 0; i < parts * kSamplesPerPart; ++i) {
        sample.push_back(entries[i * step]);
    }
    std::sort(sample.begin(), sample.end(), less);
    std::vector<TKeyEntry> bounds;
    for (size_t part = 1; part < parts; ++part) {
        bounds.push_back(sample[part * kSamplesPerPart]);
    }
    // Each entry's part, and how many entries each range of the entries gives each part.
    std::vector<uint8_t> partOf(count);
    std::vector<size_t> counts(parts * parts);
    ForEachRange(count, kEntriesPerThread, [&](size_t from, size_t to, size_t range) {
        for (size_t i = from; i < to; ++i) {
            const auto part = static_cast<size_t>(
                std::upper_bound(bounds.begin(), bounds.end(), entries[i], less) - bounds.begin());
            partOf[i] = static_cast<uint8_t>(part);
            ++counts[range * parts + part];
        }
    });
    // Where each range puts its entries of each part: the parts in order, and within a part
    // the ranges in order.
    std::vector<size_t> partStarts(parts + 1);
    std::vector<size_t> places(parts * parts);
    size_t at = 0;
    for (size_t part = 0; part < parts; ++part) {
        partStarts[part] = at;
        for (size_t range = 0; range < parts; ++range) {
            places[range * parts + part] = at;
            at += counts[range * parts + part];
        }
    }
    partStarts[parts] = at;
    TEntries parted = std::make_unique_for_overwrite<TKeyEntry[]>(count);
    ForEachRange(count, kEntriesPerThread, [&](size_t from, size_t to, size_t range) {
        for (size_t i = from; i < to; ++i) {
            parted[places[range * parts + partOf[i]]++] = entries[i];
        }
    });
    ForEachRange(parts, 1, [&](size_t first, size_t last, size_t) {
        for (size_t part = first; part < last; ++part) {
            SortFrom(parted.get(), partStarts[part], partStarts[part + 1], 0, texts, direction);
        }
    });
    entries = std::move(parted);
}

} // namespace

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    records.reserve(static_cast<size_t>(std::max(room, 0)));
}

TTrackResultSet::~TTrackResultSet() = default;

const TTrack& TTrackResultSet::TrackOf(TTrackRef ref) const {
    return records[ref.Record].Tracks->TrackAt(static_cast<int>(ref.Track()));
}

const TTrack& TTrackResultSet::TrackAt(size_t index) const {
    return TrackOf(refs[index]);
}

TTrackList::TTrackText TTrackResultSet::TextOf(TTrackRef ref) const {
    const TReadPlace& place = places[ref.Record];
    // Read in the bytes as the set took them, unless the record's list was linked again since
    // with other artists (its record edited).
    if (ref.Placed() && place.Items != nullptr && place.Relinks == TTrackList::Relinks())
        [[likely]] {
        return TTrackList::ItemText(place.Items + ref.Title(), place.WithArtists,
                                    place.ArtistsWithTitles, {place.Artist, place.ArtistLength});
    }
    return records[ref.Record].Tracks->TextAt(static_cast<int>(ref.Track()));
}

TTrackList::TTrackText TTrackResultSet::TextAt(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return TextOf(refs[static_cast<size_t>(position - 1)]);
}

TTrackResultSet::TEntryText TTrackResultSet::EntryAt(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
    return {TextOf(ref), places[ref.Record].Record, ref.Track()};
}

void TTrackResultSet::PrefetchAt(int position) const {
    if (position >= 1 && position <= Count()) {
        const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
        const TReadPlace& place = places[ref.Record];
        if (ref.Placed() && place.Items != nullptr) {
            __builtin_prefetch(place.Items + ref.Title());
            __builtin_prefetch(place.Artist);
        } else {
            __builtin_prefetch(records[ref.Record].Tracks.get());
        }
        __builtin_prefetch(place.Record);
    }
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
    return records[ref.Record].Tracks->At(static_cast<int>(ref.Track()));
}

const std::shared_ptr<TRecord>& TTrackResultSet::RecordOf(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return records[refs[static_cast<size_t>(position - 1)].Record].Record;
}

uint32_t TTrackResultSet::PlaceOf(const std::shared_ptr<TRecord>& record) {
    // Tracks are mostly offered record by record: the last place is looked at first.
    for (size_t place = records.size(); place-- > 0;) {
        if (records[place].Record == record && records[place].Tracks == record->Tracks()) {
            return static_cast<uint32_t>(place);
        }
    }
    return Hold(record, record->Tracks());
}

uint32_t TTrackResultSet::Hold(std::shared_ptr<TRecord> record,
                               std::shared_ptr<TTrackList> tracks) {
    TTrackList::TInPlaceItems items = tracks ? tracks->InPlaceItems() : TTrackList::TInPlaceItems();
    const std::string& artist = ::TextOf(items.Artist);
    places.push_back({items.Items, artist.data(), TTrackList::Relinks(),
                      static_cast<uint8_t>(std::min<size_t>(artist.size(), UINT8_MAX)),
                      items.WithArtists, items.ArtistsWithTitles, record.get()});
    records.push_back(
        {std::move(record), std::move(tracks), std::move(items.Bytes), std::move(items.Artist)});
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
    return Offer({Hold(owner, std::move(own)), 0});
}

void TTrackResultSet::TakeRecords(const TMusicCollection& catalogue) {
    records.clear();
    places.clear();
    records.reserve(static_cast<size_t>(catalogue.RecordCount()));
    places.reserve(static_cast<size_t>(catalogue.RecordCount()));
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        Hold(record, record->Tracks());
    }
}

bool TTrackResultSet::Offer(TTrackRef ref) {
    return Offer(ref, SortKey == skPlayTime ? TextOf(ref).Time : TPlayTime());
}

bool TTrackResultSet::Offer(TTrackRef ref, TPlayTime time) {
    if (SortKey == skPlayTime && !PlayTimeKnown(time)) {
        return false;
    }
    titleHeads.reset();
    refs.push_back(ref);
    return true;
}

void TTrackResultSet::OfferEveryTrack() {
    // Each record's first place among the references: the lists are walked side by side (a
    // walk reads every item of a catalogue once), each range writing its own records' part.
    const size_t before = refs.size();
    std::vector<size_t> starts(records.size() + 1);
    size_t total = before;
    for (size_t r = 0; r < records.size(); ++r) {
        starts[r] = total;
        total += records[r].Tracks ? static_cast<size_t>(records[r].Tracks->Count()) : 0;
    }
    starts[records.size()] = total;
    titleHeads.reset();
    refs.resize(total);
    // A track the play time key leaves out is marked, and the marks taken out after.
    const bool timed = SortKey == skPlayTime;
    constexpr uint32_t kLeftOut = UINT32_MAX;
    constexpr size_t kRecordsPerThread = 300;
    ForEachRange(records.size(), kRecordsPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t r = from; r < to; ++r) {
            const auto record = static_cast<uint32_t>(r);
            TTrackRef* out = refs.data() + starts[r];
            const TTrackList* tracks = records[r].Tracks.get();
            const auto keep = [&](TTrackRef ref, TPlayTime time) {
                *out++ = timed && !PlayTimeKnown(time) ? TTrackRef(kLeftOut, 0) : ref;
            };
            if (places[r].Items != nullptr) {
                // Read in place: each track with its title's place, found on the way.
                tracks->ForEachPlacedText(
                    [&](int t, uint32_t title, const TTrackList::TTrackText& text) {
                        keep({record, static_cast<uint32_t>(t), title}, text.Time);
                    });
                continue;
            }
            const int count = tracks ? tracks->Count() : 0;
            for (int t = 0; t < count; ++t) {
                const TTrackRef ref(record, static_cast<uint32_t>(t));
                keep(ref, timed ? TextOf(ref).Time : TPlayTime());
            }
        }
    });
    if (timed) {
        refs.erase(std::remove_if(refs.begin() + static_cast<long>(before), refs.end(),
                                  [](TTrackRef ref) { return ref.Record == kLeftOut; }),
                   refs.end());
    }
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
    TEntries entries = std::make_unique_for_overwrite<TKeyEntry[]>(count);
    const std::unique_ptr<uint64_t[]> heads = std::make_unique_for_overwrite<uint64_t[]>(count);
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
            entry.Window = WindowOf(std::string_view(bytes).substr(begin));
            entry.Number = 0;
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
    SortAll(entries, count, texts, context.Preferences.SortDirection);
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
