#pragma once

#include "host/ParallelRanges.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// What a track is sorted by: Number first, then the text made of Lead followed by the track
// key of Title (AppendTrackKey), in plain byte order. Both texts must stay valid and unchanged
// while the sort runs.
struct TTrackSortKey {
    uint16_t Number = 0;
    std::string_view Lead;
    std::string_view Title;
};

// The sort key of the track offered at a place, counted from 0. Called from several threads
// at once, and again for the same track only where a sort is split further than once.
using TTrackSortKeyOf = std::function<TTrackSortKey(uint32_t offered)>;

// Asks for the memory the key of the track offered at a place is read from: with `texts`
// false what names its texts, with it true the texts themselves (which reads what names them,
// asked for a while before). Called from several threads at once; may do nothing.
using TTrackSortPrefetch = std::function<void(uint32_t offered, bool texts)>;

// How large the groups of tracks sorted on their own are: the size a split aims at, and the
// most tracks sorted as one group; larger ones are split first. Other sizes than the usual
// ones are for tests, which reach every way through the sort with a few tracks.
struct TTrackSortSizes {
    size_t Aim = 1024;
    size_t Most = 4096;
    // Up to this many tracks the sort texts made while the buckets are found are kept for the
    // groups, so that each text is read and made once: a few megabytes for a few hundred
    // thousand tracks, some thirty for a full catalogue.
    size_t KeptMost = 262144;
};

// The places of `count` offered tracks in the order of their keys: the normal order for a
// positive direction, the reverse for a negative one; of equal tracks the one offered last
// comes first in either direction.
//
// No sort text is kept for all the tracks beyond KeptMost of them. A sample of the keys, sorted,
// gives bounds that split the tracks into buckets of about Aim tracks, each track's found while its
// key is read in the order offered, by threads side by side; the buckets, in order, are then sorted
// side by side, each as one group whose entries hold a window of the text and whose texts are made
// once into memory of the group's own. A bucket of tracks equal to a bound needs no sort; one
// larger than Most is split again. Beside the places returned the sort works in two bytes a
// track and a few megabytes, however many tracks there are.
std::vector<uint32_t> SortedOffers(size_t count, const TTrackSortKeyOf& keyOf,
                                   const TTrackSortPrefetch& prefetch, int16_t direction,
                                   TTrackSortSizes sizes = {});

// ArrangeSideBySide with the first words gathered as First.
template <class T, class First>
void ArrangeWithFirstWordsIn(std::vector<T>& items, std::vector<uint32_t>& order) {
    static_assert(sizeof(T) == 2 * sizeof(uint32_t) && std::is_trivially_copyable_v<T>);
    constexpr size_t kLeastPerThread = 20000;
    const size_t count = items.size();
    const auto first = std::make_unique_for_overwrite<First[]>(count);
    ForEachRange(count, kLeastPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t k = from; k < to; ++k) {
            uint32_t words[2];
            std::memcpy(words, &items[order[k]], sizeof(words));
            first[k] = static_cast<First>(words[0]);
            order[k] = words[1];
        }
    });
    ForEachRange(count, kLeastPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t k = from; k < to; ++k) {
            const uint32_t words[2] = {first[k], order[k]};
            std::memcpy(&items[k], words, sizeof(words));
        }
    });
}

// Puts the items into the order given (item k becomes the one that was at order[k]) by
// threads side by side; `order`, a permutation of the items' places, is used up. Each item is
// two 4-byte words, the first at most `firstMost`: the second words are gathered into `order`
// itself, the first into memory of their own (two bytes an item where they fit), so that
// beside the items and the order only that is used.
template <class T>
void ArrangeSideBySide(std::vector<T>& items, std::vector<uint32_t>& order, uint32_t firstMost) {
    if (firstMost <= UINT16_MAX) {
        ArrangeWithFirstWordsIn<T, uint16_t>(items, order);
    } else {
        ArrangeWithFirstWordsIn<T, uint32_t>(items, order);
    }
}
