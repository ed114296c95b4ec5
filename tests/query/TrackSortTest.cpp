#include "query/TrackSort.h"

#include "model/TTrack.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// A generated set of tracks to sort: each track's number, lead and title.
struct TSortCase {
    const char* Name;
    size_t Count;
    // The numbers drawn from [0, Numbers); under a key without numbers, 1.
    uint16_t Numbers;
    bool Leads;
    // Every title one of two that give the same key.
    bool Same = false;
    // When not 0, every track at a multiple of this place has the same title: evenly spaced
    // samples may then see nothing else.
    size_t Periodic = 0;
};

struct TGenerated {
    std::vector<uint16_t> Numbers;
    std::vector<std::string> Leads;
    std::vector<std::string> Titles;
};

// Titles that stress the sort: long shared beginnings (past any window or word read at once),
// a leading part in parentheses that the key drops, empty titles, and many equal ones.
TGenerated Generate(const TSortCase& sortCase, uint32_t seed) {
    const char* beginnings[] = {"",
                                "Road",
                                "Road to the Long Night and the Morning After the Storm ",
                                "Road to the Long Night and the Morning After the Storm, ",
                                "(Live) Road to the Long Night ",
                                "(Demo) ",
                                "Blue Night Blue Night Blue Night Blue Night ",
                                "road to the long night and the morning after the storm "};
    const char* endings[] = {"", "A", "B", "Again", "Twice", "Again and Again", "zz", "1", "10"};
    const char* leads[] = {"\4", "ROSSI\4", "ROSS\4", "ROSSI ANNA\4", "\x7f\4"};
    std::mt19937 random(seed);
    const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
    TGenerated made;
    for (size_t i = 0; i < sortCase.Count; ++i) {
        if (sortCase.Same) {
            made.Titles.emplace_back(pick(2) == 0 ? "Same" : "(Live) Same");
            made.Numbers.push_back(0);
            made.Leads.emplace_back();
            continue;
        }
        if (sortCase.Periodic != 0 && i % sortCase.Periodic == 0) {
            made.Titles.emplace_back("Night");
            made.Numbers.push_back(0);
            made.Leads.emplace_back(sortCase.Leads ? "ROSSI\4" : "");
            continue;
        }
        std::string title = beginnings[pick(std::size(beginnings))];
        title += endings[pick(std::size(endings))];
        if (pick(3) == 0) {
            title += " " + std::to_string(pick(40000));
        }
        made.Titles.push_back(std::move(title));
        made.Numbers.push_back(static_cast<uint16_t>(pick(sortCase.Numbers)));
        made.Leads.emplace_back(sortCase.Leads ? leads[pick(std::size(leads))] : "");
    }
    return made;
}

// The order a plain stable sort gives: by number, then by the whole text, of the tracks in
// the reverse of the offering order, so that of equal tracks the one offered last comes first.
std::vector<uint32_t> Reference(const TGenerated& made, int16_t direction) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < made.Titles.size(); ++i) {
        texts.push_back(made.Leads[i] + TrackKeyOf(made.Titles[i]));
    }
    std::vector<uint32_t> order(made.Titles.size());
    std::iota(order.rbegin(), order.rend(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        int compared = made.Numbers[a] != made.Numbers[b]
                           ? (made.Numbers[a] < made.Numbers[b] ? -1 : 1)
                           : texts[a].compare(texts[b]);
        compared = direction < 0 ? -compared : compared;
        return compared < 0;
    });
    return order;
}

class TrackSortTest : public ::testing::TestWithParam<TSortCase> {};

// Sizes on both sides of one group and of a split, under the number ranges of the title or
// artist (none), medium (a few) and play time keys (many, or one for every track), of tracks
// all equal and of samples that see only one title, in both directions; with the usual group
// sizes and with tiny ones, which split every case but the smallest, and again; keeping the
// texts read while the buckets are found, and keeping none.
TEST_P(TrackSortTest, GivesThePlainStableOrder) {
    const TSortCase& sortCase = GetParam();
    const TTrackSortPrefetch prefetch = [](uint32_t, bool) {};
    // Keeping no texts (0) reads every key again in its group, as a listing of a full
    // catalogue does.
    for (const TTrackSortSizes sizes :
         {TTrackSortSizes{}, TTrackSortSizes{64, 256}, TTrackSortSizes{64, 256, 0},
          TTrackSortSizes{1024, 4096, 0}}) {
        for (const uint32_t seed : {1u, 2u}) {
            const TGenerated made = Generate(sortCase, seed);
            const TTrackSortKeyOf keyOf = [&made](uint32_t offered) {
                return TTrackSortKey{made.Numbers[offered], made.Leads[offered],
                                     made.Titles[offered]};
            };
            for (const int16_t direction : {int16_t{1}, int16_t{-1}}) {
                const std::vector<uint32_t> sorted = SortedOffers(
                    sortCase.Count, keyOf, seed == 1 ? prefetch : nullptr, direction, sizes);
                const std::vector<uint32_t> expected = Reference(made, direction);
                ASSERT_EQ(sorted.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_EQ(sorted[i], expected[i])
                        << "entry " << i << " direction " << direction << " seed " << seed
                        << " aim " << sizes.Aim << " kept " << sizes.KeptMost << ": "
                        << made.Titles[sorted[i]] << " / " << made.Titles[expected[i]];
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndKeys, TrackSortTest,
    ::testing::Values(
        TSortCase{"Empty", 0, 1, false}, TSortCase{"One", 1, 1, false},
        TSortCase{"Few", 300, 1, false}, TSortCase{"OneGroup", 4096, 1, false},
        TSortCase{"JustPastOneGroup", 4097, 1, false}, TSortCase{"TitleLarge", 60000, 1, false},
        TSortCase{"ArtistLarge", 40000, 1, true}, TSortCase{"MediumLarge", 40000, 6, false},
        TSortCase{"PlayTimeLarge", 40000, 600, false}, TSortCase{"PlayTimeAllOne", 30000, 1, false},
        TSortCase{"MediumFew", 500, 6, true}, TSortCase{"AllEqual", 20000, 1, false, true},
        TSortCase{"SamplesSeeOne", 4096, 1, false, false, 4},
        TSortCase{"SamplesSeeOneLarge", 65536, 1, true, false, 16}),
    [](const ::testing::TestParamInfo<TSortCase>& info) { return std::string(info.param.Name); });

// A permutation applied side by side gives what a copy through it gives, for sizes on both
// sides of what one thread does alone.
TEST(ArrangeSideBySideTest, GivesWhatACopyGives) {
    struct TPair {
        uint32_t First;
        uint32_t Second;
        bool operator==(const TPair&) const = default;
    };
    std::mt19937 random(7);
    // First words up to the count: two bytes each below 65,536, four from there on.
    for (const size_t count : {0u, 1u, 2u, 1000u, 60000u, 100000u}) {
        std::vector<uint32_t> order(count);
        std::iota(order.begin(), order.end(), 0u);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<TPair> items;
        for (size_t i = 0; i < count; ++i) {
            items.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(random())});
        }
        std::vector<TPair> expected;
        for (const uint32_t from : order) {
            expected.push_back(items[from]);
        }
        ArrangeSideBySide(items, order, static_cast<uint32_t>(count));
        EXPECT_EQ(items, expected) << count;
    }
}

} // namespace
