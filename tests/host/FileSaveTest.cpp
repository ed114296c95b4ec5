#include "host/FileSave.h"

#include "host/FileTestDirectory.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using host::FileStatus;

// A file may have the longest name the system allows: its temporary file's name is cut to fit,
// and the temporary files of killed saves of it are still found and removed.
TEST(FileSaveTest, AFileOfTheLongestNameIsSavedAndItsLeftoversRemoved) {
    TFileTestDirectory dir;
    const std::string leaf(NAME_MAX, 'n');
    const std::string leftover = "." + std::string(NAME_MAX - 8, 'n') + ".a1B2c3";
    dir.Write(leftover, "killed");
    EXPECT_EQ(host::SaveFileContents(dir / leaf, "contents"), FileStatus::Ok);
    EXPECT_EQ(dir.Read(leaf), "contents");
    EXPECT_EQ(dir.Entries(), leaf);
}

} // namespace
