/*
 * Checks that a listing file is replaced as a whole or not at all. The tests put an older file in
 * a test directory, write lines over it, and compare the status, the content and, in some, the
 * directory entries.
 */
#include "output/ListingFile.h"

#include "host/FileTestDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using host::FileStatus;

class ListingFileTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

// The single byte 0x8A comes out as the two UTF-8 bytes of è. An empty list of lines still
// replaces the file, leaving it empty.
TEST_F(ListingFileTest, ReplacesTheFileWithUtf8LinesEachEndedByLf) {
    dir.Write("output.txt", "an older and longer listing\r\n");
    EXPECT_EQ(WriteListingFile(dir / "output.txt", {"Search records - sorted by title (1)", "",
                                                    "Perch\x8A\tThe Owls\tCD\t1 tracks."}),
              FileStatus::Ok);
    EXPECT_EQ(dir.Read("output.txt"),
              "Search records - sorted by title (1)\n\nPerchè\tThe Owls\tCD\t1 tracks.\n");
    EXPECT_EQ(dir.Entries(), "output.txt");

    EXPECT_EQ(WriteListingFile(dir / "output.txt", {}), FileStatus::Ok);
    EXPECT_EQ(dir.Read("output.txt"), "");
}

TEST_F(ListingFileTest, FailedWriteLeavesTheOlderFileAsItWas) {
    dir.Write("output.txt", "old");
    {
        const TFileSizeLimit fullDisk(8);
        EXPECT_EQ(WriteListingFile(dir / "output.txt", {"a line longer than the disk holds"}),
                  FileStatus::WriteFailed);
    }
    EXPECT_EQ(dir.Read("output.txt"), "old");
    EXPECT_EQ(dir.Entries(), "output.txt");
}

TEST_F(ListingFileTest, UnwritableDirectoryLeavesTheOlderFileAsItWas) {
    // Permission bits don't stop root, so the write would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any directory";
    }
    dir.Write("output.txt", "old");
    dir.SetMode(".", 0555);
    EXPECT_EQ(WriteListingFile(dir / "output.txt", {"new"}), FileStatus::CannotCreate);
    // Restored before the last check, so that entries can be removed from the directory again.
    dir.SetMode(".", 0755);
    EXPECT_EQ(dir.Read("output.txt"), "old");
}

} // namespace
