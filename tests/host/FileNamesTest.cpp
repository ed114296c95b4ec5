#include "host/FileNames.h"

#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class FileNamesTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

TEST_F(FileNamesTest, NameAsGivenComesFirst) {
    dir.Write("ROCK.VUD", "upper");
    dir.Write("rock.vud", "lower");
    EXPECT_EQ(host::FindFile(dir / "rock.vud"), dir / "rock.vud");
    EXPECT_EQ(host::FindFile(dir / "ROCK.VUD"), dir / "ROCK.VUD");
}

TEST_F(FileNamesTest, OtherCaseFindsTheFileInItsDirectory) {
    dir.Write("Rock.vud", "");
    EXPECT_EQ(host::FindFile(dir / "ROCK.VUD"), dir / "Rock.vud");
    EXPECT_EQ(host::FindFile(dir / "rock.VUD"), dir / "Rock.vud");
    EXPECT_TRUE(host::FileExists(dir / "ROCK.vud"));
}

TEST_F(FileNamesTest, OfSeveralMatchesTheFirstInByteOrderIsTaken) {
    dir.Write("rock.vud", "");
    dir.Write("Rock.vud", "");
    EXPECT_EQ(host::FindFile(dir / "ROCK.VUD"), dir / "Rock.vud");
}

TEST_F(FileNamesTest, OnlyAsciiLettersFoldAndTheWholeNameMustMatch) {
    dir.Write("citt\u00E0.vud", "");
    dir.Write("rock.vud.bak", "");
    EXPECT_EQ(host::FindFile(dir / "CITT\x85.VUD"), dir / "citt\x85.vud");
    EXPECT_FALSE(host::FindFile(dir / "ROCK.VUD"));
    EXPECT_FALSE(host::FindFile(dir / "ROCK.VU"));
}

TEST_F(FileNamesTest, DirectoriesAndMissingNamesAreNotFiles) {
    std::filesystem::create_directory(dir / "notes");
    dir.Write("NOTES", "");
    EXPECT_EQ(host::FindFile(dir / "notes"), dir / "NOTES");
    std::filesystem::create_directory(dir / "only.dir");
    EXPECT_FALSE(host::FileExists(dir / "only.dir"));
    EXPECT_FALSE(host::FileExists(dir / "ONLY.DIR"));
    EXPECT_FALSE(host::FileExists(dir / "missing"));
    EXPECT_FALSE(host::FileExists(dir / "missing-dir/file"));
    EXPECT_FALSE(host::FileExists(""));
    EXPECT_FALSE(host::FileExists(dir.Path() + "/"));
}

TEST_F(FileNamesTest, NameWithoutDirectoryIsLookedForInTheWorkingDirectory) {
    dir.Write("ARTISTI.COD", "");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const auto found = host::FindFile("artisti.cod");
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, "ARTISTI.COD");
}

TEST_F(FileNamesTest, RenameWithoutReplacingLeavesAnyExistingNameAlone) {
    dir.Write("ARTISTI.COD", "damaged");
    dir.Write("artisti.bak", "first backup");
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK"),
              host::RenameResult::NameTaken);
    std::filesystem::create_directory(dir / "ARTISTI.BAK.1");
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.1"),
              host::RenameResult::NameTaken);
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.2"),
              host::RenameResult::Renamed);
    EXPECT_EQ(dir.Read("ARTISTI.BAK.2"), "damaged");
    EXPECT_EQ(dir.Read("artisti.bak"), "first backup");
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.3"),
              host::RenameResult::Failed);
    EXPECT_EQ(dir.Entries(), "ARTISTI.BAK.1 ARTISTI.BAK.2 artisti.bak");
}

} // namespace
