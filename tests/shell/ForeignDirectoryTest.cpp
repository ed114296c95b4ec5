#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "host/Directory.h"
#include "model/TMusicCollection.h"
#include "shell/AppCommands.h"
#include "ui/TProgram.h"

// A working directory whose name CP437 cannot write: the file dialogs list it and read and
// write there, by the directory's own name on the system, and show it transliterated.
namespace {

using namespace keys;

class ForeignDirectoryTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        foreign = dir / "\u97F3\u697D"; // 音楽
        std::filesystem::create_directory(foreign);
        std::ofstream(foreign + "/JAZZ.vud", std::ios::binary) << JazzCatalogueBytes();
        std::filesystem::current_path(foreign);
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    std::string foreign;
};

TEST_F(ForeignDirectoryTest, LoadAndSaveAsWorkThereEvenAfterTheDirectoryChanges) {
    Start();
    Key(kbF3);
    ExpectShown("JAZZ.vud");
    ExpectShown("/yin le/*.vud"); // the directory's name transliterated
    Key(kbCtrlY);
    Type("JAZZ");
    Key(kbEnter);
    ExpectShown("1 records, 2 tracks");
    Key(kbEnter);
    Key(kbAltC);
    Type("a"); // Save as
    Key(kbCtrlY);
    Type("COPY");
    Key(kbEnter);
    Then([this] {
        std::filesystem::current_path(dir.Path());
        State().CurrentCatalogue->SetModified(true);
    });
    Key(kbF2); // Save, now from another working directory
    Run();

    EXPECT_EQ(ReadFile(foreign + "/COPY.vud"), JazzCatalogueBytes());
    EXPECT_FALSE(std::filesystem::exists(dir / "COPY.vud"));
    EXPECT_FALSE(State().CurrentCatalogue->Modified());
}

TEST_F(ForeignDirectoryTest, PreferencesAreSavedThere) {
    Start();
    Key(kbAltP);
    Type("v"); // Save preferences
    ExpectShown("/yin le/*.cfg");
    Key(kbEnter);
    Run();

    EXPECT_TRUE(std::filesystem::exists(foreign + "/duvizo.cfg"));
}

// Entries whose own names CP437 cannot write are listed transliterated, and the one chosen is
// read and written by its own name on the system.
TEST_F(ForeignDirectoryTest, AFileNamedInAnotherScriptIsListedLoadedAndSavedByItsOwnName) {
    const std::string live = foreign + "/\u30E9\u30A4\u30D6.vud"; // ライブ.vud
    std::ofstream(live, std::ios::binary) << JazzCatalogueBytes();
    Start();
    Key(kbF3);
    ExpectShown("raibu.vud");
    Key(kbTab);  // into the list, on JAZZ.vud
    Key(kbDown); // raibu.vud
    Key(kbEnter);
    ExpectShown("1 records, 2 tracks");
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(host::ShownName(State().CurrentCatalogue->FileName()), dir / "yin le/raibu.vud");
    });
    Then([this, live] {
        std::filesystem::remove(live);
        State().CurrentCatalogue->SetModified(true);
    });
    Key(kbF2);
    Run();

    EXPECT_EQ(ReadFile(live), JazzCatalogueBytes());
    for (const auto& entry : std::filesystem::directory_iterator(foreign)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "JAZZ.vud" || entry.path() == live || name == "ARTISTI.COD") << name;
    }
}

// A message names the real path, transliterated, never the handle it is reached through.
TEST_F(ForeignDirectoryTest, AMessageNamesTheRealPath) {
    std::ofstream(foreign + "/\u58CA.vud") << "not a catalogue"; // 壊.vud
    Start();
    Key(kbF3);
    Key(kbTab); // into the list, on huai.vud
    Key(kbEnter);
    ExpectShown("Error reading the file");
    Then([this] {
        EXPECT_TRUE(backend.Contains("yin le/huai.vud.")) << Screen();
        EXPECT_FALSE(backend.Contains("/proc/")) << Screen();
    });
    Key(kbEnter);
    Run();
}

// The change-directory dialog shows the directory's tree by its real path and changes there.
TEST_F(ForeignDirectoryTest, TheDirectoryDialogShowsAndChangesThere) {
    const std::string jazz = foreign + "/\u30B8\u30E3\u30BA"; // ジャズ
    std::filesystem::create_directory(jazz);
    Start();
    Key(kbAltF);
    Type("c"); // Change dir
    ExpectShown("yin le");
    Then([this] { EXPECT_FALSE(backend.Contains("/proc/")) << Screen(); });
    Key(kbAltK); // OK as it opened: the working directory stays
    Then([this] { EXPECT_EQ(std::filesystem::current_path(), foreign); });
    Key(kbAltF);
    Type("c");
    Key(kbAltD); // the tree, on the working directory
    Key(kbDown); // its subdirectory
    ExpectShown("jazu");
    Key(kbEnter); // Cambia
    Key(kbAltK);
    Then([jazz] { EXPECT_EQ(std::filesystem::current_path(), jazz); });
    Key(kbF3);
    ExpectShown("/yin le/jazu/*.vud");
    Key(kbEsc);
    Run();
}

// The System box names the working directory, transliterated, not as unknown.
TEST_F(ForeignDirectoryTest, TheSystemBoxNamesTheDirectory) {
    Start();
    Then([] { message(TProgram::Application, evCommand, cmSystemInfo); });
    ExpectShown("yin le");
    Key(kbEnter);
    Run();
}

// A listing that cannot be written names the file by its real path, transliterated.
TEST_F(ForeignDirectoryTest, AListingThatCannotBeWrittenNamesTheRealPath) {
    Key(kbEnter); // closes the information box
    Start({"JAZZ"});
    ASSERT_NE(State().CurrentCatalogue, nullptr);
    State().Preferences.OutputMode = 2;
    Key(kbAltS);
    Type("a"); // All records
    ExpectShown("Save on text file");
    Key(kbCtrlY);
    Type(std::string(252, 'x').c_str()); // with ".txt", a name longer than the system takes
    Key(kbEnter);
    ExpectShown("Unable to write the file");
    Then([this] {
        EXPECT_TRUE(backend.Contains(dir.Path().substr(0, 12))) << Screen();
        EXPECT_FALSE(backend.Contains("/proc/")) << Screen();
    });
    Key(kbEnter);
    Run();
}

} // namespace
