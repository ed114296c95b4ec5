#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/TMusicCollection.h"

// A working directory whose name CP437 cannot write: the file dialogs list it and read and
// write there, by the directory's own name on the system, and show it with a stand-in for what
// CP437 lacks.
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
    ExpectShown("/?"
                "?/*.vud"); // a stand-in for each character CP437 lacks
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
    ExpectShown("/?"
                "?/*.cfg");
    Key(kbEnter);
    Run();

    EXPECT_TRUE(std::filesystem::exists(foreign + "/duvizo.cfg"));
}

} // namespace
