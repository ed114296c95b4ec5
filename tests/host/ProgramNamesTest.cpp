#include "host/Directory.h"
#include "host/FileContents.h"
#include "host/FileSystemNames.h"
#include "host/FileTestDirectory.h"
#include "host/PathNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

// A path CP437 can write keeps its CP437 form; one it cannot is reached through a handle on its
// directory, from any working directory, and shown transliterated.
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
    EXPECT_EQ(host::ShownName(*name), dir / "yin le" + "/DUVIZO.DOC");

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    std::string bytes;
    EXPECT_EQ(host::ReadFileContents(*name, bytes), host::FileStatus::Ok);
    EXPECT_EQ(bytes, "instructions");
    std::filesystem::current_path(before);

    // A last part CP437 cannot write either: its own bytes through a stand-in, its extension
    // kept, shown transliterated.
    std::ofstream(foreign + "/\u65E5.vud") << "day";
    const std::optional<std::string> leaf = host::ProgramNameOf(foreign + "/\u65E5.vud");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(host::ExtensionOf(*leaf), ".vud");
    EXPECT_EQ(host::SystemPathOf(*leaf), foreign + "/\u65E5.vud");
    EXPECT_EQ(host::ShownName(*leaf), dir / "yin le/ri.vud");
    EXPECT_EQ(host::ReadFileContents(*leaf, bytes), host::FileStatus::Ok);
    EXPECT_EQ(bytes, "day");
}

// The entries of a directory listed for choosing: a name CP437 cannot write gets a stand-in
// that reaches it by its own bytes and keeps its extension, and is shown transliterated; a name
// CP437 writes ("→0→") stays as it is.
TEST(ProgramNamesTest, EveryEntryIsListedAndReachedByItsOwnBytes) {
    TFileTestDirectory dir;
    std::ofstream(dir / "\u30E9\u30A4\u30D6.vud") << "live"; // ライブ.vud
    std::ofstream(dir / "\u2192"
                        "0\u2192")
        << "arrows"; // →0→
    std::ofstream(dir / "plain.vud") << "plain";
    const auto entries = host::ListDirectory(dir.Path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    std::map<std::string, std::string> shown; // what is shown, and what the name reads
    for (const host::DirectoryEntry& entry : *entries) {
        std::string bytes;
        EXPECT_EQ(host::ReadFileContents(dir / entry.Name, bytes), host::FileStatus::Ok);
        shown[entry.Shown] = bytes;
        if (entry.Shown == "raibu.vud") {
            EXPECT_EQ(host::ExtensionOf(entry.Name), ".vud");
        }
    }
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"raibu.vud", "live"},
                                                         {"\x1A"
                                                          "0\x1A",
                                                          "arrows"},
                                                         {"plain.vud", "plain"}}));
    // The names that leave foreign ones out are as they were.
    EXPECT_EQ(host::ReadDirectory(dir.Path())->size(), 2u);
    EXPECT_EQ(host::ProgramLeafOf("\u2192"
                                  "0\u2192"),
              "\x1A"
              "0\x1A");
}

} // namespace
