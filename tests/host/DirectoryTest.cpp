/*
 * Checks listing a directory, looking up one entry, changing the working directory and splitting a
 * time into local parts, using real files in the fixture's own directory. Failure is expected as
 * an empty or false result. The working directory and TZ belong to the whole process, so the tests
 * that change them put them back.
 */
#include "host/Directory.h"

#include "host/FileTestDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class DirectoryTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

TEST_F(DirectoryTest, ListsFilesAndDirectoriesWithTheirFacts) {
    dir.Write("rock.vud", "12345");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(dir / "sub", dir / "link");
    // Links are judged by their target: the one to sub is listed as a directory, and the broken
    // one is left out, so four entries made give three listed.
    std::filesystem::create_symlink(dir / "missing", dir / "broken");
    std::filesystem::last_write_time(dir / "rock.vud",
                                     std::filesystem::file_time_type::clock::now());

    auto entries = host::ReadDirectory(dir.Path());
    ASSERT_TRUE(entries);
    // A directory is read in no particular order, so the entries are sorted before they are
    // checked by index.
    std::sort(entries->begin(), entries->end(),
              [](const auto& a, const auto& b) { return a.Name < b.Name; });
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].Name, "link");
    EXPECT_TRUE((*entries)[0].IsDirectory);
    EXPECT_EQ((*entries)[1].Name, "rock.vud");
    EXPECT_FALSE((*entries)[1].IsDirectory);
    EXPECT_EQ((*entries)[1].Size, 5u);
    // The file clock of std::filesystem may count from another epoch; this bound, a moment in
    // 2020, holds only for a time converted to seconds since 1970.
    EXPECT_GT((*entries)[1].ModifiedTime, 1600000000);
    EXPECT_EQ((*entries)[2].Name, "sub");
    EXPECT_TRUE((*entries)[2].IsDirectory);

    EXPECT_FALSE(host::ReadDirectory(dir / "nowhere"));
    EXPECT_FALSE(host::ReadDirectory(dir / "rock.vud"));
}

TEST_F(DirectoryTest, EntryInfoAndDirectoryTest) {
    dir.Write("a.txt", "x");
    auto info = host::EntryInfo(dir / "a.txt");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, "a.txt");
    EXPECT_EQ(info->Size, 1u);
    EXPECT_FALSE(host::EntryInfo(dir / "b.txt"));
    EXPECT_TRUE(host::IsDirectory(dir.Path()));
    EXPECT_TRUE(host::IsDirectory(dir.Path() + "/"));
    EXPECT_FALSE(host::IsDirectory(dir / "a.txt"));
    EXPECT_FALSE(host::IsDirectory(""));
}

TEST_F(DirectoryTest, ChangesTheWorkingDirectoryOnlyToARealOne) {
    const std::string before = host::CurrentDirectory();
    std::filesystem::create_directory(dir / "sub");
    dir.Write("file", "");

    EXPECT_FALSE(host::ChangeDirectory(dir / "file"));
    EXPECT_FALSE(host::ChangeDirectory(dir / "nowhere"));
    EXPECT_FALSE(host::ChangeDirectory(""));
    EXPECT_EQ(host::CurrentDirectory(), before);

    ASSERT_TRUE(host::ChangeDirectory(dir / "sub"));
    // The system reports the working directory with symbolic links resolved, so the expected path
    // is made canonical too.
    EXPECT_EQ(host::CurrentDirectory(), std::filesystem::canonical(dir / "sub").string());
    ASSERT_TRUE(host::ChangeDirectory(before));
}

TEST(LocalTimeTest, BreaksAMomentIntoLocalParts) {
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv pointed to; afterwards saved serves
    // only to tell whether TZ was set.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    host::TDateTime t = host::ToLocalTime(1700000000); // 2023-11-14 22:13:20 UTC
    if (saved != nullptr) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    // Checked only after the zone has been restored, so that a failure cannot leave TZ changed.
    EXPECT_EQ(t.Year, 2023);
    EXPECT_EQ(t.Month, 11);
    EXPECT_EQ(t.Day, 14);
    EXPECT_EQ(t.Hour, 22);
    EXPECT_EQ(t.Minute, 13);
    EXPECT_EQ(t.Second, 20);
}

} // namespace
