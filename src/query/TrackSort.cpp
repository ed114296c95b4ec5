#include "query/TrackSort.h"

#include "host/ParallelRanges.h"
#include "model/TTrack.h"
#include "query/TTextPrefix.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <numeric>
#include <string>

namespace {

// Below this many tracks one thread counts them into buckets.
constexpr size_t kTracksPerThread = 5000;

// The most tracks sorted as one group: their entries stay within a processor's own cache, and
// the threads sorting side by side hold a few megabytes of them between them.
constexpr size_t kGroupEntries = 16384;

// Up to this many tracks are sorted as one group by one thread, their texts read once in the
// order offered, in which they lie close together: a few megabytes, and less work than
// counting them into buckets and reading each again.
constexpr size_t kOneGroupMost = 131072;

// Bucket numbers: two bytes.
constexpr size_t kBuckets = 65536;

// How many bytes of the text an entry's window holds.
constexpr size_t kWindow = 16;

// A track being sorted: the number it is sorted by first, 16 bytes of its sort text from the
// depth being sorted on, the text's length, and its place among the tracks offered, which
// names its whole text and decides between equal tracks. 24 bytes, so that a group sorts
// within the caches' reach. Trivial, so that a group's entries are made without being cleared.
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

// A run of the places being sorted, [From, To).
struct TSpan {
    size_t From;
    size_t To;
};

// What one thread sorts with: the keys' source, the direction, and memory kept from one group
// to the next.
class TSortWork {
public:
    TSortWork(const TTrackSortKeyOf& keyOf, int16_t direction)
        : keyOf(keyOf), direction(direction) {}

    // The sort text of a track, made in memory of this work's own (valid until the next).
    std::string_view TextOf(uint32_t offered) { return TextOf(keyOf(offered)); }
    std::string_view TextOf(const TTrackSortKey& key) {
        text.assign(key.Lead);
        AppendTrackKey(text, key.Title);
        return text;
    }

    // Sorts places [span) of `places`, whose tracks agree on the bytes of their texts before
    // `depth` (and on their numbers, for a bucket), in one group of entries.
    void SortGroup(uint32_t* places, TSpan span, size_t depth);
    // Sorts the places of one bucket too large for a group, whose tracks agree on their
    // numbers and on the bytes before `depth`: counted into buckets by their next two bytes.
    void SortBucket(uint32_t* places, TSpan span, size_t depth);
    // Sorts the buckets of `bounds` (consecutive spans, in order), whose tracks agree on the
    // bytes before `groupDepth` and each bucket's on those before `bucketDepth`: consecutive
    // buckets in groups as large as one may be, a bucket larger than that on its own.
    void SortBuckets(uint32_t* places, const std::vector<TSpan>& bounds, size_t groupDepth,
                     size_t bucketDepth);

private:
    void SortFrom(size_t first, size_t last, size_t depth);
    void SortRuns(size_t from, size_t to, size_t depth);

    const TTrackSortKeyOf& keyOf;
    const int16_t direction;
    std::string text;
    std::unique_ptr<TKeyEntry[]> entries;
    size_t room = 0;
    std::vector<uint16_t> digits;
    std::vector<uint32_t> moved;
    std::vector<uint32_t> counts;
};

TKeyEntry::TWindow WindowAt(std::string_view text, size_t depth) {
    const TTextPrefix prefix(depth < text.size() ? text.substr(depth) : std::string_view());
    return {prefix.Head, prefix.Next};
}

// The two bytes of a text from `depth` on as one number, the first the higher; 0 beyond its end.
uint16_t DigitAt(std::string_view text, size_t depth) {
    const auto byte = [&](size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    return static_cast<uint16_t>(byte(depth) << 8 | byte(depth + 1));
}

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

// The entries' order at `depth`; equal tracks: the one offered last comes first.
auto OrderAt(size_t depth, int16_t direction) {
    return [depth, direction](const TKeyEntry& a, const TKeyEntry& b) {
        const int order = direction < 0 ? -CompareAt(a, b, depth) : CompareAt(a, b, depth);
        return order != 0 ? order < 0 : a.Offered > b.Offered;
    };
}

void TSortWork::SortGroup(uint32_t* places, TSpan span, size_t depth) {
    const size_t size = span.To - span.From;
    if (size > room) {
        entries = std::make_unique_for_overwrite<TKeyEntry[]>(size);
        room = size;
    }
    for (size_t i = 0; i < size; ++i) {
        const uint32_t offered = places[span.From + i];
        const TTrackSortKey key = keyOf(offered);
        const std::string_view bytes = TextOf(key);
        entries[i] = {WindowAt(bytes, depth), key.Number, static_cast<uint16_t>(bytes.size()),
                      offered};
    }
    SortFrom(0, size, depth);
    for (size_t i = 0; i < size; ++i) {
        places[span.From + i] = entries[i].Offered;
    }
}

// Sorts entries [first, last), which agree on their texts' bytes before `depth`, by their
// windows at `depth`; then each run of entries whose texts go on past the window and agree
// on it is sorted again on the next window, made again from the title. Every comparison is
// between numbers held in the entries.
void TSortWork::SortFrom(size_t first, size_t last, size_t depth) {
    std::sort(entries.get() + first, entries.get() + last, OrderAt(depth, direction));
    SortRuns(first, last, depth);
}

// Sorts again, on the next window, each run of entries in [from, to) that agree on the window
// at `depth` and whose texts go on past it.
void TSortWork::SortRuns(size_t from, size_t to, size_t depth) {
    for (size_t run = from; run < to;) {
        size_t end = run + 1;
        while (end < to && CompareAt(entries[run], entries[end], depth) == 0) {
            ++end;
        }
        if (end - run > 1 && entries[run].Length > depth + kWindow) {
            const size_t next = depth + kWindow;
            for (size_t i = run; i < end; ++i) {
                entries[i].Window = WindowAt(TextOf(entries[i].Offered), next);
            }
            SortFrom(run, end, next);
        }
        run = end;
    }
}

// Where each bucket of `counts` begins when the buckets follow one another in the direction's
// order, and the spans of the buckets that hold anything, in that order.
std::vector<TSpan> PlaceBuckets(std::vector<uint32_t>& counts, size_t base, int16_t direction) {
    std::vector<TSpan> spans;
    size_t at = base;
    for (size_t step = 0; step < counts.size(); ++step) {
        const size_t bucket = direction < 0 ? counts.size() - 1 - step : step;
        const size_t size = counts[bucket];
        counts[bucket] = static_cast<uint32_t>(at);
        if (size > 0) {
            spans.push_back({at, at + size});
        }
        at += size;
    }
    return spans;
}

void TSortWork::SortBucket(uint32_t* places, TSpan span, size_t depth) {
    const size_t size = span.To - span.From;
    digits.resize(size);
    counts.assign(kBuckets, 0);
    size_t shortest = SIZE_MAX;
    size_t longest = 0;
    for (size_t i = 0; i < size; ++i) {
        const std::string_view bytes = TextOf(places[span.From + i]);
        shortest = std::min(shortest, bytes.size());
        longest = std::max(longest, bytes.size());
        digits[i] = DigitAt(bytes, depth);
        ++counts[digits[i]];
    }
    if (longest <= depth) {
        // Texts that have all ended: equal tracks when their lengths are, now in the order
        // they were offered in; otherwise the entries of one group tell them apart.
        if (shortest == longest) {
            std::reverse(places + span.From, places + span.To);
        } else {
            SortGroup(places, span, depth);
        }
        return;
    }
    const std::vector<TSpan> bounds = PlaceBuckets(counts, 0, direction);
    moved.resize(size);
    for (size_t i = 0; i < size; ++i) {
        moved[counts[digits[i]]++] = places[span.From + i];
    }
    std::copy(moved.begin(), moved.begin() + static_cast<long>(size), places + span.From);
    std::vector<TSpan> placed;
    placed.reserve(bounds.size());
    for (const TSpan bucket : bounds) {
        placed.push_back({span.From + bucket.From, span.From + bucket.To});
    }
    SortBuckets(places, placed, depth, depth + 2);
}

void TSortWork::SortBuckets(uint32_t* places, const std::vector<TSpan>& bounds, size_t groupDepth,
                            size_t bucketDepth) {
    for (size_t first = 0; first < bounds.size();) {
        const TSpan bucket = bounds[first];
        if (bucket.To - bucket.From > kGroupEntries) {
            SortBucket(places, bucket, bucketDepth);
            ++first;
            continue;
        }
        size_t last = first + 1;
        while (last < bounds.size() && bounds[last].To - bucket.From <= kGroupEntries) {
            ++last;
        }
        SortGroup(places, {bucket.From, bounds[last - 1].To}, groupDepth);
        first = last;
    }
}

// A track's first bucket: its number as the highest bits (as many as the largest number
// needs), then as many of the first bytes of its text as the rest hold.
struct TFirstBuckets {
    explicit TFirstBuckets(uint16_t mostNumber)
        : numberBits(static_cast<size_t>(std::bit_width(mostNumber))) {}

    uint16_t Of(uint16_t number, std::string_view text) const {
        const uint32_t digit = DigitAt(text, 0);
        return static_cast<uint16_t>(numberBits == 0 ? digit
                                                     : (uint32_t{number} << (16 - numberBits)) |
                                                           digit >> numberBits);
    }
    // The bytes of the texts that every track of a bucket shares whole.
    size_t Depth() const { return (16 - numberBits) / 8; }

    size_t numberBits;
};

} // namespace

std::vector<uint32_t> SortedOffers(size_t count, uint16_t mostNumber, const TTrackSortKeyOf& keyOf,
                                   int16_t direction) {
    std::vector<uint32_t> places(count);
    if (count <= kOneGroupMost) {
        std::iota(places.begin(), places.end(), 0u);
        TSortWork(keyOf, direction).SortGroup(places.data(), {0, count}, 0);
        return places;
    }
    // Each track's first bucket, read side by side: reading the titles is the cost.
    const TFirstBuckets first(mostNumber);
    std::vector<TSpan> bounds;
    {
        const auto buckets = std::make_unique_for_overwrite<uint16_t[]>(count);
        ForEachRange(count, kTracksPerThread, [&](size_t from, size_t to, size_t) {
            TSortWork work(keyOf, direction);
            for (size_t i = from; i < to; ++i) {
                const TTrackSortKey key = keyOf(static_cast<uint32_t>(i));
                buckets[i] = first.Of(key.Number, work.TextOf(key));
            }
        });
        std::vector<uint32_t> counts(kBuckets, 0);
        for (size_t i = 0; i < count; ++i) {
            ++counts[buckets[i]];
        }
        bounds = PlaceBuckets(counts, 0, direction);
        for (size_t i = 0; i < count; ++i) {
            places[counts[buckets[i]]++] = static_cast<uint32_t>(i);
        }
    }
    // The groups of whole buckets, and the buckets too large for one, are shared out.
    std::vector<std::vector<TSpan>> tasks;
    for (size_t at = 0; at < bounds.size();) {
        size_t last = at + 1;
        while (last < bounds.size() && bounds[last].To - bounds[at].From <= kGroupEntries) {
            ++last;
        }
        tasks.emplace_back(bounds.begin() + static_cast<long>(at),
                           bounds.begin() + static_cast<long>(last));
        at = last;
    }
    std::atomic<size_t> next{0};
    ForEachRange(RangeCount(count, kTracksPerThread), 1, [&](size_t, size_t, size_t) {
        TSortWork work(keyOf, direction);
        for (size_t task = next++; task < tasks.size(); task = next++) {
            work.SortBuckets(places.data(), tasks[task], 0, first.Depth());
        }
    });
    return places;
}
