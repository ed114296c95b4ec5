/*
 * Checks the splitting of work over threads: that ranges cover all items once, that failures reach
 * the caller, and that the parallel sort agrees with std::sort. RangeCount must give the number of
 * ranges that ForEachRange uses for the same arguments, as callers size their per-range storage by
 * it.
 */
#include "host/ParallelRanges.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelRangesTest, EveryItemIsVisitedOnceInRangesNumberedInOrder) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{999}, size_t{100000}}) {
        std::vector<int> visits(count);
        std::vector<size_t> starts(RangeCount(count, 1000), count);
        ForEachRange(count, 1000, [&](size_t from, size_t to, size_t part) {
            // Each range writes only its own slot and its own items, so the threads need no lock.
            starts[part] = from;
            for (size_t i = from; i < to; ++i) {
                ++visits[i];
            }
        });
        EXPECT_TRUE(std::all_of(visits.begin(), visits.end(), [](int n) { return n == 1; }))
            << count;
        EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end())) << count;
        // Shared out only when each thread gets its least.
        EXPECT_EQ(starts.size() > 1, count >= 2000 && std::thread::hardware_concurrency() > 1)
            << count;
    }
}

TEST(ParallelRangesTest, AFailureInAnyRangeReachesTheCallerAfterAllHaveEnded) {
    std::atomic<int> ended = 0;
    auto failLast = [&](size_t, size_t to, size_t) {
        ++ended;
        // Only the last range ends at 100000, so one range throws while the count shows that the
        // others were still run.
        if (to == 100000) {
            throw std::runtime_error("out of room");
        }
    };
    EXPECT_THROW(ForEachRange(100000, 1000, failLast), std::runtime_error);
    EXPECT_EQ(ended, static_cast<int>(RangeCount(100000, 1000)));
}

TEST(ParallelRangesTest, SortsAsStdSort) {
    std::mt19937 random(7);
    for (size_t count : {size_t{0}, size_t{5}, size_t{4097}, size_t{100003}}) {
        std::vector<int> items(count);
        for (int& item : items) {
            // At most 5000 different values, so the long inputs hold many equal items.
            item = static_cast<int>(random() % 5000);
        }
        std::vector<int> expected = items;
        std::sort(expected.begin(), expected.end());
        SortInParallel(items, 1000, std::less<>());
        EXPECT_EQ(items, expected) << count;
    }
}

} // namespace
