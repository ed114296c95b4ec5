/*
 * Checks how static text is broken into lines and drawn. The table runs LayOutText alone,
 * comparing pairs of indent and text for a given width; the last test draws a TStaticText in the
 * dialog and reads the rows and colours back from the screen.
 */
#include "ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* name;
    std::string text;
    int width;
    std::vector<TTextLine> lines;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LayOutTextTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTextTest, BreaksAndCentres) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(LayOutText(c.text, c.width), c.lines);
}

// A leading \x03 centres the text, with an indent of half the free space rounded down: "abc" in 9
// gives (9 - 3) / 2 = 3, "ab" in 5 gives 1. The literals are split after \x03 because the compiler
// would take a following a, b or c as more hex digits. Blanks at a wrap are dropped, a word wider
// than the line is cut, and width 0 gives no lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayOutTextTest,
    ::testing::Values(
        LayoutCase{"fits", "Hello world", 20, {{0, "Hello world"}}},
        LayoutCase{
            "wraps_at_words", "one two three four", 9, {{0, "one two"}, {0, "three"}, {0, "four"}}},
        LayoutCase{"word_exactly_fills", "abcde fgh", 5, {{0, "abcde"}, {0, "fgh"}}},
        LayoutCase{"long_word_cut", "abcdefghij", 4, {{0, "abcd"}, {0, "efgh"}, {0, "ij"}}},
        LayoutCase{"break", "first\rsecond", 20, {{0, "first"}, {0, "second"}}},
        LayoutCase{"break_then_line_feed", "a\r\nb", 20, {{0, "a"}, {0, "b"}}},
        LayoutCase{"empty_line_between_breaks", "a\r\rb", 20, {{0, "a"}, {0, ""}, {0, "b"}}},
        LayoutCase{"centred",
                   "\x03"
                   "abc",
                   9,
                   {{3, "abc"}}},
        // Centring lasts over wrapped lines until the next break.
        LayoutCase{"centred_wrapped_then_left",
                   "\x03"
                   "aaa bbb\rccc",
                   5,
                   {{1, "aaa"}, {1, "bbb"}, {0, "ccc"}}},
        LayoutCase{"centred_odd_space_rounds_down",
                   "\x03"
                   "ab",
                   5,
                   {{1, "ab"}}},
        LayoutCase{"blanks_at_wrap_dropped", "aa    bb", 3, {{0, "aa"}, {0, "bb"}}},
        LayoutCase{"no_width", "text", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using StaticTextTest = ControlsTest;

TEST_F(StaticTextTest, DrawsItsLinesInTheDialogTextColour) {
    auto* text = Add(std::make_unique<TStaticText>(TRect(2, 2, 14, 5), "\x03"
                                                                       "Centred\rleft side words"));
    Show();
    // "Centred" has 7 letters in 12 cells, so (12 - 7) / 2 rounds down to an indent of 2.
    EXPECT_EQ(Row(text, 0), "  Centred   ");
    EXPECT_EQ(Row(text, 1), "left side   ");
    EXPECT_EQ(Row(text, 2), "words       ");
    EXPECT_EQ(AttrOf(text, 0, 0), 0x70) << "black on gray";

    text->SetText("new");
    Show();
    EXPECT_EQ(Row(text, 0), "new         ");
    // The new text has one line, so the rows the old text used must be blanked, or its words would
    // stay on screen.
    EXPECT_EQ(Row(text, 1), "            ");
}

} // namespace
