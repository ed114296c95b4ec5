#include "cli/ListingParts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

void AddNumbers(std::string& text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        text += std::to_string(i);
        text += ',';
    }
}

TEST(ListingPartsTest, ThePartsFollowOneAnotherInOrderAfterTheTextThere) {
    // Small counts are made in one part, large ones in several.
    for (size_t count : {0, 1, 19999, 100003}) {
        std::string expected = "head;";
        AddNumbers(expected, 0, count);
        std::string text = "head;";
        AppendInParts(text, count, AddNumbers);
        EXPECT_EQ(text, expected) << count;
    }
}

} // namespace
