/*
 * Checks the functions that take path names apart, join them and match them against wildcard
 * patterns. They are called with text alone, and no files are set up. The joining and matching
 * cases stand in tables that run as parameterized tests, so a new case needs only a new row.
 */
#include "host/PathNames.h"

#include "host/CaseText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct AbsoluteCase {
    const char* Name;
    const char* Base;
    const char* Expected;
    // GoogleTest finds this by argument lookup and uses it to show the case in its messages.
    friend void PrintTo(const AbsoluteCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Name) << " in " << QuotedCaseText(c.Base);
    }
};

class AbsolutePathTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsolutePathTest, JoinsAndTidies) {
    const AbsoluteCase& c = GetParam();
    EXPECT_EQ(host::AbsolutePath(c.Name, c.Base), c.Expected) << c.Name << " in " << c.Base;
}

// "../jazz/./b.vud" in "/music/rock" drops "rock" for the "..", skips the "." and gives
// "/music/jazz/b.vud". More ".." than there are folders stops at the root, and an empty name gives
// the base itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbsolutePathTest,
    ::testing::Values(AbsoluteCase{"rock.vud", "/music", "/music/rock.vud"},
                      AbsoluteCase{"rock.vud", "/music/", "/music/rock.vud"},
                      AbsoluteCase{"/tmp/a", "/music", "/tmp/a"},
                      AbsoluteCase{"../jazz/./b.vud", "/music/rock", "/music/jazz/b.vud"},
                      AbsoluteCase{"../../../..", "/music", "/"},
                      AbsoluteCase{"sub//x", "/", "/sub/x"}, AbsoluteCase{"sub/", "/m", "/m/sub"},
                      AbsoluteCase{"", "/m/", "/m"}, AbsoluteCase{".", "/", "/"}));

// The directory part keeps its slash, so "/music/" and "rock.vud" join back into the full name. A
// dot in a folder's name, or at the start of the leaf, begins no extension.
TEST(PathNamesTest, PartsOfAName) {
    EXPECT_EQ(host::DirectoryPart("/music/rock.vud"), "/music/");
    EXPECT_EQ(host::DirectoryPart("rock.vud"), "");
    EXPECT_EQ(host::LeafPart("/music/rock.vud"), "rock.vud");
    EXPECT_EQ(host::LeafPart("/music/"), "");
    EXPECT_EQ(host::ExtensionOf("/music.d/rock.vud"), ".vud");
    EXPECT_EQ(host::ExtensionOf("/music.d/rock"), "");
    EXPECT_EQ(host::ExtensionOf("archive.tar.gz"), ".gz");
    EXPECT_EQ(host::ExtensionOf(".profile"), "");
    EXPECT_EQ(host::WithTrailingSlash("/music"), "/music/");
    EXPECT_EQ(host::WithTrailingSlash("/music//"), "/music/");
    EXPECT_EQ(host::WithTrailingSlash("/"), "/");
    EXPECT_EQ(host::WithoutBlanks("  rock.vud "), "rock.vud");
    EXPECT_EQ(host::WithoutBlanks("   "), "");
    EXPECT_EQ(host::WithoutBlanks("a b"), "a b");
    EXPECT_TRUE(host::HasWildcards("*.vud"));
    EXPECT_TRUE(host::HasWildcards("rock?.vud"));
    EXPECT_FALSE(host::HasWildcards("rock.vud"));
}

struct MatchCase {
    const char* Name;
    const char* Pattern;
    bool Matches;
    friend void PrintTo(const MatchCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Name) << " ~ " << QuotedCaseText(c.Pattern);
    }
};

class MatchesPatternTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchesPatternTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(host::MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
}

// A closing ".*" also matches a name without a dot, so "readme" fits "*.*". For "abcabd" and
// "*ab?" the star cannot settle for the first "ab", as "cabd" would be left for one '?'; it has to
// take "abc". The bytes 0x85 and 0xA0 are different letters and do not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesPatternTest,
    ::testing::Values(
        MatchCase{"rock.vud", "*.vud", true}, MatchCase{"ROCK.VUD", "*.vud", true},
        MatchCase{"Rock.Vud", "*.VUD", true}, MatchCase{"rock.vudx", "*.vud", false},
        MatchCase{"rock.vud.bak", "*.vud", false}, MatchCase{"a.vud.vud", "*.vud", true},
        MatchCase{"rock1.vud", "rock?.vud", true}, MatchCase{"rock.vud", "rock?.vud", false},
        MatchCase{"readme", "*.*", true}, MatchCase{"readme", "read*.*", true},
        MatchCase{"readme", "*.txt", false}, MatchCase{"", "*", true}, MatchCase{"x", "", false},
        MatchCase{"abcabd", "*ab?", true}, MatchCase{"citt\x85.txt", "CITT\x85.*", true},
        MatchCase{"citt\x85.txt", "CITT\xA0.*", false}));

} // namespace
