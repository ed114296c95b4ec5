// The real program in directories that are hard to name: one deeper than any text the program
// keeps, where a listing goes to the file offered and nowhere else, and one whose name CP437
// cannot write, where the file dialog lists and loads, and from which the instructions beside
// the program are found.
#include "ProgramInTerminal.h"
#include "shell/JazzCatalogue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PathsInTerminal : public ProgramInTerminal {
protected:
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void StartIn(const std::string& directory, const std::vector<std::string>& arguments,
                 const std::string& program = TmuxSession::Program("duvizo")) {
        TmuxSession::TOptions options;
        options.Directory = directory;
        std::vector<std::string> command{program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        session = std::make_unique<TmuxSession>(command, options);
    }
};

TEST_F(PathsInTerminal, ListingInADeepDirectoryGoesToTheOfferedFile) {
    std::string deep = root;
    for (char folder = 'a'; folder < 'f'; ++folder) {
        deep += "/" + std::string(60, folder);
    }
    std::filesystem::create_directories(deep);
    WriteFile(deep + "/JAZZ.vud", JazzCatalogueBytes());
    // The defaults with OutputMode 2: results go to a text file.
    WriteFile(deep + "/duvizo.cfg",
              std::string("\x01\x00\x00\x01\x00\x02\x01\x00\x00\x03 - \0\0\0\0\0", 18));
    const std::string cut = (deep + "/output.txt").substr(0, 255);
    WriteFile(cut, "an unrelated file");

    StartIn(deep, {"JAZZ"});
    WaitFor("1 records, 2 tracks");
    Keys({"Enter"});
    Keys({"M-s"});
    WaitFor("All records");
    Keys({"a"});
    WaitFor("Save on text file");
    WaitFor("output.txt");
    Keys({"Enter"});
    ASSERT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return ReadFile(deep + "/output.txt").starts_with("Search records - sorted by title (1)");
    })) << session->ScreenText();
    EXPECT_EQ(ReadFile(cut), "an unrelated file");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(PathsInTerminal, DirectoryCp437CannotNameIsListedAndItsCatalogueLoads) {
    const std::string foreign = root + "/\u97F3\u697D"; // 音楽
    std::filesystem::create_directory(foreign);
    WriteFile(foreign + "/JAZZ.vud", JazzCatalogueBytes());

    StartIn(foreign, {":"});
    WaitFor("Collection");
    Keys({"F3"});
    WaitFor("JAZZ.vud");
    WaitFor("/yin le/*.vud"); // the directory's name transliterated
    Keys({"C-y"});
    Text("JAZZ");
    Keys({"Enter"});
    WaitFor("1 records, 2 tracks");
    Keys({"Enter"});
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(PathsInTerminal, InstructionsBesideAProgramInADirectoryCp437CannotName) {
    const std::string foreign = root + "/\u97F3\u697D";
    std::filesystem::create_directory(foreign);
    const std::string program = TmuxSession::Program("duvizo");
    std::filesystem::copy_file(program, foreign + "/duvizo");
    std::filesystem::copy_file(std::filesystem::path(program).parent_path() / "DUVIZO.DOC",
                               foreign + "/DUVIZO.DOC");

    StartIn(root, {":"}, foreign + "/duvizo"); // working elsewhere
    WaitFor("Collection");
    Keys({"F1"});
    WaitFor("A catalogue program for a music collection");
    Keys({"M-x"});
    ExpectExit();
}

// Entries CP437 cannot name in such a directory: a file is listed transliterated and loads, and
// the change-directory dialog shows the tree by the real path and changes into a subdirectory
// of it; nothing shows the handle the directory is reached through.
TEST_F(PathsInTerminal, EntriesCp437CannotNameAreListedAndTheDirectoryDialogWorksThere) {
    const std::string foreign = root + "/\u97F3\u697D";                   // 音楽
    std::filesystem::create_directories(foreign + "/\u30B8\u30E3\u30BA"); // ジャズ
    WriteFile(foreign + "/\u30E9\u30A4\u30D6.vud", JazzCatalogueBytes()); // ライブ.vud

    StartIn(foreign, {":"});
    WaitFor("Collection");
    Keys({"F3"});
    WaitFor("raibu.vud");
    Keys({"Tab"}); // into the list, on raibu.vud
    WaitFor("raibu.vud              115");
    EXPECT_FALSE(Shows("/proc/")) << session->ScreenText();
    Keys({"Enter"});
    WaitFor("1 records, 2 tracks");
    Keys({"Enter"});
    WaitForGone("1 records, 2 tracks");

    Keys({"M-f", "c"}); // Change dir
    WaitFor("Cambia Directory");
    WaitFor("yin le");
    Keys({"M-d", "Down", "Enter"}); // the subdirectory, Cambia
    WaitFor("/yin le/jazu");
    Keys({"M-k"});
    WaitForGone("Cambia Directory");
    Keys({"F3"});
    WaitFor("/yin le/jazu/*.vud");
    EXPECT_FALSE(Shows("/proc/")) << session->ScreenText();
    Keys({"Escape"});
    WaitForGone("/yin le/jazu/*.vud");
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
