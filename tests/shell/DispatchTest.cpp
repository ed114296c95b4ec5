/*
 * Checks how the application answers commands, whether they come from keys, menus or a message
 * sent straight to it. Scripted tests queue keys and checks around Start and let Run play them,
 * then examine the catalogue and the files left on disk. Tests that call message need no event
 * loop: the handler runs at once, and the result tells who consumed the command. The quit tests
 * share one pattern, in which a modified catalogue leads to a question and the answer decides
 * between saving, dropping the changes and going on.
 */
#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "shell/AppCommands.h"
#include "ui/TDeskTop.h"
#include "ui/TWindow.h"

namespace {

using namespace keys;

// Started with the JAZZ catalogue open (its information box closed).
class OpenCatalogueTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
    }
    void StartWithJazz(bool modified) {
        // Queued before Start because loading shows the information box, which waits for a key
        // while Start is still at work.
        Key(kbEnter);
        Start({"JAZZ"});
        ASSERT_NE(State().CurrentCatalogue, nullptr);
        State().CurrentCatalogue->SetModified(modified);
    }
    // Whether the event loop still runs at this point of the script: the Load dialog opens.
    void ExpectStillRunning() {
        // The dialog can open only if the keys before it did not end the program. Esc then closes
        // it, so the script can go on.
        Key(kbF3);
        ExpectShown("Load collection");
        Key(kbEsc);
    }
    TMusicCollection& Catalogue() { return *State().CurrentCatalogue; }
};

TEST_F(AppTest, MenuBarAndStatusLine) {
    Start();
    // Draws the screen without running the event loop.
    app->FlushScreen();

    // rfind with position 0 matches only at the start of the line, so what follows the items is
    // left out of the comparison.
    EXPECT_EQ(backend.Line(0).rfind("  ≡  File    Collection    Search    Edit    Window    "
                                    "Preferences    ",
                                    0),
              0u)
        << backend.Line(0);
    EXPECT_EQ(backend.Line(24).rfind(" Help F1    Search record F8    Search track F9    New "
                                     "record F7    Save F2 ",
                                     0),
              0u)
        << backend.Line(24);
}

TEST_F(AppTest, StatusLineItemsOfDisabledCommandsAreDimmedAndInert) {
    Start();
    Then([this] {
        // Help works without a catalogue, so its colour serves as the one of an enabled item.
        uint8_t help = backend.AttrAt(backend.Find("Help").X, 24);
        for (const char* label : {"Search record", "Search track", "New record", "Save F2"}) {
            EXPECT_NE(backend.AttrAt(backend.Find(label).X, 24), help) << label;
        }
    });
    for (uint16_t key : {kbF2, kbF7, kbF8, kbF9}) {
        Key(key);
    }
    // The one child is the desktop's background: none of the keys opened a window.
    Then([this] { EXPECT_EQ(app->DeskTop->Children().size(), 1u) << Screen(); });
    Run();
}

TEST_F(AppTest, CollectionMenuShowsItsItemsWithTheirKeys) {
    Start();
    Key(kbAltC);
    Then([this] {
        for (const char* item : {"Load", "F3", "Save", "F2", "Save as...", "New", "Edit", "Info"}) {
            EXPECT_TRUE(backend.Contains(item)) << item << "\n" << Screen();
        }
    });
    Key(kbEsc);
    Run();
}

TEST_F(AppTest, QuitWithoutCatalogueEndsAtOnce) {
    Start();
    Key(kbAltX);
    ExpectQuitHere();
    Run();
}

TEST_F(OpenCatalogueTest, QuitWithUnchangedCatalogueAsksNothing) {
    StartWithJazz(false);
    Key(kbAltX);
    ExpectQuitHere();
    Run();
}

TEST_F(OpenCatalogueTest, QuitAskedAndCancelledKeepsRunning) {
    StartWithJazz(true);
    Key(kbAltX);
    ExpectShown("Attenzione!");
    ExpectShown("JAZZ has been modified. Save?");
    ExpectShown("Annulla");
    Key(kbEsc);
    ExpectStillRunning();
    Run();

    EXPECT_TRUE(Catalogue().Modified());
    // Cancelling must neither write the file nor clear the modified mark.
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
}

TEST_F(OpenCatalogueTest, QuitAnsweredNoDoesNotSave) {
    StartWithJazz(true);
    // A mark to look for: had the program saved, the bytes on disk would differ from the original
    // ones.
    Catalogue().SetDescription("Changed");
    Key(kbAltX);
    Type("n");
    ExpectQuitHere();
    Run();

    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
}

TEST_F(OpenCatalogueTest, QuitAnsweredYesSavesFirst) {
    StartWithJazz(true);
    Catalogue().SetDescription("Changed");
    Key(kbAltX);
    Type("s");
    ExpectQuitHere();
    Run();

    EXPECT_NE(dir.Read("JAZZ.vud").find("Changed"), std::string::npos);
    EXPECT_FALSE(Catalogue().Modified());
}

TEST_F(OpenCatalogueTest, QuitWhoseSaveFailsKeepsRunning) {
    StartWithJazz(true);
    // The directory does not exist, so the save fails, and quitting then would lose the changes.
    Catalogue().SetFileName("missing/JAZZ.vud");
    Key(kbAltX);
    Type("s");
    ExpectShown("Error writing the file");
    Key(kbEnter);
    ExpectStillRunning();
    Run();

    EXPECT_TRUE(Catalogue().Modified());
}

TEST_F(OpenCatalogueTest, EndOfSearchEnablesTheSearchCommands) {
    StartWithJazz(false);
    // Switched off first, so that the checks after Run can pass only if the menu entry switches
    // them on again.
    TView::DisableCommands(SearchCommands);
    Key(kbAltS);
    Type("e");
    Run();

    for (uint16_t command : {cmSearchRecord, cmSearchTrack, cmAllRecords, cmAllTracks}) {
        EXPECT_TRUE(Enabled(command)) << command;
    }
}

TEST_F(OpenCatalogueTest, NewRecordAddsTheEditedRecordToTheCatalogue) {
    StartWithJazz(false);
    // One track gives the track list a single title to fill in, so the Enter after it is the
    // list's OK.
    State().RecordEntryData.TracksNumber = 1;
    State().Preferences.VerifyMode = 0;
    Key(kbF7);
    ExpectShown("New record");
    Type("Night Train");
    Key(kbTab);
    Type("Quartetto");
    // A fixed screen position: it has to follow the button if the editor's layout changes.
    backend.PushClick(53, 16); // "Track list"
    Type("Opening");
    Key(kbEnter); // the track list's OK
    Key(kbEnter); // the editor's OK
    Run();

    EXPECT_EQ(Catalogue().RecordCount(), 2);
    // The catalogue starts with one record of two tracks, and the new record brings one more.
    EXPECT_EQ(Catalogue().TrackCount(), 3);
    EXPECT_TRUE(Catalogue().Modified());
    EXPECT_TRUE(State().ArtistCodes->Modified());
}

// A window that will not be closed.
class TStubbornWindow : public TWindow {
public:
    using TWindow::TWindow;
    // Refuses cmClose alone, so other commands find the window valid.
    bool Valid(uint16_t command) override { return command != cmClose; }
};

TEST_F(AppTest, CloseAllClosesEveryWindowAndStopsAtOneThatRefuses) {
    Start();
    app->InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "One", 1));
    app->InsertWindow(std::make_unique<TWindow>(TRect(5, 5, 25, 13), "Two", 2));
    message(app.get(), evCommand, cmCloseAll);
    EXPECT_EQ(app->DeskTop->Children().size(), 1u); // only the background is left

    app->InsertWindow(std::make_unique<TStubbornWindow>(TRect(0, 0, 20, 8), "Stays", 1));
    app->InsertWindow(std::make_unique<TWindow>(TRect(5, 5, 25, 13), "Goes", 2));
    message(app.get(), evCommand, cmCloseAll);
    // An assertion that ends the test, because with the background alone the cast below would be
    // applied to it.
    ASSERT_EQ(app->DeskTop->Children().size(), 2u);
    EXPECT_EQ(static_cast<TWindow*>(app->DeskTop->Children().back())->Title, "Stays");
}

TEST_F(OpenCatalogueTest, DeleteRecordWithoutARecordWindowIsOnlyConsumed) {
    StartWithJazz(false);
    // message returns the view that consumed the event, here the application itself, or null when
    // nobody did.
    EXPECT_EQ(message(app.get(), evCommand, cmDeleteRecord), app.get());
}

TEST_F(AppTest, CommandsNeedingACatalogueAreIgnoredWithoutOne) {
    Start();
    for (uint16_t command : {cmSave, cmSaveAs, cmEditCollection, cmCollectionInfo}) {
        EXPECT_EQ(message(app.get(), evCommand, command), nullptr) << command;
    }
}

} // namespace

namespace {

TEST_F(AppTest, ChangeDirOpensTheDirectoryDialogAndMovesTheWorkingDirectory) {
    std::filesystem::create_directory(dir / "sub");
    Start();
    Key(kbAltF);
    Type("c");
    ExpectShown("Cambia Directory");
    // The typed path goes into the dialog's input line.
    Type((dir / "sub").c_str());
    Key(kbEnter);
    Then([this] {
        EXPECT_FALSE(backend.Contains("Cambia Directory")) << Screen();
        // Checked within the script, right after the dialog has closed.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "sub"));
    });
    Run();
}

} // namespace
