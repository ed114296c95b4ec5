#include "host/FileTestDirectory.h"
#include "host/TTextFileLines.h"
#include "host/TextFileLinesOf.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using host::kMaxTextFileBytes;
using host::kMaxTextFileLines;
using host::TTextFileLines;
using TEnd = TTextFileLines::TEnd;

std::string Repeat(const std::string& text, size_t times) {
    std::string repeated;
    repeated.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// The memory the store may take at most: every byte it may read and a start for every line.
constexpr size_t kMostHeld = kMaxTextFileBytes + kMaxTextFileLines * sizeof(uint32_t);

// Wherever the file's bytes are cut into the pieces they are read in (between CR and LF, inside
// a UTF-8 character, before the end mark), the lines are the same.
TEST(TextFileLinesStoreTest, LinesDoNotDependOnWhereTheReadsEnd) {
    for (const std::string& contents :
         {std::string("a\r\n\nb\rc\n\r\nd"), std::string("one\r\ntwo\r"),
          std::string("caf\xC3\xA9\t\xE2\x99\xAA\r\n\xEF\xBB\xBFx"),
          std::string("\xEF\xBB\xBFok\n\x1Amore"), std::string("caf\x82\r\n\xC3\xA9")}) {
        const std::vector<std::string> whole = LinesOf(Held(contents));
        for (size_t cut = 0; cut <= contents.size(); ++cut) {
            TTextFileLines lines;
            lines.Append(contents.substr(0, cut));
            lines.Append(contents.substr(cut));
            lines.Finish();
            EXPECT_EQ(LinesOf(lines), whole) << "cut after " << cut << " of " << contents;
            EXPECT_EQ(lines.End(), TEnd::Whole);
        }
    }
}

struct TLimitCase {
    const char* Name;
    std::string Contents;
    TEnd End;
    size_t Lines;
    std::string LastLine;
    friend void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.Name; }
};

class TextFileLimitTest : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(TextFileLimitTest, HeldAsFarAsTheLimitsAllow) {
    const TTextFileLines lines = Held(GetParam().Contents);
    EXPECT_EQ(lines.End(), GetParam().End);
    ASSERT_EQ(lines.size(), GetParam().Lines);
    EXPECT_EQ(lines.Line(lines.size() - 1), GetParam().LastLine);
    EXPECT_LE(lines.HeldBytes(), kMostHeld);
}

const std::string kAllBytes(kMaxTextFileBytes, 'b');

INSTANTIATE_TEST_SUITE_P(
    Limits, TextFileLimitTest,
    ::testing::Values(
        TLimitCase{"AllTheLines", Repeat("x\r\n", kMaxTextFileLines), TEnd::Whole,
                   kMaxTextFileLines, "x"},
        TLimitCase{"OneLineMore", Repeat("x\n", kMaxTextFileLines) + "y", TEnd::LineLimit,
                   kMaxTextFileLines, "x"},
        TLimitCase{"AnEmptyLineMore", Repeat("\r", kMaxTextFileLines + 1), TEnd::LineLimit,
                   kMaxTextFileLines, ""},
        // The LF of the last line's CR LF, and the end mark, start no line.
        TLimitCase{"LastLineEndedByCrLf", Repeat("\r", kMaxTextFileLines) + "\n", TEnd::Whole,
                   kMaxTextFileLines, ""},
        TLimitCase{"EndMarkAfterTheLastLine", Repeat("x\n", kMaxTextFileLines) + "\x1A" + "y",
                   TEnd::Whole, kMaxTextFileLines, "x"},
        TLimitCase{"AllTheBytes", kAllBytes, TEnd::Whole, 1, std::string(255, 'b')},
        TLimitCase{"OneByteMore", kAllBytes + "\n", TEnd::ByteLimit, 1, std::string(255, 'b')},
        TLimitCase{"EndMarkAfterTheBytes", kAllBytes + "\x1A", TEnd::Whole, 1,
                   std::string(255, 'b')},
        TLimitCase{"LongLinesUpToTheBytes",
                   Repeat(std::string(2047, 'c') + "\n", kMaxTextFileBytes / 2048 + 1),
                   TEnd::ByteLimit, kMaxTextFileBytes / 2048, std::string(255, 'c')},
        // The cut falls inside a character: the file is still UTF-8, the cut character left
        // out (its line with it).
        TLimitCase{"CharacterCutByTheLimit",
                   "\xC3\xA9\n" + std::string(kMaxTextFileBytes - 5, 'e') + "\n\xE2\x99\xAA",
                   TEnd::ByteLimit, 2, std::string(255, 'e')}),
    [](const ::testing::TestParamInfo<TLimitCase>& info) { return info.param.Name; });

TEST(TextFileLinesStoreTest, CharacterCutByTheLimitKeepsTheFileUtf8) {
    const TTextFileLines lines =
        Held("\xC3\xA9\n" + std::string(kMaxTextFileBytes - 5, 'e') + "\n\xE2\x99\xAA");
    EXPECT_EQ(lines.Line(0), "\x82");
}

// Many short lines cost a few bytes each, not a string each.
TEST(TextFileLinesStoreTest, ShortLinesTakeAFewBytesEach) {
    const TTextFileLines lines = Held(std::string(4 * kMaxTextFileLines, '\n'));
    EXPECT_EQ(lines.size(), kMaxTextFileLines);
    EXPECT_EQ(lines.End(), TEnd::LineLimit);
    EXPECT_LE(lines.HeldBytes(), 8 * kMaxTextFileLines);
}

class TextFileStoreReadTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

// A file of 64 GiB that takes no room on the disk: its first 16 MB are read, not the rest.
TEST_F(TextFileStoreReadTest, HugeSparseFileIsReadOnlyAsFarAsTheLimit) {
    dir.Write("huge.txt", "");
    std::filesystem::resize_file(dir / "huge.txt", uint64_t{64} << 30);
    const std::optional<TTextFileLines> lines = host::ReadTextFile(dir / "HUGE.TXT");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->End(), TEnd::ByteLimit);
    ASSERT_EQ(lines->size(), 1U);
    EXPECT_EQ(lines->Line(0), std::string(255, '\0'));
    EXPECT_LE(lines->HeldBytes(), kMostHeld);
}

// Asked between the pieces, an answer of no stops the reading after the piece read.
TEST_F(TextFileStoreReadTest, ReadingStopsWhenItMayNotGoOn) {
    dir.Write("long.txt", Repeat(std::string(99, 'l') + "\n", 10000)); // 1,000,000 bytes
    int asked = 0;
    const std::optional<TTextFileLines> lines =
        host::ReadTextFile(dir / "long.txt", [&asked] { return ++asked < 2; });
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(lines->End(), TEnd::Stopped);
    EXPECT_GT(lines->size(), 0U);
    EXPECT_LT(lines->size(), 10000U);
    EXPECT_EQ(lines->Line(0), std::string(99, 'l'));

    const std::optional<TTextFileLines> all =
        host::ReadTextFile(dir / "long.txt", [] { return true; });
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->End(), TEnd::Whole);
    EXPECT_EQ(all->size(), 10000U);
}

TEST_F(TextFileStoreReadTest, WhatIsNoRegularFileCannotBeRead) {
    EXPECT_FALSE(host::ReadTextFile(dir / "missing.txt").has_value());
    EXPECT_FALSE(host::ReadTextFile(dir.Path()).has_value());
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(host::ReadTextFile(dir / "pipe").has_value());
}

} // namespace
