// The catalogue program in a real terminal, as a new user meets it: the About box, the
// command line, the information box of a catalogue, saving it byte for byte, the collection
// commands through their dialogs, the quit question with each answer, a damaged catalogue, a
// preference saved, and the end the system asks for. Each run has a directory of its own (the
// program writes ARTISTI.COD and its files there).
#include "ProgramInTerminal.h"
#include "shell/JazzCatalogue.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class AppInTerminal : public ProgramInTerminal {
protected:
    void Start(const std::vector<std::string>& arguments) {
        ProgramInTerminal::Start(arguments);
        // The status line is the last thing drawn: the program is ready for keys.
        WaitFor("Help F1");
    }

    // Collection, New: "rock", "Rock records".
    void NewRockCollection() {
        Keys({"M-c", "n"});
        WaitFor("New collection");
        Text("rock");
        Keys({"Tab"});
        Text("Rock records");
        Keys({"Enter"});
    }
};

TEST_F(AppInTerminal, WithoutArgumentsTheAboutBoxGreets) {
    Start({});
    WaitFor("About");
    WaitFor("Duvizo 0.9 R3");
    WaitFor("(C) 2026 Duvizo authors");
    Keys({"Enter"});
    WaitForGone("About");
    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AppInTerminal, ColonStartsEmpty) {
    Start({":"});
    WaitFor("Preferences");
    EXPECT_FALSE(Shows("About")) << session->ScreenText();
    EXPECT_FALSE(Shows("Info")) << session->ScreenText();
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AppInTerminal, CatalogueNamedOnTheCommandLineIsShownAndSavedByteForByte) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    Start({"JAZZ"});
    WaitFor("Collection \"JAZZ\":");
    WaitFor("Jazz records");
    WaitFor("1 records, 2 tracks");
    Keys({"Enter"});
    // Another program changes the file: Save asks before it writes over it.
    dir.Write("JAZZ.vud", "overwritten");
    Keys({"F2"});
    WaitFor("was changed by another");
    Keys({"s"});
    WaitForFile("JAZZ.vud", JazzCatalogueBytes());
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AppInTerminal, AccentedCatalogueNameOnTheCommandLineOpensAndSavesThatFile) {
    dir.Write("citt\u00E0.vud", JazzCatalogueBytes());
    Start({"citt\u00E0"});
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    // Another program changes the file: Save asks before it writes over it.
    dir.Write("citt\u00E0.vud", "overwritten");
    Keys({"F2"});
    WaitFor("was changed by another");
    Keys({"s"});
    WaitForFile("citt\u00E0.vud", JazzCatalogueBytes());
    Keys({"M-x"});
    ExpectExit();
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD citt\u00E0.vud");
}

TEST_F(AppInTerminal, UnreadableCatalogueIsReportedWithItsName) {
    dir.Write("BAD.vud", "not a catalogue at all");
    Start({"BAD"});
    WaitFor("Errore");
    WaitFor("Error reading the file");
    WaitFor("BAD.vud.");
    Keys({"Enter"});
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AppInTerminal, NewEditSaveAsLoadAndInfoThroughTheMenus) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    Start({":"});
    // New: the name is upper-cased.
    NewRockCollection();
    Keys({"M-c", "i"});
    WaitFor("Collection \"ROCK\":");
    WaitFor("Empty.");
    Keys({"Enter"});
    // Edit: the dialog opens on Cancel; back to the name, which is kept as typed.
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"BTab", "BTab", "BTab", "C-y"});
    Text("Blues");
    Keys({"Enter"});
    // Save as proposes the catalogue's name.
    Keys({"M-c", "a"});
    WaitFor("Save as");
    WaitFor("Blues.vud");
    Keys({"Enter"});
    ASSERT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return std::filesystem::exists(dir / "Blues.vud");
    })) << session->ScreenText();
    EXPECT_EQ(dir.Read("Blues.vud").substr(0, 8), std::string("\x67\x00\x05"
                                                              "Blues",
                                                              8));
    // Load through the file dialog: the catalogue is not modified any more, so no question.
    Keys({"F3"});
    WaitFor("Load collection");
    Keys({"C-y"});
    Text("JAZZ");
    Keys({"Enter"});
    WaitFor("Collection \"JAZZ\":");
    WaitFor("1 records, 2 tracks");
    Keys({"Enter"});
    Keys({"M-x"});
    ExpectExit();
}

// A new catalogue made modified by Edit, then the quit question.
class QuitQuestion : public AppInTerminal {
protected:
    void StartModified() {
        Start({":"});
        NewRockCollection();
        Keys({"M-c", "e"});
        WaitFor("Edit collection");
        Keys({"BTab", "Enter"}); // OK without a change: modified all the same
        Keys({"M-x"});
        WaitFor("Attenzione!");
        WaitFor("ROCK has been modified. Save?");
    }
};

TEST_F(QuitQuestion, AnnullaKeepsRunningThenNoQuitsWithoutSaving) {
    StartModified();
    Keys({"Escape"});
    WaitForGone("Attenzione!");
    Keys({"F3"});
    WaitFor("Load collection"); // still running
    Keys({"Escape"});
    WaitForGone("Load collection");
    Keys({"M-x"});
    WaitFor("ROCK has been modified. Save?");
    Keys({"n"});
    ExpectExit();
    EXPECT_FALSE(std::filesystem::exists(dir / "ROCK.vud"));
}

TEST_F(QuitQuestion, SiSavesThenQuits) {
    StartModified();
    Keys({"s"});
    ExpectExit();
    EXPECT_EQ(dir.Read("ROCK.vud").substr(0, 7), std::string("\x67\x00\x04ROCK", 7));
}

TEST_F(AppInTerminal, OutputPreferenceSavedInTheEighteenBytes) {
    Start({":"});
    Keys({"M-p", "o"});
    WaitFor("Output preference");
    Keys({"p", "Enter"}); // "~P~rinted"
    Keys({"M-p", "v"});
    WaitFor("Save preferences");
    Keys({"Enter"});
    WaitForFile("duvizo.cfg",
                std::string("\x01\x00\x00\x01\x00\x03\x01\x00\x00\x03 - \0\0\0\0\0", 18));
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AppInTerminal, TerminationKeepsUnsavedChangesBesideTheCatalogue) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    Start({"JAZZ"});
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"BTab", "Enter"});
    WaitForGone("Edit collection");
    session->Signal(SIGTERM);
    ExpectExit();
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
}

} // namespace
