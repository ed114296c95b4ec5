/*
 * Turns sample contents into lines and compares the whole result, so a missing, extra or misplaced
 * line fails. The table cases work on strings through Held and LinesOf. The fixture tests write to
 * a directory of their own and go through ReadLines, whose result can also be no list at all.
 */
#include "host/FileTestDirectory.h"
#include "host/TextFileLinesOf.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct TLinesCase {
    const char* Name;
    std::string Contents;
    Lines Expected;
    // GoogleTest finds this through the argument's type and prints the case name instead of raw
    // control bytes.
    friend void PrintTo(const TLinesCase& c, std::ostream* os) { *os << c.Name; }
};

class TextFileLinesTest : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(TextFileLinesTest, ContentsReadAsLines) {
    EXPECT_EQ(LinesOf(Held(GetParam().Contents)), GetParam().Expected);
}

const std::string k300(300, 'x');

// A std::string can repeat only a single char by itself, and an accented letter takes two bytes in
// UTF-8. Zero times gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Tabs fill up to the next multiple of eight columns: six spaces after "ab", a full eight after
// eight characters. The cut at 255 comes after that: 250 letters and a tab reach 256, so five of
// the six spaces stay.
INSTANTIATE_TEST_SUITE_P(
    Contents, TextFileLinesTest,
    ::testing::Values(
        TLinesCase{"Empty", "", {}}, TLinesCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        TLinesCase{"CrAlone", "one\rtwo", {"one", "two"}},
        TLinesCase{"LfAlone", "one\ntwo\n", {"one", "two"}},
        TLinesCase{"Mixed", "a\r\n\nb\rc\n\r\nd", {"a", "", "b", "c", "", "d"}},
        TLinesCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        TLinesCase{"EndOfFileMark",
                   "a\r\nb\x1A"
                   "c\r\nd\r\n",
                   {"a", "b"}},
        TLinesCase{
            "Tabs", "\tx\nab\tc\n12345678\ty", {"        x", "ab      c", "12345678        y"}},
        TLinesCase{"LongLineCut", k300 + "\r\nnext", {std::string(255, 'x'), "next"}},
        TLinesCase{
            "CutAfterTabs", std::string(250, 'a') + "\tb", {std::string(250, 'a') + "     "}},
        // é, then the euro sign, which CP437 lacks; the note is the CR's picture, not a line end.
        TLinesCase{"Utf8",
                   "caf\xC3\xA9 \xE2\x82\xAC\n\xE2\x99\xAA\t\xE2\x99\xAA",
                   {"caf\x82 ?", "\x0D       \x0D"}},
        TLinesCase{"Utf8ByteOrderMarkDropped", "\xEF\xBB\xBFok", {"ok"}},
        // 300 characters in 500 bytes: cut after 255 characters.
        TLinesCase{"Utf8CutCountsCharacters",
                   std::string(100, 'a') + Repeat("\xC3\xA9", 200),
                   {std::string(100, 'a') + std::string(155, '\x82')}},
        // One byte that is not UTF-8 makes the whole file CP437.
        TLinesCase{"Cp437", "caf\x82\n\xC3\xA9", {"caf\x82", "\xC3\xA9"}}),
    [](const ::testing::TestParamInfo<TLinesCase>& info) { return info.param.Name; });

class TextFileReadTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

TEST_F(TextFileReadTest, FileFoundInAnyLetterCase) {
    dir.Write("notes.txt", "first\r\nsecond\r\n");
    // The parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(ReadLines(dir / "NOTES.TXT"), (Lines{"first", "second"}));
}

TEST_F(TextFileReadTest, MissingFileOrDirectoryCannotBeRead) {
    // No value differs from the empty list that an empty file gives.
    EXPECT_EQ(ReadLines(dir / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadLines(dir.Path()), std::nullopt);
}

} // namespace
