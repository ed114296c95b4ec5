// The program loads ICU and the tag library only when a run needs them: the real program, its
// libraries as the dynamic linker reports them (LD_DEBUG=files names every library it loads,
// at start or later by dlopen).
#include "host/FileTestDirectory.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// What the command printed (standard error joined to standard output) and its status.
std::pair<std::string, int> RunShell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pipe == nullptr ? -1 : ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string BinDir() {
    return std::getenv("DUVIZO_BIN_DIR");
}

bool Mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A catalogue of one record imported from a FLAC file whose title CP437 cannot write.
class LoadedLibraries : public testing::Test {
protected:
    void SetUp() override {
        const std::string make = "cd '" + dir.Path() + "' && mkdir music && " +
                                 "sox -n -r 8000 -b 16 -e signed -c 1 t.wav synth 1 sine 440 && " +
                                 "flac -s t.wav -o music/01.flac && metaflac --set-tag=ALBUM=Set " +
                                 "--set-tag=ARTIST=Band --set-tag=TITLE=Ξένος music/01.flac";
        ASSERT_EQ(std::system(make.c_str()), 0);
        const auto [imported, status] = RunShell(In(BinDir()) + "--import SET music");
        ASSERT_EQ(status, 0) << imported;
    }

    // The start of a command that runs the program in `bin` in the test's directory.
    std::string In(const std::string& bin) const {
        return "cd '" + dir.Path() + "' && '" + bin + "/duvizo' ";
    }
    std::string Traced() const {
        return "cd '" + dir.Path() + "' && LD_DEBUG=files '" + BinDir() + "/duvizo' ";
    }

    const TFileTestDirectory dir;
};

TEST(ProgramLibraries, NeedNeitherIcuNorTheTagLibrary) {
    const auto [needed, status] = RunShell("readelf -d '" + BinDir() + "/duvizo'");
    ASSERT_EQ(status, 0) << needed;
    EXPECT_TRUE(Mentions(needed, "(NEEDED)")) << needed;
    for (const char* library : {"libicu", "libtag", "libz"}) {
        EXPECT_FALSE(Mentions(needed, library)) << library << " in\n" << needed;
    }
}

TEST_F(LoadedLibraries, AListingOfPlainTextLoadsNeither) {
    const auto [listed, status] = RunShell(Traced() + "--list --tracks --title=XEN SET");
    EXPECT_EQ(status, 0) << listed;
    EXPECT_TRUE(Mentions(listed, "Xenos - Band")) << listed;
    for (const char* library : {"libicu", "libtag", "libduvizo_tags"}) {
        EXPECT_FALSE(Mentions(listed, library)) << library << " in\n" << listed;
    }
}

TEST_F(LoadedLibraries, ATitleToTransliterateLoadsIcu) {
    const auto [listed, status] = RunShell(Traced() + "--list --tracks --title=Ξένος SET");
    EXPECT_EQ(status, 0) << listed;
    EXPECT_TRUE(Mentions(listed, "Xenos - Band")) << listed;
    EXPECT_TRUE(Mentions(listed, "libicuuc.so")) << listed;
    EXPECT_FALSE(Mentions(listed, "libtag")) << listed;
}

// An installed tree: the program in PREFIX/bin, the tag reader in PREFIX/lib/duvizo.
TEST_F(LoadedLibraries, ImportFindsTheTagReaderOfAnInstalledTree) {
    const std::string tree = dir / "tree";
    ASSERT_EQ(std::system(("mkdir -p '" + tree + "/bin' '" + tree + "/lib/duvizo' && cp '" +
                           BinDir() + "/duvizo' '" + tree + "/bin/' && cp '" + BinDir() +
                           "/libduvizo_tags.so' '" + tree + "/lib/duvizo/'")
                              .c_str()),
              0);
    const auto [imported, status] = RunShell(In(tree + "/bin") + "--import OTHER music");
    EXPECT_EQ(status, 0) << imported;
    EXPECT_TRUE(Mentions(imported, "added 1 record (1 track) from 1 file")) << imported;
}

TEST_F(LoadedLibraries, ImportWithATagReaderThatCannotBeLoadedSaysSo) {
    const std::string tree = dir / "tree";
    ASSERT_EQ(std::system(("mkdir -p '" + tree + "/bin' '" + tree + "/lib/duvizo' && cp '" +
                           BinDir() + "/duvizo' '" + tree + "/bin/' && echo no > '" + tree +
                           "/lib/duvizo/libduvizo_tags.so'")
                              .c_str()),
              0);
    const auto [imported, status] = RunShell(In(tree + "/bin") + "--import OTHER music");
    EXPECT_EQ(status, 2) << imported;
    EXPECT_TRUE(imported.starts_with("duvizo: the tags of audio files cannot be read: "))
        << imported;
    EXPECT_EQ(std::count(imported.begin(), imported.end(), '\n'), 1) << imported;
    EXPECT_FALSE(std::filesystem::exists(dir / "OTHER.vud"));
}

} // namespace
