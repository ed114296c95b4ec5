#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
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
// at once, and again for the same track whenever a sort needs more of its text.
using TTrackSortKeyOf = std::function<TTrackSortKey(uint32_t offered)>;

// The places of `count` offered tracks in the order of their keys, whose numbers are at most
// `mostNumber`: the normal order for a positive direction, the reverse for a negative one; of
// equal tracks the one offered last comes first in either direction.
//
// No sort text is kept: the tracks are first counted into buckets by their number and the
// first bytes of their texts, and groups of whole buckets of a bounded size are then sorted
// side by side, each on entries that hold a window of the text, made again from the title
// where the tracks agree further; a bucket too large for one group is counted into smaller
// buckets by its next bytes. Beside the places returned the sort works in a few megabytes,
// however many tracks there are.
std::vector<uint32_t> SortedOffers(size_t count, uint16_t mostNumber, const TTrackSortKeyOf& keyOf,
                                   int16_t direction);

// Puts the items into the order given (item k becomes the one that was at order[k]) without a
// copy of them; `order`, a permutation of the items' places, is used up.
template <class T>
void ArrangeInPlace(std::vector<T>& items, std::vector<uint32_t>& order) {
    // Each cycle of the permutation is walked once; a place done points to itself.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) {
            continue;
        }
        T first = items[start];
        size_t at = start;
        while (true) {
            const size_t from = order[at];
            order[at] = static_cast<uint32_t>(at);
            if (from == start) {
                items[at] = first;
                break;
            }
            items[at] = items[from];
            at = from;
        }
    }
}
