/*
 * Fixes the text rules behind sort keys and displayed times. Transliteration turns accented bytes
 * into ASCII, punctuation is stripped and letters are raised; KeyText must give the same result in
 * a single pass, which a randomised comparison with the three separate functions checks. Texts are
 * byte strings with one byte per character, and results stop at 255 characters. The last tests
 * cover play times as text, as known or unknown, and as seconds.
 */
#include "model/TextFunctions.h"

#include "host/CaseText.h"
#include "model/TPlayTime.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <random>
#include <string>

namespace {

struct TTextCase {
    std::string Input;
    std::string Expected;
    friend void PrintTo(const TTextCase& c, std::ostream* os) { *os << QuotedCaseText(c.Input); }
};

class TransliterateTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TransliterateTest, ReplacesAccentedLetters) {
    EXPECT_EQ(Transliterate(GetParam().Input), GetParam().Expected);
}

// An accented vowel such as \x85 gains an apostrophe only as the last character, so in the run of
// eight just the final one does. For capital pairs a following character decides even if it is no
// letter: "\x8E!" gives "Ae!". Neighbours are judged by their original bytes: in "\x99\x9A"
// neither sees an ASCII capital, hence "OeUe". Some literals are split because B to E would extend
// the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransliterateTest,
    ::testing::Values(
        // Inside a word and as the last character.
        TTextCase{"Citt\x85", "Citta'"}, TTextCase{"\x85ria", "aria"},
        TTextCase{"caf\x82", "cafe'"}, TTextCase{"\x8A\x8D\x95\x97\xA0\xA1\xA2\xA3", "eiouaiou'"},
        TTextCase{"\x90", "E'"}, TTextCase{"\x90x", "Ex"},
        // Letters whose final form is the plain one.
        TTextCase{"\x81\x84\x86\x87\x88\x89\x8B\x8C\x91\x94\x96\x98\xA4\xA5\x80",
                  "ueaeaaceeiiaeoeuynNC"},
        // The capital pair rule: the next character decides, else the previous one.
        TTextCase{"\x99L", "OEL"}, TTextCase{"\x99l", "Oel"}, TTextCase{"L\x99", "LOE"},
        TTextCase{"l\x99", "lOe"}, TTextCase{"\x99", "OE"},
        TTextCase{"\x8E"
                  "B\x8F"
                  "C\x92"
                  "D\x9A"
                  "E",
                  "AEBAACAEDUEE"},
        TTextCase{"\x8E!", "Ae!"}, TTextCase{"\x99\x9A", "OeUe"},
        // Not replaced: ô and ASCII.
        TTextCase{"\x93", "\x93"}, TTextCase{"Plain ASCII 123!", "Plain ASCII 123!"},
        TTextCase{"", ""}));

TEST(TextFunctionsTest, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("abc xyz \x82\x81 AZ 09 {}"), "ABC XYZ \x82\x81 AZ 09 {}");
}

// The space is one of the eleven, so words run together in the result.
TEST(TextFunctionsTest, StripPunctuationRemovesExactlyItsElevenCharacters) {
    EXPECT_EQ(StripPunctuation(" \"'(),-.:;`"), "");
    EXPECT_EQ(StripPunctuation("a!b?c&d/e1\x85_[x]"), "a!b?c&d/e1\x85_[x]");
    EXPECT_EQ(StripPunctuation("It's (a) test."), "Itsatest");
}

TEST(TextFunctionsTest, SpaceCountCountsEverySpace) {
    EXPECT_EQ(SpaceCount("  a  b "), 5);
    EXPECT_EQ(SpaceCount("ab"), 0);
}

TEST(TextFunctionsTest, MinAndMaxCompareUnsigned) {
    // Taken as a signed 16-bit number, 65535 would be -1 and lose against 1.
    EXPECT_EQ(MaxWord(65535, 1), 65535);
    EXPECT_EQ(MinWord(65535, 1), 1);
}

TEST(TextFunctionsTest, ResultsAreCutTo255Characters) {
    const std::string long300(300, 'a');
    EXPECT_EQ(UpperCase(long300), std::string(255, 'A'));
    EXPECT_EQ(StripPunctuation(long300).size(), 255U);
    EXPECT_EQ(Transliterate(std::string(200, '\x81')).size(), 255U);
    // 200 letters become 400 characters. The cut at 255 falls inside a pair, so the text ends in a
    // lone u.
    EXPECT_EQ(Transliterate(std::string(200, '\x81')).substr(250), "ueueu");
}

TEST(TextFunctionsTest, FinalAccentGivesKeyWithoutApostrophe) {
    // Goes by way of "Citta'", whose apostrophe is then stripped. Both spellings of the word thus
    // share one key.
    EXPECT_EQ(KeyText("Citt\x85"), "CITTA");
    EXPECT_EQ(KeyText("citta'"), "CITTA");
    EXPECT_EQ(KeyText("Blue Night"), "BLUENIGHT");
}

// The one-pass key must equal the three functions applied in turn, for any bytes: including
// the capital pair rule, final letters, punctuation and the 255-character cut.
TEST(TextFunctionsTest, KeyTextEqualsTheThreeFunctionsInTurn) {
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 random(437);
    const std::string alphabet = "aZ '.(-)\x85\x82\x99\x8E\x81\x90\x93Lx";
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 299 and so pass the 255 limit. The cut applies before punctuation
        // is removed: 255 spaces followed by a letter give an empty key.
        std::string text(random() % 300, ' ');
        for (char& c : text) {
            // Even rounds use arbitrary bytes; odd ones draw from the alphabet above, where
            // special cases meet far more often.
            c = round % 2 == 0 ? static_cast<char>(random() % 256)
                               : alphabet[random() % alphabet.size()];
        }
        ASSERT_EQ(KeyText(text), UpperCase(StripPunctuation(Transliterate(text)))) << text;
    }
}

struct TPlayTimeCase {
    TPlayTime Time;
    std::string Text;
    friend void PrintTo(const TPlayTimeCase& c, std::ostream* os) {
        *os << c.Time.Minutes << ':' << std::setw(2) << std::setfill('0') << int(c.Time.Seconds);
    }
};

class PlayTimeTextTest : public ::testing::TestWithParam<TPlayTimeCase> {};

TEST_P(PlayTimeTextTest, ShowsMinutesInTwoColumnsAndSecondsWithTwoDigits) {
    EXPECT_EQ(PlayTimeText(GetParam().Time), GetParam().Text);
}

// A time of zero shows as empty text. Minutes are padded to two columns but may grow wider, and
// seconds above 59 are shown as stored, without a carry into the minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTimeTextTest,
    ::testing::Values(TPlayTimeCase{{0, 0}, ""}, TPlayTimeCase{{0, 1}, " 0:01"},
                      TPlayTimeCase{{0, 7}, " 0:07"}, TPlayTimeCase{{3, 5}, " 3:05"},
                      TPlayTimeCase{{12, 40}, "12:40"}, TPlayTimeCase{{125, 0}, "125:00"},
                      TPlayTimeCase{{300, 0}, "300:00"}, TPlayTimeCase{{1, 75}, " 1:75"}));

TEST(PlayTimeTest, KnownUnlessBothBytesAreZero) {
    EXPECT_FALSE(PlayTimeKnown(MakePlayTime(0, 0)));
    EXPECT_TRUE(PlayTimeKnown(MakePlayTime(0, 1)));
    EXPECT_TRUE(PlayTimeKnown(MakePlayTime(1, 0)));
    // 300 * 60 + 30; the minutes of a total may exceed what one byte holds.
    EXPECT_EQ(PlayTimeSeconds({300, 30}), 18030U);
}

} // namespace
