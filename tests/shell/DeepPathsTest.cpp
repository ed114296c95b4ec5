#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/PreferencesFile.h"
#include "model/TMusicCollection.h"

#include <climits>

// The file dialogs hand on the whole path they resolved, however long: in a directory whose
// path is longer than any text the program keeps, each command reads and writes the file named
// in it, never the file named by the path's first 255 characters.
namespace {

using namespace keys;

constexpr size_t KeptTextLength = 255;

class DeepPathsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        deep = dir.Path();
        for (char folder = 'a'; folder < 'f'; ++folder) {
            deep += "/" + std::string(60, folder);
        }
        ASSERT_GT(deep.size(), KeptTextLength + 60); // the cut falls two folders up
        std::filesystem::create_directories(deep);
        std::filesystem::current_path(deep);
        WriteFile(deep + "/JAZZ.vud", JazzCatalogueBytes());
    }

    // The file a path cut to 255 characters names, made beforehand so that a write to it shows.
    std::string PlantFileAtCutOf(const std::string& path) {
        const std::string cut = path.substr(0, KeptTextLength);
        WriteFile(cut, Unrelated);
        return cut;
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void StartWithJazz() {
        Key(kbEnter); // closes the information box
        Start({"JAZZ"});
        ASSERT_NE(State().CurrentCatalogue, nullptr);
    }

    static constexpr const char* Unrelated = "an unrelated file";
    std::string deep;
};

TEST_F(DeepPathsTest, ListingGoesToTheOfferedFileInTheDirectory) {
    const std::string cut = PlantFileAtCutOf(deep + "/output.txt");
    StartWithJazz();
    State().Preferences.OutputMode = 2;
    Key(kbAltS);
    Type("a"); // All records
    ExpectShown("Save on text file");
    Key(kbEnter);
    Run();

    EXPECT_EQ(ReadFile(deep + "/output.txt").substr(0, 26), "Search records - sorted by");
    EXPECT_EQ(ReadFile(cut), Unrelated);
}

TEST_F(DeepPathsTest, PreferencesAreSavedInTheDirectory) {
    const std::string cut = PlantFileAtCutOf(deep + "/duvizo.cfg");
    Start();
    Key(kbAltP);
    Type("v"); // Save preferences
    ExpectShown("Save preferences");
    Key(kbEnter);
    Run();

    EXPECT_EQ(ReadFile(deep + "/duvizo.cfg").size(), PreferencesFileSize);
    EXPECT_EQ(ReadFile(cut), Unrelated);
}

TEST_F(DeepPathsTest, SaveAsWritesTheFileUnderItsFullName) {
    const std::string cut = PlantFileAtCutOf(deep + "/COPY.vud");
    StartWithJazz();
    Key(kbAltC);
    Type("a"); // Save as
    Key(kbCtrlY);
    Type("COPY");
    Key(kbEnter);
    Run();

    EXPECT_EQ(ReadFile(deep + "/COPY.vud"), JazzCatalogueBytes());
    EXPECT_EQ(State().CurrentCatalogue->FileName(), deep + "/COPY.vud");
    EXPECT_EQ(ReadFile(cut), Unrelated);
}

TEST_F(DeepPathsTest, LoadThroughTheDialogReadsTheFileThere) {
    Start();
    Key(kbF3);
    Key(kbCtrlY);
    Type("JAZZ");
    Key(kbEnter);
    ExpectShown("1 records, 2 tracks");
    Key(kbEnter);
    Run();

    ASSERT_NE(State().CurrentCatalogue, nullptr);
    EXPECT_EQ(State().CurrentCatalogue->FileName(), deep + "/JAZZ.vud");
}

// In an ordinary directory too: a long typed name is the name written, with the extension the
// dialog adds.
TEST_F(DeepPathsTest, ALongTypedNameIsWrittenWholeWithItsExtension) {
    std::filesystem::current_path(dir.Path());
    WriteFile(dir / "JAZZ.vud", JazzCatalogueBytes());
    const std::string name(250, 'n');
    StartWithJazz();
    State().Preferences.OutputMode = 2;
    Key(kbAltS);
    Type("a");
    Key(kbCtrlY);
    Type(name.c_str());
    Key(kbEnter);
    Run();

    EXPECT_EQ(ReadFile(dir / (name + ".txt")).substr(0, 26), "Search records - sorted by");
}

// A path longer than the system takes is refused by it, and the message names it whole.
TEST_F(DeepPathsTest, APathTheSystemRefusesIsReportedWithItsName) {
    std::string deeper = deep;
    while (deeper.size() < PATH_MAX - 200) {
        deeper += "/" + std::string(200, 'z');
    }
    std::filesystem::create_directories(deeper);
    std::filesystem::current_path(deeper);
    WriteFile(deeper + "/JAZZ.vud", JazzCatalogueBytes());
    const std::string name(240, 'c');
    StartWithJazz();
    Key(kbAltC);
    Type("a"); // Save as
    Key(kbCtrlY);
    Type(name.c_str());
    Key(kbEnter);
    ExpectShown("Error writing the file");
    Key(kbEnter);
    Run();

    EXPECT_EQ(State().CurrentCatalogue->FileName(), "JAZZ.vud");
}

} // namespace
