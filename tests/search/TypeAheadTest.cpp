#include "search/TTypeAhead.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A list long enough to be indexed finds, key by key, exactly the entries a plain search of the
// same list finds: texts longer than the packed prefix, empty texts, folded and accented
// letters, the wrap round the end, texts that fit none.
TEST(TypeAheadTest, AnIndexedLongListFindsWhatThePlainSearchFinds) {
    const std::vector<std::string> kinds = {"Road",
                                            "roadhouse",
                                            "Rain",
                                            "rock",
                                            "Blue",
                                            "",
                                            "Road to the long night",
                                            "Road to the long nights",
                                            "\x82t\x82",
                                            "x"};
    std::vector<std::string> texts;
    for (int i = 0; i < TTypeAhead::kIndexedCount + 5000; ++i) {
        texts.push_back(kinds[static_cast<size_t>(i * 7919 % 997) % kinds.size()]);
    }
    // A few entries near the end only: finding them from the start means wrapping.
    texts[texts.size() - 3] = "Zebra crossing";
    const TTypeAhead::TTextOf textOf = [&texts](int item) -> std::string_view {
        return texts[static_cast<size_t>(item)];
    };
    const int count = static_cast<int>(texts.size());
    TTypeAhead indexed(true);
    TTypeAhead plain(false);
    const std::vector<std::string> scripts = {
        "r", "ro",   "road to the long nights", "ROAD TO", "rai", "b", "\x82", "z", "zebra c",
        "q", "road!"};
    uint32_t now = 0;
    int found = 0;
    for (const int start : {0, 1, count / 2, count - 4, count - 1}) {
        for (const std::string& script : scripts) {
            int focusedIndexed = start;
            int focusedPlain = start;
            now += TTypeAhead::kPauseMs;
            for (const char c : script) {
                const int a = indexed.Type(c, now, focusedIndexed, count, textOf);
                const int b = plain.Type(c, now, focusedPlain, count, textOf);
                ASSERT_EQ(a, b) << "\"" << script << "\" from " << start;
                focusedIndexed = a >= 0 ? a : focusedIndexed;
                focusedPlain = b >= 0 ? b : focusedPlain;
                found += a >= 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 50);
}

} // namespace
