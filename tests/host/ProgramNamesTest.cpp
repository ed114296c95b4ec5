#include "host/Directory.h"
#include "host/FileContents.h"
#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A path CP437 can write keeps its CP437 form; one it cannot is reached through a handle on its
// directory, from any working directory, and shown with a stand-in for what CP437 lacks.
TEST(ProgramNamesTest, APathCp437CannotWriteIsReachedByItsOwnBytes) {
    TFileTestDirectory dir;
    EXPECT_EQ(host::ProgramNameOf(dir / "citt\u00E0.vud"), dir / "citt\x85.vud");

    const std::string foreign = dir / "\u97F3\u697D";
    std::filesystem::create_directory(foreign);
    std::ofstream(foreign + "/DUVIZO.DOC") << "instructions";
    const std::optional<std::string> name = host::ProgramNameOf(foreign + "/DUVIZO.DOC");
    ASSERT_TRUE(name);
    EXPECT_EQ(host::ProgramNameOf(foreign + "/OTHER.DOC"),
              host::ProgramNameOf(foreign).value_or("") + "/OTHER.DOC");
    EXPECT_EQ(host::SystemPathOf(*name), foreign + "/DUVIZO.DOC");
    EXPECT_EQ(host::ShownName(*name), dir / "??" + "/DUVIZO.DOC");

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    std::string bytes;
    EXPECT_EQ(host::ReadFileContents(*name, bytes), host::FileStatus::Ok);
    EXPECT_EQ(bytes, "instructions");
    std::filesystem::current_path(before);

    EXPECT_EQ(host::ProgramNameOf(foreign + "/\u65E5.vud"), std::nullopt);
}

} // namespace
