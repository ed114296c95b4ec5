#include "query/TrackSort.h"

#include "model/TTrack.h"
#include "query/TTextPrefix.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <string>

namespace {

// Below this many tracks one thread reads them all.
constexpr size_t kTracksPerThread = 5000;

// Keys sampled for each bucket a split aims at: enough that few buckets grow far past the aim.
constexpr size_t kSamplesPerBucket = 16;

// The most bounds of a split: its buckets are numbered in two bytes.
constexpr size_t kMostBounds = 32767;

// How often a bucket too large is split again before it is sorted as one group whatever its
// size (a split whose sample missed the way its tracks differ).
constexpr int kMostSplits = 4;

// How many tracks ahead of the one being read the texts are asked for; what names them is
// asked for twice as far ahead.
constexpr size_t kFetchAhead = 8;

// How many bytes of the text an entry's window holds.
constexpr size_t kWindow = 16;

// TTextPrefix's two numbers.
struct TWindow {
    uint64_t Head;
    uint64_t Next;
    auto operator<=>(const TWindow&) const = default;
};

TWindow WindowAt(std::string_view text, size_t depth) {
    const TTextPrefix prefix(depth < text.size() ? text.substr(depth) : std::string_view());
    return {prefix.Head, prefix.Next};
}

// A track being sorted in a group: the number it is sorted by first, 16 bytes of its sort
// text from the depth being sorted on, the text's length, and its place in the group, which
// names its text and, the group's tracks being in the order offered wherever they are equal,
// decides between equal tracks. 24 bytes, so that a group sorts within a processor's own
// cache. Trivial, so that a group's entries are made without being cleared.
struct TKeyEntry {
    TWindow Window;
    uint16_t Number;
    uint16_t Length;
    uint32_t Local;
};

// A run of the places being sorted, [From, To).
struct TSpan {
    size_t From;
    size_t To;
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

// The entries' order at `depth`; equal tracks: the one offered last comes first.
auto OrderAt(size_t depth, int16_t direction) {
    return [depth, direction](const TKeyEntry& a, const TKeyEntry& b) {
        const int order = direction < 0 ? -CompareAt(a, b, depth) : CompareAt(a, b, depth);
        return order != 0 ? order < 0 : a.Local > b.Local;
    };
}

// A whole sort key: the number and the sort text, with the text's first window.
struct TProbe {
    uint16_t Number;
    TWindow Window;
    std::string_view Text;
};

// The normal order of two whole keys: -1, 0 or +1.
int CompareKeys(const TProbe& a, const TProbe& b) {
    if (a.Number != b.Number) {
        return a.Number < b.Number ? -1 : 1;
    }
    if (a.Window != b.Window) {
        return a.Window < b.Window ? -1 : 1;
    }
    const int order = a.Text.compare(b.Text);
    return (order > 0) - (order < 0);
}

// The bounds a split cuts tracks at: distinct keys in their normal order. Bucket 2j holds the
// keys between bound j - 1 and bound j, bucket 2j + 1 those equal to bound j, so that the
// buckets follow the keys' order and a bucket of odd number needs no sort.
class TBounds {
public:
    // Chooses up to `wanted` - 1 bounds that cut the sorted sample into parts of equal size.
    TBounds(std::vector<std::string> texts, std::vector<uint16_t> numbers, size_t wanted) {
        std::vector<uint32_t> order(texts.size());
        std::iota(order.begin(), order.end(), 0u);
        const auto probe = [&](uint32_t i) {
            return TProbe{numbers[i], WindowAt(texts[i], 0), texts[i]};
        };
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return CompareKeys(probe(a), probe(b)) < 0; });
        for (size_t j = 1; j < wanted; ++j) {
            const uint32_t chosen = order[j * order.size() / wanted];
            if (bounds.empty() || CompareKeys(probe(chosen), Probe(bounds.size() - 1)) != 0) {
                bounds.push_back({numbers[chosen], std::move(texts[chosen])});
            }
        }
    }

    size_t Buckets() const { return 2 * bounds.size() + 1; }
    static bool Equal(size_t bucket) { return bucket % 2 == 1; }

    uint16_t BucketOf(const TProbe& key) const {
        size_t low = 0;
        size_t high = bounds.size();
        while (low < high) {
            const size_t middle = (low + high) / 2;
            const int order = CompareKeys(Probe(middle), key);
            if (order == 0) {
                return static_cast<uint16_t>(2 * middle + 1);
            }
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return static_cast<uint16_t>(2 * low);
    }

private:
    struct TBound {
        uint16_t Number;
        std::string Text;
    };
    TProbe Probe(size_t j) const {
        return {bounds[j].Number, WindowAt(bounds[j].Text, 0), bounds[j].Text};
    }

    std::vector<TBound> bounds;
};

// How many buckets a split of `count` tracks aims at, and how many keys it samples.
size_t BucketsWanted(size_t count, const TTrackSortSizes& sizes) {
    return std::min(kMostBounds + 1, (count + sizes.Aim - 1) / sizes.Aim);
}

// Where each bucket begins when the buckets follow one another in the direction's order, for
// each of `ranges` ranges of tracks (counts[range * buckets + bucket], turned into the places
// where the range's tracks of that bucket go, each range's after the ranges before it), and
// the spans of the buckets that hold anything, in that order, with their numbers.
std::vector<std::pair<TSpan, size_t>> PlaceBuckets(std::vector<uint32_t>& counts, size_t ranges,
                                                   size_t base, int16_t direction) {
    const size_t buckets = counts.size() / ranges;
    std::vector<std::pair<TSpan, size_t>> spans;
    size_t at = base;
    for (size_t step = 0; step < buckets; ++step) {
        const size_t bucket = direction < 0 ? buckets - 1 - step : step;
        const size_t begin = at;
        for (size_t range = 0; range < ranges; ++range) {
            const size_t size = counts[range * buckets + bucket];
            counts[range * buckets + bucket] = static_cast<uint32_t>(at);
            at += size;
        }
        if (at > begin) {
            spans.push_back({{begin, at}, bucket});
        }
    }
    return spans;
}

// The sort texts and numbers of the tracks in offering order, made by ranges side by side:
// each range's texts one after the other in one text of its own, and where each ends in it.
class TKeptTexts {
public:
    TKeptTexts(size_t count, size_t leastPerThread)
        : share(std::max<size_t>(RangeSize(count, leastPerThread), 1)),
          bytes(RangeCount(count, leastPerThread)), ends(count), numbers(count) {}

    void Reserve(size_t part, size_t bytesWanted) { bytes[part].reserve(bytesWanted); }
    // Appends the text of the track at `item`, of range `part`.
    void Keep(size_t item, size_t part, uint16_t number, std::string_view text) {
        bytes[part].append(text);
        ends[item] = static_cast<uint32_t>(bytes[part].size());
        numbers[item] = number;
    }

    TProbe At(size_t item) const {
        const size_t part = item / share;
        const uint32_t begin = item == part * share ? 0 : ends[item - 1];
        const std::string_view text =
            std::string_view(bytes[part]).substr(begin, ends[item] - begin);
        return {numbers[item], WindowAt(text, 0), text};
    }

private:
    size_t share;
    std::vector<std::string> bytes;
    std::vector<uint32_t> ends;
    std::vector<uint16_t> numbers;
};

// What one thread sorts with: the keys' source, the direction, and memory kept from one group
// to the next.
class TSortWork {
public:
    TSortWork(const TTrackSortKeyOf& keyOf, const TTrackSortPrefetch& prefetch, int16_t direction,
              TTrackSortSizes sizes, const TKeptTexts* kept = nullptr)
        : keyOf(keyOf), prefetch(prefetch), direction(direction), sizes(sizes), kept(kept) {}

    // The whole key of a track, its text made in memory of this work's own (valid until the
    // next).
    TProbe ProbeOf(uint32_t offered) {
        if (kept != nullptr) {
            return kept->At(offered);
        }
        const TTrackSortKey key = keyOf(offered);
        text.assign(key.Lead);
        AppendTrackKey(text, key.Title);
        return {key.Number, WindowAt(text, 0), text};
    }
    // Asks for the keys of the tracks read ahead of the one at `i` of `count`, whose
    // offering places are placeOf(i).
    template <class PlaceOf>
    void FetchAhead(size_t i, size_t count, PlaceOf placeOf) const {
        if (prefetch && kept == nullptr) {
            if (i + 2 * kFetchAhead < count) {
                prefetch(placeOf(i + 2 * kFetchAhead), false);
            }
            if (i + kFetchAhead < count) {
                prefetch(placeOf(i + kFetchAhead), true);
            }
        }
    }

    // Sorts the tracks whose offering places are [span) of `places`, in the order offered
    // wherever they are equal; split first when there are too many for one group, unless
    // they have been split `splits` times already.
    void SortSpan(uint32_t* places, TSpan span, int splits);
    // Sorts the bucket at `span` of `bucket`'s number.
    void SortBucket(uint32_t* places, TSpan span, size_t bucket, int splits) {
        if (TBounds::Equal(bucket)) {
            std::reverse(places + span.From, places + span.To);
        } else {
            SortSpan(places, span, splits);
        }
    }

private:
    void SortGroup(uint32_t* places, TSpan span);
    void SortFrom(size_t first, size_t last, size_t depth);
    void SortRuns(size_t from, size_t to, size_t depth);
    const TTrackSortKeyOf& keyOf;
    const TTrackSortPrefetch& prefetch;
    const int16_t direction;
    const TTrackSortSizes sizes;
    const TKeptTexts* const kept;
    std::string text;
    // The group being sorted: its entries, its tracks' places, and their texts past the first
    // window, one after the other, with where each begins.
    std::unique_ptr<TKeyEntry[]> entries;
    size_t room = 0;
    std::vector<uint32_t> offered;
    std::vector<uint32_t> begins;
    std::string tails;
};

void TSortWork::SortGroup(uint32_t* places, TSpan span) {
    const size_t size = span.To - span.From;
    if (size > room) {
        entries = std::make_unique_for_overwrite<TKeyEntry[]>(size);
        room = size;
    }
    offered.assign(places + span.From, places + span.To);
    begins.resize(size);
    tails.clear();
    for (size_t i = 0; i < size; ++i) {
        FetchAhead(i, size, [this](size_t at) { return offered[at]; });
        const TProbe key = ProbeOf(offered[i]);
        const auto length = static_cast<uint16_t>(key.Text.size());
        entries[i] = {key.Window, key.Number, length, static_cast<uint32_t>(i)};
        begins[i] = static_cast<uint32_t>(tails.size());
        if (length > kWindow) {
            tails.append(key.Text.substr(kWindow));
        }
    }
    SortFrom(0, size, 0);
    for (size_t i = 0; i < size; ++i) {
        places[span.From + i] = offered[entries[i].Local];
    }
}

// Sorts entries [first, last), which agree on their texts' bytes before `depth`, by their
// windows at `depth`; then each run of entries whose texts go on past the window and agree
// on it is sorted again on the next window, taken from the group's texts. Every comparison is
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
                const std::string_view tail = std::string_view(tails).substr(
                    begins[entries[i].Local], entries[i].Length - kWindow);
                entries[i].Window = WindowAt(tail, next - kWindow);
            }
            SortFrom(run, end, next);
        }
        run = end;
    }
}

void TSortWork::SortSpan(uint32_t* places, TSpan span, int splits) {
    const size_t size = span.To - span.From;
    if (size <= sizes.Most || splits >= kMostSplits) {
        SortGroup(places, span);
        return;
    }
    // A split of its own, read in the order the tracks lie in: only where the first split's
    // sample missed how many tracks share a beginning.
    const size_t wanted = BucketsWanted(size, sizes);
    const size_t samples = std::min(size, wanted * kSamplesPerBucket);
    std::vector<std::string> texts;
    std::vector<uint16_t> numbers;
    for (size_t s = 0; s < samples; ++s) {
        const TProbe key = ProbeOf(places[span.From + s * size / samples]);
        texts.emplace_back(key.Text);
        numbers.push_back(key.Number);
    }
    const TBounds bounds(std::move(texts), std::move(numbers), wanted);
    std::vector<uint16_t> buckets(size);
    std::vector<uint32_t> counts(bounds.Buckets(), 0);
    for (size_t i = 0; i < size; ++i) {
        buckets[i] = bounds.BucketOf(ProbeOf(places[span.From + i]));
        ++counts[buckets[i]];
    }
    const auto spans = PlaceBuckets(counts, 1, 0, direction);
    std::vector<uint32_t> moved(size);
    for (size_t i = 0; i < size; ++i) {
        moved[counts[buckets[i]]++] = places[span.From + i];
    }
    std::copy(moved.begin(), moved.end(), places + span.From);
    for (const auto& [bucket, number] : spans) {
        SortBucket(places, {span.From + bucket.From, span.From + bucket.To}, number, splits + 1);
    }
}

} // namespace

std::vector<uint32_t> SortedOffers(size_t count, const TTrackSortKeyOf& keyOf,
                                   const TTrackSortPrefetch& prefetch, int16_t direction,
                                   TTrackSortSizes sizes) {
    std::vector<uint32_t> places(count);
    if (count <= sizes.Most) {
        std::iota(places.begin(), places.end(), 0u);
        TSortWork(keyOf, prefetch, direction, sizes).SortSpan(places.data(), {0, count}, 0);
        return places;
    }
    // The bounds, from keys sampled evenly through the order offered.
    const size_t wanted = BucketsWanted(count, sizes);
    const size_t samples = std::min(count, wanted * kSamplesPerBucket);
    std::vector<std::string> texts(samples);
    std::vector<uint16_t> numbers(samples);
    ForEachRange(
        samples, kTracksPerThread / kSamplesPerBucket, [&](size_t from, size_t to, size_t) {
            TSortWork work(keyOf, prefetch, direction, sizes);
            for (size_t s = from; s < to; ++s) {
                const TProbe key = work.ProbeOf(static_cast<uint32_t>(s * count / samples));
                texts[s].assign(key.Text);
                numbers[s] = key.Number;
            }
        });
    const TBounds bounds(std::move(texts), std::move(numbers), wanted);
    // Each track's bucket, read side by side in the order offered, and how many of each
    // bucket each range of tracks holds.
    const size_t ranges = RangeCount(count, kTracksPerThread);
    std::vector<uint32_t> counts(ranges * bounds.Buckets(), 0);
    std::vector<std::pair<TSpan, size_t>> spans;
    std::optional<TKeptTexts> kept;
    if (count <= sizes.KeptMost) {
        kept.emplace(count, kTracksPerThread);
    }
    {
        // Beside kept texts each bucket is kept too; without them it is found again for the
        // scatter, the keys read a second time in order rather than two bytes a track held.
        std::unique_ptr<uint16_t[]> buckets;
        if (kept) {
            buckets = std::make_unique_for_overwrite<uint16_t[]>(count);
        }
        // The key of the track offered at `i`, its texts asked for ahead.
        const auto probe = [](TSortWork& work, size_t i, size_t to) {
            work.FetchAhead(i, to, [](size_t at) { return static_cast<uint32_t>(at); });
            return work.ProbeOf(static_cast<uint32_t>(i));
        };
        ForEachRange(count, kTracksPerThread, [&](size_t from, size_t to, size_t range) {
            TSortWork work(keyOf, prefetch, direction, sizes);
            uint32_t* rangeCounts = counts.data() + range * bounds.Buckets();
            if (kept) {
                kept->Reserve(range, (to - from) * 32);
            }
            for (size_t i = from; i < to; ++i) {
                const TProbe key = probe(work, i, to);
                const uint16_t bucket = bounds.BucketOf(key);
                ++rangeCounts[bucket];
                if (kept) {
                    buckets[i] = bucket;
                    kept->Keep(i, range, key.Number, key.Text);
                }
            }
        });
        spans = PlaceBuckets(counts, ranges, 0, direction);
        ForEachRange(count, kTracksPerThread, [&](size_t from, size_t to, size_t range) {
            TSortWork work(keyOf, prefetch, direction, sizes);
            uint32_t* rangePlaces = counts.data() + range * bounds.Buckets();
            for (size_t i = from; i < to; ++i) {
                const uint16_t bucket = buckets ? buckets[i] : bounds.BucketOf(probe(work, i, to));
                places[rangePlaces[bucket]++] = static_cast<uint32_t>(i);
            }
        });
    }
    // The buckets, shared out: each thread takes the next not yet taken.
    std::atomic<size_t> next{0};
    ForEachRange(RangeCount(count, kTracksPerThread), 1, [&](size_t, size_t, size_t) {
        TSortWork work(keyOf, prefetch, direction, sizes, kept ? &*kept : nullptr);
        for (size_t task = next++; task < spans.size(); task = next++) {
            work.SortBucket(places.data(), spans[task].first, spans[task].second, 1);
        }
    });
    return places;
}
