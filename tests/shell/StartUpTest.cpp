/*
 * Checks how the program starts and ends: the argument on the command line, the artist table
 * ARTISTI.COD, the preferences, the commands enabled, the banners and the exit status. The AppTest
 * cases drive the application through Start() and, where the exit matters, Done(). The RunTest
 * cases go through RunDuvizo and collect its output in string streams. A box that opens during
 * start-up waits for input inside Start(), so its checks and the key that closes it have to be
 * queued before that call.
 */
#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/CatalogueFile.h"
#include "model/PreferencesFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "shell/AppCommands.h"
#include "shell/CreditsText.h"
#include "shell/RunDuvizo.h"

#include <sstream>

namespace {

using namespace keys;

TEST(CreditsTextTest, IsTwentyThreeCharactersOfText) {
    std::string credits = CreditsText();
    EXPECT_EQ(credits.size(), 23u);
    EXPECT_EQ(credits, "(C) 2026 Duvizo authors");
}

TEST_F(AppTest, WithoutArgumentsTheAboutBoxComesBeforeTheArtistTable) {
    // Runs while the box is open, when the table must not exist yet; it is created once Enter has
    // closed the box.
    Then([this] {
        EXPECT_TRUE(backend.Contains("About")) << Screen();
        EXPECT_TRUE(backend.Contains("Duvizo 0.9 R3"));
        EXPECT_TRUE(backend.Contains(CreditsText()));
        EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD"));
    });
    Key(kbEnter);
    Start({});

    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
    EXPECT_EQ(State().CurrentCatalogue, nullptr);
    // The box was closed inside Start(), so the screen has to be brought up to date before looking
    // for what is gone from it.
    app->FlushScreen();
    EXPECT_FALSE(backend.Contains("About")) << Screen();
}

TEST_F(AppTest, ColonStartsWithNeitherAboutBoxNorCatalogue) {
    Start({":"});
    app->FlushScreen();

    EXPECT_FALSE(backend.Contains("About")) << Screen();
    EXPECT_EQ(State().CurrentCatalogue, nullptr);
    // Text that is present shows that the screen was drawn, so the absence of "About" means
    // something.
    EXPECT_TRUE(backend.Contains("Collection"));
}

TEST_F(AppTest, CatalogueCommandsAndColorsStartDisabled) {
    Start();

    // Without a catalogue there is nothing to save, edit or search. cmColors differs from the
    // rest: it stays disabled after a catalogue is loaded too.
    for (uint16_t command : {cmSave, cmSaveAs, cmEditCollection, cmCollectionInfo, cmNewRecord,
                             cmSearchRecord, cmSearchTrack, cmAllRecords, cmAllTracks, cmEndSearch,
                             cmDeleteRecord, cmKeepWindow, cmColors}) {
        EXPECT_FALSE(Enabled(command)) << command;
    }
    for (uint16_t command : {cmNew, cmOpen, cmQuit, cmAbout, cmSavePrefs, cmLoadPrefs,
                             cmOutputPrefs, cmCloseAll, cmStatusHelp, cmInstructions}) {
        EXPECT_TRUE(Enabled(command)) << command;
    }
}

TEST_F(AppTest, SharedDefaults) {
    Start();
    const TProgramState& state = State();

    EXPECT_EQ(state.RecordQuery.Criteria, 1);
    EXPECT_EQ(state.RecordQuery.MediumIndex, 0);
    EXPECT_EQ(state.TrackQuery.Comparison, 0);
    EXPECT_EQ(state.TrackQuery.Minutes, 3);
    EXPECT_EQ(state.TrackQuery.Seconds, 0);
    EXPECT_EQ(state.RecordEntryData.TracksNumber, 10);
    EXPECT_EQ(state.RecordEntryData.Pieces, 1);
    // Comparing the encoded bytes covers every preference that is saved, without naming each one.
    EXPECT_EQ(EncodePreferences(state.Preferences), EncodePreferences(TPreferences{}));
    EXPECT_EQ(state.RecordResults, nullptr);
    EXPECT_EQ(state.TrackResults, nullptr);
}

TEST_F(AppTest, ArgumentIsLoadedAfterTheArtistTableAndThePreferences) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    TPreferences saved;
    // Both values differ from the defaults, 1 for VerifyMode and 0 for OutputMode, so finding them
    // again proves that the file was read.
    saved.VerifyMode = 2;
    saved.OutputMode = 3;
    dir.Write("duvizo.cfg", EncodePreferences(saved));
    // Runs while the information box of the loaded catalogue is open. Whatever it finds in place
    // was therefore done before the box appeared, which is how the order is checked.
    Then([this] {
        EXPECT_TRUE(backend.Contains("Collection \"JAZZ\":")) << Screen();
        EXPECT_TRUE(backend.Contains("Jazz records"));
        EXPECT_TRUE(backend.Contains("1 records, 2 tracks"));
        EXPECT_TRUE(std::filesystem::exists(dir / "ARTISTI.COD"));
        EXPECT_EQ(State().Preferences.VerifyMode, 2);
        EXPECT_EQ(State().Preferences.OutputMode, 3);
    });
    Key(kbEnter);
    Start({"JAZZ"});

    ASSERT_NE(State().CurrentCatalogue, nullptr);
    EXPECT_EQ(State().CurrentCatalogue->FileName(), "JAZZ.vud");
    EXPECT_FALSE(State().CurrentCatalogue->Modified());
    EXPECT_TRUE(Enabled(cmSave));
    EXPECT_FALSE(Enabled(cmColors));
}

TEST_F(AppTest, ArgumentFindsACatalogueCopiedWithCapitals) {
    dir.Write("JAZZ.VUD", JazzCatalogueBytes());
    Key(kbEnter);
    Start({"jazz"});

    ASSERT_NE(State().CurrentCatalogue, nullptr);
    // The argument leads to "jazz.vud", which matches JAZZ.VUD without regard to case; the
    // catalogue then takes its name from the file on disk, not from the argument.
    EXPECT_EQ(State().CurrentCatalogue->Name(), "JAZZ");
}

TEST_F(AppTest, ArgumentIsAlwaysABaseName) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    ExpectShown("Error reading the file");
    // The extension is added even to a name that has one, so "JAZZ.vud" becomes "JAZZ.vud.vud" and
    // the existing file is not opened. The last full stop belongs to the message.
    ExpectShown("JAZZ.vud.vud.");
    Key(kbEnter);
    Start({"JAZZ.vud"});

    EXPECT_EQ(State().CurrentCatalogue, nullptr);
    EXPECT_FALSE(Enabled(cmSave));
}

TEST_F(AppTest, DamagedArtistTableIsKeptAsideAndReplaced) {
    dir.Write("ARTISTI.COD", "not a table");
    Then([this] {
        EXPECT_TRUE(backend.Contains("Errore")) << Screen();
        EXPECT_TRUE(backend.Contains("Error reading the file ARTISTI.COD."));
    });
    Key(kbEnter);
    Start();

    // The unreadable bytes must survive under the other name, since an empty table takes the place
    // of the original.
    EXPECT_EQ(dir.Read("ARTISTI.BAK"), "not a table");
    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
    ASSERT_NE(State().ArtistCodes, nullptr);
    EXPECT_EQ(State().ArtistCodes->Count(), 0);
}

TEST_F(AppTest, ArtistTableThatCannotBeCreatedIsReportedAtStart) {
    // A directory under the table's name makes the write fail whatever the user's rights, root
    // included.
    std::filesystem::create_directory(dir / "ARTISTI.COD");
    Then([this] {
        EXPECT_TRUE(backend.Contains("Errore")) << Screen();
        EXPECT_TRUE(backend.Contains("Error writing the file ARTISTI.COD."));
    });
    Key(kbEnter);
    Start();

    // The failed write does not stop the start: the program goes on with an empty table in memory.
    ASSERT_NE(State().ArtistCodes, nullptr);
    EXPECT_EQ(State().ArtistCodes->Count(), 0);
}

TEST_F(AppTest, ArtistTableIsWrittenAtExitOnlyWhenItChanged) {
    Start();
    ASSERT_EQ(State().ArtistCodes->Count(), 0);
    // Replaced behind the program's back: an unchanged table must not be written over it.
    dir.Write("ARTISTI.COD", "left alone");
    // Done() returns the files it failed to write, so an empty result means that nothing went
    // wrong.
    EXPECT_TRUE(app->Done().empty());
    EXPECT_EQ(dir.Read("ARTISTI.COD"), "left alone");

    Start();
    TModelContext context = State().ModelContext();
    // Looking up an unknown artist enters it in the table, which makes the table changed and due
    // for writing at exit. The code comes from the name: "Quartetto" gives "QUARTETTO".
    ArtistCodeOf(context, "Quartetto");
    EXPECT_TRUE(app->Done().empty());
    TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(dir / "ARTISTI.COD");
    ASSERT_EQ(read.Status, 0);
    ASSERT_EQ(read.Object->Count(), 1);
    EXPECT_EQ(read.Object->FindArtist("Quartetto")->Code(), "QUARTETTO");
}

TEST_F(AppTest, ArtistTableFollowsTheCurrentDirectory) {
    Start();
    TModelContext context = State().ModelContext();
    ArtistCodeOf(context, "Quartetto");
    std::filesystem::create_directory(dir / "elsewhere");
    std::filesystem::current_path(dir / "elsewhere");
    // The table's name is resolved when it is written, so the new artist goes to the directory
    // current at exit, and the empty table created at start stays as it was.
    EXPECT_TRUE(app->Done().empty());
    EXPECT_NE(dir.Read("elsewhere/ARTISTI.COD"), "");
    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
}

TEST_F(AppTest, ExistingArtistTableIsRead) {
    TArtistCodeTable table;
    table.Insert(std::make_shared<TArtistCode>("QUARTETTO", "QUARTETTO"));
    ASSERT_EQ(WriteArtistCodesFile(table, dir / "ARTISTI.COD"), 0);
    Start();

    ASSERT_EQ(State().ArtistCodes->Count(), 1);
    // Filling the table from its file must not count as a change, or an untouched table would be
    // written again at exit.
    EXPECT_FALSE(State().ArtistCodes->Modified());
}

// --- The whole run: banners, exit status ------------------------------------------------------

class RunTest : public AppTest {
protected:
    // Runs the program on a headless screen whose script is used up at once.
    int RunProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "duvizo");
        TRunEnvironment environment{out, err, false, [this] {
                                        // Keeps what was printed up to the moment the screen is
                                        // asked for. It stays empty when a run ends without asking
                                        // for one.
                                        outputBeforeScreen = out.str();
                                        return std::make_unique<THeadlessBackend>();
                                    }};
        return RunDuvizo(arguments, environment);
    }

    std::ostringstream out;
    std::ostringstream err;
    std::string outputBeforeScreen;
};

TEST_F(RunTest, BannersBeforeAndAfterTheInterface) {
    EXPECT_EQ(RunProgram({":"}), 0);

    const std::string banner = "Duvizo 0.9 R3 " + CreditsText() + "\n\n";
    EXPECT_EQ(outputBeforeScreen, banner);
    EXPECT_EQ(out.str(), banner + banner);
    EXPECT_EQ(err.str(), "");
}

TEST_F(RunTest, ArtistTableThatCannotBeWrittenEndsWithStatusOne) {
    // A directory in the table's place: the table cannot be created at start, and an artist
    // added during the run cannot be written at exit.
    std::filesystem::create_directory(dir / "ARTISTI.COD");
    TRunEnvironment environment{out, err, false, [] {
                                    auto screen = std::make_unique<THeadlessBackend>();
                                    screen->PushCallback([] {
                                        // RunDuvizo builds the application itself, so the test
                                        // reaches it through TProgram::Application while the
                                        // script runs.
                                        auto* app =
                                            static_cast<TCatalogueApp*>(TProgram::Application);
                                        TModelContext context = app->Shared.ModelContext();
                                        ArtistCodeOf(context, "Quartetto");
                                    });
                                    return screen;
                                }};

    EXPECT_EQ(RunDuvizo({"duvizo", ":"}, environment), 1);
    const std::string banner = "Duvizo 0.9 R3 " + CreditsText() + "\n\n";
    // The closing banner is printed even though the status is 1; the failure shows only in the
    // status and on the error stream.
    EXPECT_EQ(out.str(), banner + banner);
    EXPECT_EQ(err.str(), "duvizo: Error writing the file ARTISTI.COD.\n");
}

TEST_F(RunTest, ArgumentFromTheTerminalOpensTheCatalogueOfThatName) {
    dir.Write("citt\u00E0.vud", JazzCatalogueBytes());
    std::string loaded;
    TRunEnvironment environment{
        out, err, false, [&loaded] {
            auto screen = std::make_unique<THeadlessBackend>();
            screen->PushCallback([&loaded] {
                const auto& catalogue =
                    static_cast<TCatalogueApp*>(TProgram::Application)->Shared.CurrentCatalogue;
                // The name is copied out during the run, because the application belongs to
                // RunDuvizo and the test has no hold on it afterwards.
                loaded = catalogue ? catalogue->FileName() : "none";
            });
            return screen;
        }};

    EXPECT_EQ(RunDuvizo({"duvizo", "citt\u00E0"}, environment), 0);
    // Inside the program names are in CP437, where "à" is the single byte 0x85, while the file on
    // disk has the two-byte UTF-8 form.
    EXPECT_EQ(loaded, "citt\x85.vud");
    EXPECT_EQ(err.str(), "");
}

TEST_F(RunTest, ArgumentCp437CannotWriteEndsTheRunBeforeItStarts) {
    EXPECT_EQ(RunProgram({"\u65E5\u672C"}), 1);
    EXPECT_EQ(err.str(),
              "duvizo: the name \"\u65E5\u672C\" has characters the program cannot use.\n");
    // The argument is refused before the first banner and before the artist table is created, so
    // the run leaves no trace but the message.
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD"));
}

TEST_F(RunTest, HelpAndVersionOnlyPrint) {
    EXPECT_EQ(RunProgram({"--version"}), 0);
    EXPECT_EQ(out.str(), "duvizo 0.9 R3\n");
    EXPECT_EQ(outputBeforeScreen, "");

    // The stream gathers the output of both runs, so the version text has to be cleared before the
    // help is checked.
    out.str("");
    EXPECT_EQ(RunProgram({"--help"}), 0);
    EXPECT_NE(out.str().find("Usage: duvizo"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD"));
}

} // namespace
