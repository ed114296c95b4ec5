/*
 * Checks how UTF-8 text is brought into CP437: letters the code page has stay, others take a near
 * form, and what has none becomes "?". The table cases and the control picture test use the normal
 * path, the thread test calls it from several threads at once, and the last tests cover the
 * fallback without ICU and the loading of ICU's functions.
 */
#include "host/Transliteration.h"

#include "host/Cp437.h"
#include "host/IcuFunctions.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using host::Cp437ToUtf8;
using host::TransliterateToCp437;

struct TTransliterationCase {
    const char* name;
    const char* utf8;
    const char* shown; // the CP437 result, as its glyphs in UTF-8
};

class TransliterationTest : public testing::TestWithParam<TTransliterationCase> {};

// The result is turned back into UTF-8 before the comparison, so the expected texts can be written
// and reported as readable glyphs.
TEST_P(TransliterationTest, GivesTheNearestCp437Form) {
    EXPECT_EQ(Cp437ToUtf8(TransliterateToCp437(GetParam().utf8)), GetParam().shown);
}

// A Greek word is converted as a whole: CP437 has Σ and φ, yet "Σοφία" becomes "Sophia", while a Σ
// standing alone stays. In "Decomposed" the bytes CC 81 are a combining accent that joins the e
// before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransliterationTest,
    testing::Values(TTransliterationCase{"PlainAscii", "Kind of Blue", "Kind of Blue"},
                    TTransliterationCase{"Cp437LettersKept", "Björk Guðmundsdóttir",
                                         "Björk Gudmundsdóttir"},
                    TTransliterationCase{"OnlyTheMissingLetterReplaced", "Dvořák", "Dvorák"},
                    TTransliterationCase{"StrokeAndLigature", "Łódź Œuvre", "Lódz OEuvre"},
                    TTransliterationCase{"Punctuation", "A — B … “C”", "A - B ... \"C\""},
                    TTransliterationCase{"Currency", "5 €", "5 EUR"},
                    TTransliterationCase{"Greek", "Ξένος", "Xenos"},
                    TTransliterationCase{"GreekWordWithCp437Letters", "Σοφία", "Sophia"},
                    TTransliterationCase{"LoneCp437GreekSignKept", "Σ = 3", "Σ = 3"},
                    TTransliterationCase{"Cyrillic", "Москва", "Moskva"},
                    TTransliterationCase{"Decomposed", "Cafe\xCC\x81", "Café"},
                    TTransliterationCase{"Cp437SymbolsKept", "½ ░ ♪", "½ ░ ♪"},
                    TTransliterationCase{"EmojiHasNoForm", "Hi 😀", "Hi ?"},
                    TTransliterationCase{"MalformedByte",
                                         "a\xFF"
                                         "b",
                                         "a?b"}),
    [](const testing::TestParamInfo<TTransliterationCase>& info) { return info.param.name; });

// Typed as keys, the pictures of the control range are no CP437 form: their bytes are keys,
// so they take the plain form of a character CP437 lacks.
TEST(TransliterationPicturesTest, TypedTextReplacesThePicturesOfTheControlRange) {
    using host::TControlPictures;
    EXPECT_EQ(TransliterateToCp437("a → b ☺", TControlPictures::Replaced), "a -> b :)");
    EXPECT_EQ(TransliterateToCp437("a → b ☺", TControlPictures::Kept), "a \x1A b \x01");
    // A tab is a control byte in the input itself, not a picture, so it passes through unchanged.
    EXPECT_EQ(TransliterateToCp437("tab\there", TControlPictures::Replaced), "tab\there");
}

TEST(TransliterationThreadsTest, GivesTheSameFormInEveryThread) {
    // Sized before the threads start, so the captured references stay valid and each thread writes
    // only its own element.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (std::string& result : results) {
        threads.emplace_back([&result] {
            for (int i = 0; i < 50; ++i) {
                result = TransliterateToCp437("Москва — Ξένος");
            }
        });
    }
    // Joining must come before the results are read, and a std::thread destroyed while still
    // joinable ends the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& result : results) {
        EXPECT_EQ(result, "Moskva - Xenos");
    }
}

// Without ICU's libraries only glibc's ASCII forms are found: nothing breaks, and what has no
// such form is "?".
TEST(TransliterationWithoutIcuTest, KeepsCp437AndTakesTheAsciiForms) {
    using host::TransliterateToCp437WithoutIcu;
    // The dash shows which path ran: "--" here, a single "-" with ICU.
    EXPECT_EQ(Cp437ToUtf8(TransliterateToCp437WithoutIcu("Dvořák — 5 €")), "Dvorák -- 5 EUR");
    EXPECT_EQ(Cp437ToUtf8(TransliterateToCp437WithoutIcu("Σ Ξ")), "Σ ?");
    EXPECT_EQ(TransliterateToCp437WithoutIcu("a\xFF"
                                             "b 😀"),
              "a?b ?");
}

TEST(IcuFunctionsTest, AreFoundInIcusLibrariesAndNotInOthers) {
    // Needs ICU's libraries installed on the machine that runs the tests.
    EXPECT_NE(host::IcuFunctions(), nullptr);
    EXPECT_FALSE(host::LoadIcuFunctions("libduvizo-no-such-library.so", "libc.so.6"));
    EXPECT_FALSE(host::LoadIcuFunctions("libc.so.6", "libc.so.6")); // none of the functions
}

} // namespace
