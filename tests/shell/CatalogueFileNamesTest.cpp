/*
 * Checks the two helpers that build file names for catalogues: one makes a typed name fit to be a
 * plain file name, the other puts a new base name into an existing path.
 */
#include "shell/CatalogueFileNames.h"

#include "host/CaseText.h"

#include <gtest/gtest.h>

namespace {

struct TBaseNameCase {
    const char* Name;
    const char* Base;
    friend void PrintTo(const TBaseNameCase& c, std::ostream* os) { *os << QuotedCaseText(c.Name); }
};

class CatalogueFileBaseNameTest : public ::testing::TestWithParam<TBaseNameCase> {};

TEST_P(CatalogueFileBaseNameTest, KeepsTheFileInItsDirectoryAndVisible) {
    EXPECT_EQ(CatalogueFileBaseName(GetParam().Name), GetParam().Base);
}

// In "../zz" the leading dot and the slash each become '_', while the second dot stays, which
// gives "_._zz".
INSTANTIATE_TEST_SUITE_P(Names, CatalogueFileBaseNameTest,
                         ::testing::Values(TBaseNameCase{"JAZZ", "JAZZ"},
                                           TBaseNameCase{"../zz", "_._zz"},
                                           TBaseNameCase{"/tmp/x", "_tmp_x"},
                                           TBaseNameCase{".hidden", "_hidden"},
                                           TBaseNameCase{"a.b/c.d", "a.b_c.d"},
                                           TBaseNameCase{"..", "_."}, TBaseNameCase{"", ""}));

TEST(WithBaseNameTest, ReplacesOnlyTheBaseName) {
    EXPECT_EQ(WithBaseName("/music/ROCK.vud", "JAZZ"), "/music/JAZZ.vud");
    EXPECT_EQ(WithBaseName("ROCK.VUD", "JAZZ"), "JAZZ.VUD");
    // The dot belongs to the directory, so it must not be taken for the start of an extension.
    EXPECT_EQ(WithBaseName("music.d/ROCK", "JAZZ"), "music.d/JAZZ");
}

} // namespace
