#include "host/CaseText.h"
#include "model/TextFunctions.h"
#include "query/TCompiledQuery.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string FoldedAToZ(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = UpperCaseOf(c);
    }
    return folded;
}

// What the search must answer: both texts upper-cased whole, the piece looked for plainly.
bool ReferenceContains(std::string_view text, std::string_view piece) {
    return FoldedAToZ(text).find(FoldedAToZ(piece)) != std::string::npos;
}

// The text in memory of exactly its size, so that a byte read past its end is caught by the
// address sanitizer (a short string's own buffer would hide it).
bool ContainsInExactMemory(std::string_view text, std::string_view piece) {
    const std::unique_ptr<char[]> bytes(new char[text.size()]);
    std::copy(text.begin(), text.end(), bytes.get());
    return ContainsUpperCased(std::string_view(bytes.get(), text.size()), FoldedAToZ(piece));
}

struct TSearchCase {
    std::string Text;
    std::string Piece; // as the user typed it
    friend void PrintTo(const TSearchCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Piece) << " in " << QuotedCaseText(c.Text);
    }
};

class PieceSearchTest : public ::testing::TestWithParam<TSearchCase> {};

TEST_P(PieceSearchTest, AnswersAsTheUpperCasedTextsCompared) {
    const TSearchCase& c = GetParam();
    EXPECT_EQ(ContainsInExactMemory(c.Text, c.Piece), ReferenceContains(c.Text, c.Piece));
}

std::string Filler(size_t count) {
    return std::string(count, 'x');
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PieceSearchTest,
    ::testing::Values(
        // At the start, at the end, the whole text, longer than the text.
        TSearchCase{"road home", "road"}, TSearchCase{"long ROAD", "Road"},
        TSearchCase{"Road", "road"}, TSearchCase{"Roa", "road"}, TSearchCase{"R", "r"},
        TSearchCase{"", "r"}, TSearchCase{"", ""}, TSearchCase{"any", ""},
        // Letters next to the bytes a bit 0x20 apart from them, which are not letters.
        TSearchCase{"@", "`"}, TSearchCase{"`", "@"}, TSearchCase{"[", "{"}, TSearchCase{"{", "["},
        TSearchCase{"^_", "~\x7F"}, TSearchCase{"a@b", "A`B"}, TSearchCase{"Z[", "z{"},
        TSearchCase{"z{", "Z{"},
        // CP437 bytes compare exactly, also those a bit 0x20 apart.
        TSearchCase{"caf\x82", "CAF\x82"}, TSearchCase{"caf\xA2", "caf\x82"},
        TSearchCase{"\x8A\xAA", "\xAA"}, TSearchCase{"\xC1", "\xE1"},
        TSearchCase{"\xE1\xC1", "\xC1"}, TSearchCase{"x\xFF", "\xFF"},
        // A partial match just before the match.
        TSearchCase{"ROROAD", "road"}, TSearchCase{"RORORO", "ror"}, TSearchCase{"roa roa", "road"},
        TSearchCase{"rrrrrrrrrrrrrrrrrrrrroad", "road"},
        TSearchCase{"rorororororororororororo", "roror"},
        // Around the blocks of sixteen and thirty-two bytes.
        TSearchCase{Filler(12) + "road", "road"}, TSearchCase{Filler(13) + "road", "road"},
        TSearchCase{Filler(14) + "road", "road"}, TSearchCase{Filler(15) + "road", "road"},
        TSearchCase{Filler(16) + "road", "road"}, TSearchCase{Filler(15) + "r", "r"},
        TSearchCase{Filler(16) + "r", "r"}, TSearchCase{Filler(17) + "r", "r"},
        TSearchCase{Filler(31) + "r", "r"}, TSearchCase{Filler(32) + "r", "r"},
        TSearchCase{Filler(15) + "ro", "ro"}, TSearchCase{Filler(16) + "ro", "ro"},
        TSearchCase{Filler(30) + "road", "road"}, TSearchCase{Filler(31) + "road", "road"},
        TSearchCase{Filler(32) + "road", "road"}, TSearchCase{Filler(33) + "roa", "road"},
        TSearchCase{Filler(15) + "road" + Filler(13), "road"},
        TSearchCase{Filler(31) + "road" + Filler(1), "road"}, TSearchCase{Filler(16), Filler(16)},
        TSearchCase{Filler(17), Filler(16)}, TSearchCase{Filler(16), Filler(17)},
        TSearchCase{Filler(40), Filler(33) + "y"}, TSearchCase{Filler(40) + "y", Filler(33) + "y"},
        // A zero byte in the text is a byte like any other.
        TSearchCase{std::string("a\0b", 3), std::string("\0b", 2)},
        TSearchCase{std::string("ab\0", 3), std::string("b\0", 2)},
        TSearchCase{"ab", std::string("b\0", 2)}));

// Titles made of a few bytes that are easily confused, searched for pieces of them and pieces
// of nothing, compared with the reference.
TEST(PieceSearchRandomTest, AnswersAsTheReferenceOnManyTitles) {
    using namespace std::literals;
    static constexpr std::string_view Alphabet = "rRoOaAdD @`[{\x82\xA2\x8A\xAAzZ\0x"sv;
    std::mt19937 random(20231);
    const auto pick = [&random](size_t below) {
        return std::uniform_int_distribution<size_t>(0, below - 1)(random);
    };
    const auto randomText = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += Alphabet[pick(Alphabet.size())];
        }
        return text;
    };
    int found = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string title = randomText(pick(72));
        std::string piece;
        if (pick(2) == 0 && !title.empty()) {
            const size_t at = pick(title.size());
            piece = title.substr(at, 1 + pick(8));
            if (pick(2) == 0 && !piece.empty()) {
                piece.back() = Alphabet[pick(Alphabet.size())]; // a near miss, or not
            }
        } else {
            piece = randomText(pick(5));
        }
        const bool expected = ReferenceContains(title, piece);
        found += expected ? 1 : 0;
        ASSERT_EQ(ContainsInExactMemory(title, piece), expected)
            << QuotedCaseText(piece) << " in " << QuotedCaseText(title);
    }
    // Both answers were given often enough for the comparison to mean something.
    EXPECT_GT(found, 2000);
    EXPECT_LT(found, 18000);
}

} // namespace
