/*
 * Checks that names are CP437 inside the program and UTF-8 on disk, first through the two
 * conversions alone and then through the host functions that work on real files. The test
 * directory and std::filesystem take names as they stand on disk, while the host functions take
 * and return CP437. Each test therefore acts on one side and looks from the other. The `/` of the
 * test directory only joins bytes, so it serves both spellings. Names that CP437 cannot write must
 * stay hidden and never turn up in an altered form.
 */
#include "host/FileSystemNames.h"

#include "host/Directory.h"
#include "host/FileSave.h"
#include "host/FileNames.h"
#include "host/FileTestDirectory.h"
#include "host/SystemFacts.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// A name as the program keeps it (CP437) and as it stands on disk (UTF-8).
struct TNameCase {
    const char* Cp437;
    const char* OnDisk;
};

// For example, byte 0x8A is U+00E8, which takes two bytes on disk. The bytes 0x01 and 0xFF stand
// for characters too, and a real '?' must come through as itself.
const TNameCase kNames[] = {
    {"ROCK.vud", "ROCK.vud"},
    {"ROCK\x8A.vud", "ROCK\u00E8.vud"},
    {"citt\x85.vud", "citt\u00E0.vud"},
    {"\x99sten \xE1 \xAB.txt", "\u00D6sten \u00DF \u00BD.txt"},
    {"\x01\xB0\xFF", "\u263A\u2591\u00A0"},
    {"why?", "why?"},
};

TEST(FileSystemNamesTest, NamesConvertBothWays) {
    for (const TNameCase& name : kNames) {
        EXPECT_EQ(host::ToSystemName(name.Cp437), name.OnDisk) << name.Cp437;
        EXPECT_EQ(host::FromSystemName(name.OnDisk), name.Cp437) << name.OnDisk;
    }
}

TEST(FileSystemNamesTest, NamesCp437CannotWriteComeBackAsNothing) {
    // Characters it lacks, malformed UTF-8, and controls (CP437 has pictures in their place, so
    // the name would not convert back to the same bytes).
    for (const char* systemName :
         {"\u65E5\u672C.vud", "citt\xE0.vud", "a\tb", "del\x7F", "caf\u00E9\u0301"}) {
        // One bad character refuses the whole name. In the last one U+00E9 could be written, but
        // the combining accent after it could not. In "citt\xE0.vud" the byte 0xE0 opens a
        // three-byte UTF-8 sequence that the '.' breaks off.
        EXPECT_EQ(host::FromSystemName(systemName), std::nullopt) << systemName;
    }
}

class FileSystemEdgeTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

TEST_F(FileSystemEdgeTest, FilesSavedUnderCp437NamesStandOnDiskInUtf8) {
    for (const TNameCase& name : kNames) {
        ASSERT_EQ(host::SaveFileContents(dir / name.Cp437, name.Cp437), host::FileStatus::Ok);
        // The contents are the name itself, so a file reached under another case's name would show
        // here.
        EXPECT_EQ(dir.Read(name.OnDisk), name.Cp437) << name.OnDisk;
        std::string bytes;
        EXPECT_EQ(host::ReadFileContents(dir / name.Cp437, bytes), host::FileStatus::Ok);
        EXPECT_EQ(bytes, name.Cp437);
        EXPECT_EQ(host::FindFile(dir / name.Cp437), dir / name.Cp437);
        EXPECT_EQ(host::EntryInfo(dir / name.Cp437)->Name, name.Cp437);
        // Replaced in place, not beside a second file.
        ASSERT_EQ(host::SaveFileContents(dir / name.Cp437, "again"), host::FileStatus::Ok);
        EXPECT_EQ(dir.Read(name.OnDisk), "again");
    }
    // Each file stands under its own name alone: no temporary or second file stayed.
    const auto files = std::distance(std::filesystem::directory_iterator(dir.Path()),
                                     std::filesystem::directory_iterator());
    // std::ssize is signed, as is the distance it is compared with.
    EXPECT_EQ(files, std::ssize(kNames));
}

TEST_F(FileSystemEdgeTest, FilesMadeOutsideAreListedAndOpenedUnderTheirCp437Names) {
    dir.Write("citt\u00E0.vud", "song");
    std::filesystem::create_directory(dir / "Caf\u00E9");
    auto entries = host::ReadDirectory(dir.Path());
    ASSERT_TRUE(entries);
    // Directories are listed in no fixed order. Sorted by bytes, 'C' (0x43) comes before 'c'
    // (0x63), so the folder is entry 0 and the file entry 1.
    std::sort(entries->begin(), entries->end(),
              [](const auto& a, const auto& b) { return a.Name < b.Name; });
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].Name, "Caf\x82");
    EXPECT_TRUE((*entries)[0].IsDirectory);
    EXPECT_EQ((*entries)[1].Name, "citt\x85.vud");
    EXPECT_EQ((*entries)[1].Size, 4u);

    std::string bytes;
    EXPECT_EQ(host::ReadFileContents(dir / "citt\x85.vud", bytes), host::FileStatus::Ok);
    EXPECT_EQ(bytes, "song");
    EXPECT_TRUE(host::IsDirectory(dir / "Caf\x82"));
    EXPECT_TRUE(host::DiskSpace(dir / "Caf\x82"));
    // Both the folder and the leaf of the new name hold a CP437 letter, so every part of the path
    // has to be converted. Read gives an empty text for a missing file, so finding "song" proves
    // that the move took place.
    EXPECT_TRUE(host::RenameFile(dir / "citt\x85.vud", dir / "Caf\x82/\x85ria.vud"));
    EXPECT_EQ(dir.Read("Caf\u00E9/\u00E0ria.vud"), "song");
}

TEST_F(FileSystemEdgeTest, OnlyAsciiLettersFoldInAccentedNames) {
    dir.Write("rock\u00E8.vud", "");
    dir.Write("caf\u00E9", "");
    EXPECT_EQ(host::FindFile(dir / "ROCK\x8A.VUD"), dir / "rock\x8A.vud");
    EXPECT_EQ(host::FindFile(dir / "Rock\x8A.Vud"), dir / "rock\x8A.vud");
    // \x90 is the capital of \x82, but CP437 letters beyond a..z keep their case.
    EXPECT_FALSE(host::FindFile(dir / "CAF\x90"));
    EXPECT_EQ(host::FindFile(dir / "CAF\x82"), dir / "caf\x82");
    // Saving under another case replaces the file found.
    ASSERT_EQ(host::SaveFileContents(dir / "ROCK\x8A.VUD", "new"), host::FileStatus::Ok);
    EXPECT_EQ(dir.Read("rock\u00E8.vud"), "new");
    // Only one rock file remains, under its old spelling: the save kept the name found on disk and
    // not the one it was given.
    EXPECT_EQ(dir.Entries(), "caf\u00E9 rock\u00E8.vud");
}

TEST_F(FileSystemEdgeTest, NamesCp437CannotWriteAreNeitherListedNorFound) {
    dir.Write("\u65E5\u672C.vud", "");
    dir.Write("tab\there", "");
    dir.Write("kept.vud", "");
    auto entries = host::ReadDirectory(dir.Path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().Name, "kept.vud");
    // Their names with replacement characters name no file.
    EXPECT_FALSE(host::FindFile(dir / "??.vud"));
    EXPECT_FALSE(host::FindFile(dir / "\x01\x02.vud"));
    // In a program name the byte 0x09 stands for CP437's picture, not for the tab control, so it
    // does not lead to the file with a real tab.
    EXPECT_FALSE(host::FindFile(dir / "TAB\x09HERE"));
}

TEST_F(FileSystemEdgeTest, WorkingDirectoryIsToldInCp437OrNotAtAll) {
    const std::string before = host::CurrentDirectory();
    // The system reports the working directory with symbolic links resolved, and the temporary
    // directory may lie behind one.
    const std::string base = std::filesystem::canonical(dir.Path()).string();
    std::filesystem::create_directory(dir / "Caf\u00E9");
    std::filesystem::create_directory(dir / "\u65E5\u672C");

    ASSERT_TRUE(host::ChangeDirectory(dir / "Caf\x82"));
    const std::string inCafe = host::CurrentDirectory();
    // This folder has no CP437 name to hand to ChangeDirectory, so it is entered through the
    // standard library.
    std::filesystem::current_path(dir / "\u65E5\u672C");
    const std::string unwritable = host::CurrentDirectory();
    // Goes back before the results are checked, so that the fixture does not remove the directory
    // the process stands in.
    ASSERT_TRUE(host::ChangeDirectory(before));

    EXPECT_EQ(inCafe, base + "/Caf\x82");
    EXPECT_EQ(unwritable, "");
}

} // namespace
