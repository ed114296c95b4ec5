/*
 * Checks file lookup that disregards letter case, using real files in a directory made fresh for
 * each test. The first fixture varies the case of the last part of a name, and also covers renames
 * that must not replace anything. The second builds a small tree and makes it the working
 * directory, so that relative names are matched part by part. Expected results are the names as
 * they stand on disk, not as asked for. Names differing only in case stand side by side here, so
 * the tests need a file system that tells them apart.
 */
#include "host/FileNames.h"

#include "host/FileTestDirectory.h"
#include "host/TextFileLinesOf.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

// The result joins the directory as given with the leaf's spelling on disk, so a caller can open
// what it gets back.
TEST_F(FileNamesTest, OtherCaseFindsTheFileInItsDirectory) {
    dir.Write("Rock.vud", "");
    EXPECT_EQ(host::FindFile(dir / "ROCK.VUD"), dir / "Rock.vud");
    EXPECT_EQ(host::FindFile(dir / "rock.VUD"), dir / "Rock.vud");
    EXPECT_TRUE(host::FileExists(dir / "ROCK.vud"));
}

// 'R' (0x52) sorts before 'r' (0x72), so Rock.vud is taken although rock.vud was written first.
// The choice must not hang on the order in which the directory lists its entries.
TEST_F(FileNamesTest, OfSeveralMatchesTheFirstInByteOrderIsTaken) {
    dir.Write("rock.vud", "");
    dir.Write("Rock.vud", "");
    EXPECT_EQ(host::FindFile(dir / "ROCK.VUD"), dir / "Rock.vud");
}

TEST_F(FileNamesTest, OnlyAsciiLettersFoldAndTheWholeNameMustMatch) {
    // Write uses the standard library and takes the name as UTF-8, while the host functions take
    // CP437, where 0x85 is the same letter as U+00E0.
    dir.Write("citt\u00E0.vud", "");
    dir.Write("rock.vud.bak", "");
    EXPECT_EQ(host::FindFile(dir / "CITT\x85.VUD"), dir / "citt\x85.vud");
    EXPECT_FALSE(host::FindFile(dir / "ROCK.VUD"));
    EXPECT_FALSE(host::FindFile(dir / "ROCK.VU"));
}

TEST_F(FileNamesTest, DirectoriesAndMissingNamesAreNotFiles) {
    std::filesystem::create_directory(dir / "notes");
    dir.Write("NOTES", "");
    // The exact name belongs to a directory, so it is passed over and the file whose name differs
    // in case is found instead.
    EXPECT_EQ(host::FindFile(dir / "notes"), dir / "NOTES");
    std::filesystem::create_directory(dir / "only.dir");
    EXPECT_FALSE(host::FileExists(dir / "only.dir"));
    EXPECT_FALSE(host::FileExists(dir / "ONLY.DIR"));
    EXPECT_FALSE(host::FileExists(dir / "missing"));
    EXPECT_FALSE(host::FileExists(dir / "missing-dir/file"));
    EXPECT_FALSE(host::FileExists(""));
    // With nothing after the slash, the name stands for the directory itself.
    EXPECT_FALSE(host::FileExists(dir.Path() + "/"));
}

TEST_F(FileNamesTest, NameWithoutDirectoryIsLookedForInTheWorkingDirectory) {
    dir.Write("ARTISTI.COD", "");
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before the fixture
    // removes the directory. The name found carries no "./" in front.
    std::filesystem::current_path(dir.Path());
    const auto found = host::FindFile("artisti.cod");
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, "ARTISTI.COD");
}

TEST_F(FileNamesTest, RenameWithoutReplacingLeavesAnyExistingNameAlone) {
    dir.Write("ARTISTI.COD", "damaged");
    dir.Write("artisti.bak", "first backup");
    // No entry has exactly this name, but artisti.bak differs from it only in case, and that is
    // enough to count as taken.
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK"),
              host::RenameResult::NameTaken);
    std::filesystem::create_directory(dir / "ARTISTI.BAK.1");
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.1"),
              host::RenameResult::NameTaken);
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.2"),
              host::RenameResult::Renamed);
    EXPECT_EQ(dir.Read("ARTISTI.BAK.2"), "damaged");
    EXPECT_EQ(dir.Read("artisti.bak"), "first backup");
    // The source went away with the rename to ARTISTI.BAK.2, so this fails for want of a file and
    // not because the new name is taken.
    EXPECT_EQ(host::RenameWithoutReplacing(dir / "ARTISTI.COD", dir / "ARTISTI.BAK.3"),
              host::RenameResult::Failed);
    EXPECT_EQ(dir.Entries(), "ARTISTI.BAK.1 ARTISTI.BAK.2 artisti.bak");
}

// Every part of a path is matched without regard to case, as a notes file named with a folder
// is held upper-cased ("LINER/BLUE NOTES.TXT").
class FileInAnyCaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"Liner", "notes", "Twin", "TWIN", "Pair"}) {
            std::filesystem::create_directory(dir / folder);
        }
        dir.Write("Liner/Blue Notes.txt", "blue");
        dir.Write("notes/bluetrain.txt", "train");
        dir.Write("Twin/a.txt", "mixed");
        dir.Write("TWIN/a.txt", "upper");
        dir.Write("Pair/Song.txt", "");
        dir.Write("Pair/song.TXT", "");
        before = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    // Runs before the members are destroyed, so the process has left the directory by the time
    // `dir` removes it.
    void TearDown() override { std::filesystem::current_path(before); }

    // Of the entries `names` of `folder` (empty: the test directory), the one the directory
    // lists first, as the system lists it.
    std::string FirstListed(const std::string& folder, const std::vector<std::string>& names) {
        // The listing order is up to the file system, so the expected name is worked out at run
        // time. This relies on an unchanged directory being listed in the same order again.
        for (const auto& entry : std::filesystem::directory_iterator(dir / folder)) {
            const std::string name = entry.path().filename().string();
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                return folder.empty() ? name : folder + "/" + name;
            }
        }
        return {};
    }

    TFileTestDirectory dir;
    std::filesystem::path before;
};

TEST_F(FileInAnyCaseTest, EveryPartIsFoundWhateverItsCase) {
    // Either "Twin/a.txt" or "TWIN/a.txt". Both folders hold a.txt, so whichever is listed first
    // leads to a file.
    const std::string firstTwin = FirstListed("", {"Twin", "TWIN"}) + "/a.txt";
    struct Case {
        std::string Name;
        std::optional<std::string> Found; // relative to the test directory
    };
    // A leading "./" is kept in the result, while a doubled slash comes back as one.
    const std::vector<Case> cases = {
        {"LINER/BLUE NOTES.TXT", "Liner/Blue Notes.txt"},
        {"liner/blue notes.txt", "Liner/Blue Notes.txt"},
        {"Liner/Blue Notes.txt", "Liner/Blue Notes.txt"},
        {"./LINER//BLUE NOTES.TXT", "./Liner/Blue Notes.txt"},
        {"TWIN/A.TXT", "TWIN/a.txt"}, // the exact folder wins
        {"Twin/A.TXT", "Twin/a.txt"}, // the exact folder wins
        {"twin/A.TXT", firstTwin},    // else the first the directory lists
        {"PAIR/SONG.TXT", FirstListed("Pair", {"Song.txt", "song.TXT"})},
        {"Pair/song.TXT", "Pair/song.TXT"}, // the exact file wins
        {"LINER/MISSING.TXT", std::nullopt},
        {"LINER", std::nullopt}, // a directory is no file
        {"LINER/BLUE NOTES.TXT/X", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(host::FindFileInAnyCase(c.Name), c.Found);
    }
    // An absolute name, part by part from the root.
    EXPECT_EQ(host::FindFileInAnyCase(dir / "NOTES/BLUETRAIN.TXT"), dir / "notes/bluetrain.txt");
}

TEST_F(FileInAnyCaseTest, ANotesFileNamedWithAFolderIsRead) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ReadLines("LINER/BLUE NOTES.TXT"), Lines{"blue"});
    EXPECT_EQ(ReadLines(dir / "NOTES/BLUETRAIN.TXT"), Lines{"train"});
}

} // namespace
