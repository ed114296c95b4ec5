#include "AppFixture.h"
#include "model/PreferencesFile.h"

namespace {

using namespace keys;

class PreferenceCommandsTest : public AppTest {
protected:
    // Chooses an item of the Preferences menu by its hot letter.
    void FromPreferencesMenu(const char* letter) {
        Key(kbAltP);
        Type(letter);
    }
    // Saves the preferences under the name the dialog offers, duvizo.cfg.
    void SaveOfferedName() {
        FromPreferencesMenu("v");
        ExpectShown("Save preferences");
        ExpectShown("duvizo.cfg");
        Key(kbEnter);
    }
    TPreferences& Preferences() { return State().Preferences; }
};

TEST_F(PreferenceCommandsTest, SavingTheDefaultsGivesTheirEighteenBytes) {
    Start();
    SaveOfferedName();
    Run();

    EXPECT_EQ(dir.Read("duvizo.cfg"),
              std::string("\x01\x00\x00\x01\x00\x00\x01\x00\x00\x03 - \0\0\0\0\0", 18));
}

TEST_F(PreferenceCommandsTest, OutputPreference) {
    Start();
    FromPreferencesMenu("o");
    Then([this] {
        // The dialog opens at the top left of the desktop, its title on the frame.
        EXPECT_EQ(backend.Find("Output preference").Y, 3) << Screen();
    });
    Type("t"); // "~T~ext file"
    Key(kbEnter);
    SaveOfferedName();
    Run();

    EXPECT_EQ(Preferences().OutputMode, 2);
    EXPECT_EQ(static_cast<uint8_t>(dir.Read("duvizo.cfg").at(5)), 2);
}

TEST_F(PreferenceCommandsTest, SortCriteriaAndBackToNormalOrder) {
    Start();
    FromPreferencesMenu("s");
    ExpectShown("Sort criteria");
    Type("a"); // "By ~a~rtist"
    Type("r"); // "~R~everse"
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(Preferences().SortKey, 1);
        EXPECT_EQ(Preferences().SortDirection, -1);
    });
    SaveOfferedName();
    Then([this] { EXPECT_EQ(dir.Read("duvizo.cfg").substr(2, 3), "\x01\xFF\xFF"); });
    FromPreferencesMenu("s");
    Type("r");
    Key(kbEnter);
    Run();

    EXPECT_EQ(Preferences().SortKey, 1);
    EXPECT_EQ(Preferences().SortDirection, 1);
}

TEST_F(PreferenceCommandsTest, CodeVerification) {
    Start();
    FromPreferencesMenu("c");
    ExpectShown("Artist code verification");
    Type("w"); // "Al~w~ays verify"
    Key(kbEnter);
    SaveOfferedName();
    Run();

    EXPECT_EQ(Preferences().VerifyMode, 2);
    EXPECT_EQ(dir.Read("duvizo.cfg").substr(0, 2), std::string("\x02\x00", 2));
}

TEST_F(PreferenceCommandsTest, DisplayOptionsTabulatorAndEmptyString) {
    Start();
    FromPreferencesMenu("d");
    ExpectShown("Display options");
    Key(kbTab);  // from Cancel round to the separator choice, on "~S~tring"
    Key(kbUp);   // "~T~abulator"
    Key(kbTab);  // the separator text
    Key(kbTab);  // the compilation artists, on "~S~ame line"
    Key(kbDown); // "~T~wo lines"
    Key(kbTab);  // the track number box
    Key(kbSpace);
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(Preferences().Separator, "\t");
        EXPECT_EQ(Preferences().CompilationArtists, 2);
        EXPECT_TRUE(Preferences().ShowTrackNumber);
    });
    SaveOfferedName();
    Then([this] {
        EXPECT_EQ(dir.Read("duvizo.cfg").substr(6, 5), std::string("\x02\x00\x01\x01\t", 5));
    });
    // A tab separator shows as the tabulator choice with an empty text: "~S~tring" with it
    // gives an empty separator.
    FromPreferencesMenu("d");
    Key(kbTab);
    Key(kbDown);
    Key(kbEnter);
    Run();

    EXPECT_EQ(Preferences().Separator, "");
    EXPECT_EQ(Preferences().CompilationArtists, 2);
}

TEST_F(PreferenceCommandsTest, EscapeInEveryDialogChangesNothing) {
    Start();
    const std::string before = EncodePreferences(Preferences());
    for (const char* letter : {"o", "s", "c", "d"}) {
        FromPreferencesMenu(letter);
        Type("t"); // marks something in each dialog
        Key(kbEsc);
    }
    Run();

    EXPECT_EQ(EncodePreferences(Preferences()), before);
}

TEST_F(PreferenceCommandsTest, LoadPreferencesThroughTheDialog) {
    TPreferences saved;
    saved.SortKey = 3;
    saved.Separator = "/";
    dir.Write("mine.cfg", EncodePreferences(saved));
    Start();
    FromPreferencesMenu("l");
    ExpectShown("Load preferences");
    Key(kbCtrlY);
    Type("mine.cfg");
    Key(kbEnter);
    Run();

    EXPECT_EQ(Preferences().SortKey, 3);
    EXPECT_EQ(Preferences().Separator, "/");
}

TEST_F(PreferenceCommandsTest, PreferencesThatCannotBeSavedAreReported) {
    dir.Write("duvizo.cfg", "");
    dir.SetMode("duvizo.cfg", 0444);
    Start();
    SaveOfferedName();
    ExpectShown("Error writing the file");
    Key(kbEnter);
    Run();

    EXPECT_EQ(dir.Read("duvizo.cfg"), "");
}

TEST_F(PreferenceCommandsTest, ShortPreferencesFileAtStartChangesNothing) {
    dir.Write("duvizo.cfg", std::string("\x02\x00\x03", 3));
    Start();

    EXPECT_EQ(EncodePreferences(Preferences()), EncodePreferences(TPreferences{}));
}

} // namespace
