#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// Runs `work` over [0, count) cut into contiguous ranges of RangeSize items, one per thread,
// when there is enough to share (at least `leastPerThread` items for each thread; at most a
// few threads); otherwise in the calling thread alone. Each call gets its range and the range's
// number, ranges being numbered in order from 0; all have ended when this returns, and the
// first failure of any is thrown again. The work of two ranges must never write the same
// memory.
void ForEachRange(size_t count, size_t leastPerThread,
                  const std::function<void(size_t from, size_t to, size_t part)>& work);

// How many ranges ForEachRange cuts `count` items into, and how many items each holds (the
// last may hold fewer).
size_t RangeCount(size_t count, size_t leastPerThread);
size_t RangeSize(size_t count, size_t leastPerThread);

// Sorts the items as std::sort would, the ranges sorted side by side and then merged pairwise.
// `less` must be a strict weak order that is safe to call from several threads at once.
template <class T, class Less>
void SortInParallel(std::vector<T>& items, size_t leastPerThread, Less less) {
    const size_t count = items.size();
    const auto at = [&items](size_t index) { return items.begin() + static_cast<long>(index); };
    ForEachRange(count, leastPerThread,
                 [&](size_t from, size_t to, size_t) { std::sort(at(from), at(to), less); });
    for (size_t width = RangeSize(count, leastPerThread); width < count; width *= 2) {
        const size_t pairs = (count + 2 * width - 1) / (2 * width);
        ForEachRange(pairs, 1, [&](size_t first, size_t last, size_t) {
            for (size_t pair = first; pair < last; ++pair) {
                const size_t from = pair * 2 * width;
                if (from + width < count) {
                    std::inplace_merge(at(from), at(from + width),
                                       at(std::min(count, from + 2 * width)), less);
                }
            }
        });
    }
}
