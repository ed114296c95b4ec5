/*
 * Holds what is reported about the running system against ranges or the standard library's
 * answers, as the true values differ between machines. The tests don't depend on each other, but
 * the working directory belongs to the whole process, so the test that changes it has to change it
 * back.
 */
#include "host/SystemFacts.h"

#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(SystemFactsTest, NameAndShortVersion) {
    const host::TSystemName system = host::SystemName();
    EXPECT_FALSE(system.Name.empty());
    EXPECT_FALSE(system.Release.empty());
    // Linux releases start with numbers: their major and minor numbers are kept.
    EXPECT_THAT(host::SystemVersionText(),
                ::testing::MatchesRegex(system.Name + " [0-9]+(\\.[0-9]+)?"));
    // What follows the name and one space must begin the full release: "Linux 6.8" gives "6.8",
    // which begins "6.8.0-45".
    EXPECT_TRUE(
        system.Release.starts_with(host::SystemVersionText().substr(system.Name.size() + 1)));
}

TEST(SystemFactsTest, MemoryAndDiskSpace) {
    EXPECT_GT(host::AvailableMemory(), 0u);

    const TFileTestDirectory dir;
    const std::optional<host::TDiskSpace> space = host::DiskSpace(dir.Path());
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->Total, 0u);
    EXPECT_LE(space->Free, space->Total);
    const std::filesystem::space_info reference = std::filesystem::space(dir.Path());
    // Only the total is compared exactly, as the free space may change between the two calls.
    EXPECT_EQ(space->Total, reference.capacity);

    EXPECT_EQ(host::DiskSpace(dir / "missing"), std::nullopt);
}

TEST(SystemFactsTest, CurrentDirectoryFollowsChdir) {
    const std::string before = host::CurrentDirectory();
    ASSERT_FALSE(before.empty());
    const TFileTestDirectory dir;
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    const std::string inside = host::CurrentDirectory();
    // Back before the checks, so that the test directory is no longer the current one when they
    // run.
    ASSERT_EQ(::chdir(before.c_str()), 0);
    EXPECT_EQ(inside, std::filesystem::canonical(dir.Path()).string());
    EXPECT_EQ(host::CurrentDirectory(), before);
}

TEST(SystemFactsTest, DateAndTimeAsPeopleWriteThem) {
    const host::TDateTime now = host::LocalDateTime();
    EXPECT_GE(now.Year, 2024);
    EXPECT_GE(now.Month, 1);
    EXPECT_LE(now.Month, 12);
    EXPECT_GE(now.Day, 1);
    EXPECT_LE(now.Day, 31);
    EXPECT_LE(now.Hour, 23);
    EXPECT_LE(now.Minute, 59);
}

} // namespace
