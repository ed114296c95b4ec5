#include "host/FileContents.h"

#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using host::FileStatus;

class FileContentsTest : public ::testing::Test {
protected:
    mode_t ModeOf(const std::string& leaf) const {
        struct stat info {};
        ::stat((dir / leaf).c_str(), &info);
        return info.st_mode & 07777;
    }

    TFileTestDirectory dir;
};

TEST_F(FileContentsTest, ReadsEveryByteOfTheFile) {
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    dir.Write("big.vud", bytes);
    std::string read;
    EXPECT_EQ(host::ReadFileContents(dir / "big.vud", read), FileStatus::Ok);
    EXPECT_EQ(read, bytes);

    dir.Write("empty.vud", "");
    read = "stale";
    EXPECT_EQ(host::ReadFileContents(dir / "empty.vud", read), FileStatus::Ok);
    EXPECT_EQ(read, "");
}

TEST_F(FileContentsTest, ReadOnlyFileIsReadAndOtherCaseIsFound) {
    dir.Write("rock.vud", "data");
    dir.SetMode("rock.vud", 0444);
    std::string read;
    EXPECT_EQ(host::ReadFileContents(dir / "ROCK.VUD", read), FileStatus::Ok);
    EXPECT_EQ(read, "data");
}

TEST_F(FileContentsTest, MissingFileOrDirectoryCannotBeOpened) {
    std::filesystem::create_directory(dir / "folder");
    std::string read = "stale";
    EXPECT_EQ(host::ReadFileContents(dir / "missing.vud", read), FileStatus::CannotOpen);
    EXPECT_EQ(read, "");
    EXPECT_EQ(host::ReadFileContents(dir / "folder", read), FileStatus::CannotOpen);
}

TEST_F(FileContentsTest, SaveCreatesOrReplacesTheFileAndLeavesNoTemporaryFile) {
    EXPECT_EQ(host::SaveFileContents(dir / "new.vud", "first"), FileStatus::Ok);
    EXPECT_EQ(dir.Read("new.vud"), "first");
    EXPECT_EQ(host::SaveFileContents(dir / "new.vud", std::string("a\0b", 3)), FileStatus::Ok);
    EXPECT_EQ(dir.Read("new.vud"), std::string("a\0b", 3));
    EXPECT_EQ(dir.Entries(), "new.vud");
}

TEST_F(FileContentsTest, SaveReplacesTheFileFoundInOtherCase) {
    dir.Write("artisti.cod", "old");
    EXPECT_EQ(host::SaveFileContents(dir / "ARTISTI.COD", "new"), FileStatus::Ok);
    EXPECT_EQ(dir.Entries(), "artisti.cod");
    EXPECT_EQ(dir.Read("artisti.cod"), "new");
}

TEST_F(FileContentsTest, SaveKeepsPermissionsAndFollowsSymbolicLinks) {
    dir.Write("real.vud", "old");
    dir.SetMode("real.vud", 0640);
    std::filesystem::create_symlink(dir / "real.vud", dir / "link.vud");
    EXPECT_EQ(host::SaveFileContents(dir / "link.vud", "new"), FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.vud"));
    EXPECT_EQ(dir.Read("real.vud"), "new");
    EXPECT_EQ(ModeOf("real.vud"), 0640u);
}

TEST_F(FileContentsTest, ReadOnlyFileIsNotReplaced) {
    dir.Write("locked.vud", "old");
    dir.SetMode("locked.vud", 0444);
    EXPECT_EQ(host::SaveFileContents(dir / "locked.vud", "new"), FileStatus::CannotCreate);
    EXPECT_EQ(dir.Read("locked.vud"), "old");
    EXPECT_EQ(dir.Entries(), "locked.vud");
}

TEST_F(FileContentsTest, OnlyRegularFilesAreReadOrReplaced) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::string read;
    EXPECT_EQ(host::ReadFileContents(dir / "pipe", read), FileStatus::CannotOpen);
    EXPECT_EQ(host::SaveFileContents(dir / "pipe", "x"), FileStatus::CannotCreate);
    EXPECT_EQ(host::ReadFileContents("/dev/zero", read), FileStatus::CannotOpen);
    EXPECT_EQ(dir.Entries(), "pipe");
}

TEST_F(FileContentsTest, SaveIntoMissingDirectoryCannotCreate) {
    EXPECT_EQ(host::SaveFileContents(dir / "missing/new.vud", "x"), FileStatus::CannotCreate);
    EXPECT_EQ(host::SaveFileContents(dir.Path() + "/", "x"), FileStatus::CannotCreate);
}

TEST_F(FileContentsTest, SaveOverADirectoryFailsAndRemovesTheTemporaryFile) {
    std::filesystem::create_directory(dir / "folder");
    dir.Write("folder/inside", "");
    EXPECT_NE(host::SaveFileContents(dir / "folder", "x"), FileStatus::Ok);
    EXPECT_EQ(dir.Entries(), "folder");
}

TEST_F(FileContentsTest, WriteFailureLeavesTheOldFileAndNoTemporaryFile) {
    dir.Write("cat.vud", "old contents");
    FileStatus status = FileStatus::Ok;
    {
        const TFileSizeLimit limit(64);
        status = host::SaveFileContents(dir / "cat.vud", std::string(4096, 'x'));
    }
    EXPECT_EQ(status, FileStatus::WriteFailed);
    EXPECT_EQ(dir.Read("cat.vud"), "old contents");
    EXPECT_EQ(dir.Entries(), "cat.vud");
}

} // namespace
