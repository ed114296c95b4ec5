/*
 * Drives the collection commands (new, edit, load, save, save as, information, termination)
 * through queued keystrokes, then checks the open catalogue, the screen and the files in the test
 * directory. Key and Type only add to a script, and Run plays it. Calls made directly on the
 * catalogue between Start and Run therefore take effect before the queued keys, while work that
 * must happen between two keys goes into Then. Two parameterised suites cover the questions asked
 * before unsaved changes are dropped and before a file is replaced. In both, "s" answers yes and
 * "n" answers no.
 */
#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/CatalogueFile.h"
#include "model/TMusicCollection.h"
#include "shell/AppCommands.h"
#include "shell/TCatalogueCommands.h"
#include "shell/TCollectionDialog.h"
#include "ui/TDeskTop.h"

namespace {

using namespace keys;

class CatalogueCommandsTest : public AppTest {
protected:
    // JAZZ.vud is written for every test, even those that start without a catalogue, which is why
    // it turns up in their directory listings.
    void SetUp() override {
        AppTest::SetUp();
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
    }
    // The program with JAZZ loaded from the command line (its information box closed).
    void StartWithJazz() {
        // Enter is queued before Start because the information box opens while the program is
        // loading the catalogue named on the command line.
        Key(kbEnter);
        Start({"JAZZ"});
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on with a null catalogue.
        ASSERT_NE(State().CurrentCatalogue, nullptr);
    }
    // Chooses an item of the Collection menu by its hot letter.
    void FromCollectionMenu(const char* letter) {
        Key(kbAltC);
        Type(letter);
    }
    // Fills the collection dialog that has the focus in its name line, and confirms it.
    void FillCollectionDialog(const char* name, const char* description) {
        // Ctrl-Y empties the line first, so the helper gives the same result whether or not the
        // dialog opened with text in it.
        Key(kbCtrlY);
        Type(name);
        Key(kbTab);
        Key(kbCtrlY);
        Type(description);
        Key(kbEnter);
    }
    // Types a name into the open file dialog and accepts it.
    void ChooseFile(const std::string& name) {
        Key(kbCtrlY);
        Type(name.c_str());
        Key(kbEnter);
    }
    TMusicCollection* Catalogue() { return State().CurrentCatalogue.get(); }
};

TEST_F(CatalogueCommandsTest, NewCollectionUpperCasesItsNameAndWritesNothing) {
    Start();
    FromCollectionMenu("n");
    ExpectShown("New collection");
    FillCollectionDialog("rock", "Rock records");
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(Catalogue()->Name(), "ROCK");
    EXPECT_EQ(Catalogue()->Description(), "Rock records");
    EXPECT_EQ(Catalogue()->FileName(), "ROCK.vud");
    // A new catalogue counts as unmodified and exists only in memory until it is saved, yet Save
    // is already enabled for it.
    EXPECT_FALSE(Catalogue()->Modified());
    EXPECT_FALSE(std::filesystem::exists(dir / "ROCK.vud"));
    EXPECT_TRUE(Enabled(cmSave));
    EXPECT_TRUE(Enabled(cmCollectionInfo));
}

TEST_F(CatalogueCommandsTest, NewCollectionWithAnAccentIsSavedUnderItsUtf8Name) {
    Start();
    FromCollectionMenu("n");
    FillCollectionDialog("Rock\u00E8", "Rock records");
    Key(kbF2);
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    // In memory the accented letter is the single byte 8A, and the name is converted to UTF-8 only
    // for the file on disk. Upper-casing changes "Rock" to "ROCK" but leaves the accented letter
    // in lower case.
    EXPECT_EQ(Catalogue()->FileName(), "ROCK\x8A.vud");
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD JAZZ.vud ROCK\u00E8.vud");
}

TEST_F(CatalogueCommandsTest, CollectionDialogRefusesEmptyFieldsLastFieldFirst) {
    Start();
    FromCollectionMenu("n");
    // Both fields are empty here. Each refusal needs its own Enter to close the message before
    // typing can reach the field that was given the focus.
    Key(kbEnter);
    ExpectShown("This field can't be left empty.");
    Key(kbEnter);
    // The description was asked first and has the focus: what is typed goes there.
    Type("Rock records");
    Key(kbEnter);
    ExpectShown("This field can't be left empty.");
    Key(kbEnter);
    Type("rock");
    Key(kbEnter);
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(Catalogue()->Name(), "ROCK");
    EXPECT_EQ(Catalogue()->Description(), "Rock records");
}

TEST_F(CatalogueCommandsTest, CollectionDialogCentresTheNameAndItsLabel) {
    Start();
    TCollectionDialog dialog(true);
    std::vector<TView*> controls = dialog.Children();
    // ASSERT stops the test here, since indexing children 1 and 3 of a shorter list would read out
    // of range.
    ASSERT_GE(controls.size(), 7u); // the frame, then the six controls
    EXPECT_EQ(controls[1]->Origin.x, 14);
    EXPECT_EQ(controls[3]->Origin.x, 14);
    EXPECT_EQ(dialog.Size.x, 38);
}

TEST_F(CatalogueCommandsTest, NewCancelledChangesNothing) {
    StartWithJazz();
    FromCollectionMenu("n");
    Key(kbEsc);
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(Catalogue()->Name(), "JAZZ");
}

TEST_F(CatalogueCommandsTest, NewOverAnUnchangedCatalogueAsksNothing) {
    StartWithJazz();
    FromCollectionMenu("n");
    FillCollectionDialog("blues", "Blues");
    // "Attenzione!" is the title of the question box, so its absence shows that the unmodified
    // JAZZ was replaced without asking.
    Then([this] { EXPECT_FALSE(backend.Contains("Attenzione!")); });
    Run();

    EXPECT_EQ(Catalogue()->Name(), "BLUES");
}

// The three answers to the question before a modified catalogue is replaced, and a save that
// fails.
struct TReplaceCase {
    const char* Name;
    // A null answer means that Esc is pressed instead of a letter, which cancels the command.
    const char* Answer;    // typed in the question box
    bool FileNameWorks;    // false: the save fails
    const char* NameAfter; // the catalogue open afterwards
    bool SavedChange;      // the file holds the change
    // GoogleTest calls this to print the parameter by its name in failure messages.
    friend void PrintTo(const TReplaceCase& c, std::ostream* os) { *os << c.Name; }
};

class ReplaceModifiedTest : public CatalogueCommandsTest,
                            public ::testing::WithParamInterface<TReplaceCase> {};

TEST_P(ReplaceModifiedTest, NewAsksAboutTheModifiedCatalogue) {
    const TReplaceCase& c = GetParam();
    StartWithJazz();
    // The description serves as a marker: finding "Changed" in JAZZ.vud afterwards proves that the
    // save took place.
    Catalogue()->SetDescription("Changed");
    Catalogue()->SetModified(true);
    if (!c.FileNameWorks) {
        // The directory "missing" does not exist, so the write fails, and JAZZ.vud in the test
        // directory keeps its loaded contents.
        Catalogue()->SetFileName("missing/JAZZ.vud");
    }
    FromCollectionMenu("n");
    FillCollectionDialog("blues", "Blues");
    // The question comes only after the new collection's dialog has been confirmed, so the answer
    // has to be queued after the dialog's keys.
    ExpectShown("JAZZ has been modified. Save?");
    if (c.Answer != nullptr) {
        Type(c.Answer);
    } else {
        Key(kbEsc);
    }
    if (!c.FileNameWorks) {
        ExpectShown("Error writing the file");
        Key(kbEnter);
    }
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_EQ(Catalogue()->Name(), c.NameAfter);
    EXPECT_EQ(dir.Read("JAZZ.vud").find("Changed") != std::string::npos, c.SavedChange);
    // JAZZ is still open only after Cancel or a failed save. In both cases the change is not on
    // disk, so the catalogue must still count as modified.
    if (Catalogue()->Name() == "JAZZ") {
        EXPECT_TRUE(Catalogue()->Modified());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceModifiedTest,
                         ::testing::Values(TReplaceCase{"Yes", "s", true, "BLUES", true},
                                           TReplaceCase{"No", "n", true, "BLUES", false},
                                           TReplaceCase{"Cancel", nullptr, true, "JAZZ", false},
                                           TReplaceCase{"YesButSaveFails", "s", false, "JAZZ",
                                                        false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CatalogueCommandsTest, EditKeepsTheNameAsTypedAndRenamesTheFile) {
    StartWithJazz();
    // The file's stem differs from the catalogue's name on purpose. Renaming JAZZ to Jazz2 must
    // turn /music/ROCK.vud into /music/Jazz2.vud: the directory stays, the stem is taken from the
    // new name, and unlike in a new collection the case is kept.
    Catalogue()->SetFileName("/music/ROCK.vud");
    FromCollectionMenu("e");
    Then([this] {
        EXPECT_TRUE(backend.Contains("Edit collection")) << Screen();
        EXPECT_TRUE(backend.Contains("JAZZ"));
        EXPECT_TRUE(backend.Contains("Jazz records"));
    });
    Key(kbShiftTab); // from Cancel, where the dialog opens, back to OK...
    Key(kbShiftTab); // ...and to the description
    Key(kbShiftTab); // ...and to the name
    Key(kbCtrlY);
    Type("Jazz2");
    Key(kbEnter);
    Run();

    EXPECT_EQ(Catalogue()->Name(), "Jazz2");
    EXPECT_EQ(Catalogue()->FileName(), "/music/Jazz2.vud");
    EXPECT_TRUE(Catalogue()->Modified());
}

// A catalogue named JAZZ loaded from PRIV.vud, beside an unrelated JAZZ.vud: a new description
// alone keeps it in PRIV.vud.
TEST_F(CatalogueCommandsTest, EditOfTheDescriptionAloneKeepsTheFile) {
    dir.Write("PRIV.vud", JazzCatalogueBytes());
    Key(kbEnter);
    Start({"PRIV"});
    FromCollectionMenu("e");
    Key(kbShiftTab); // from Cancel to OK...
    Key(kbShiftTab); // ...and to the description
    Key(kbCtrlY);
    Type("Private records");
    Key(kbEnter);
    Key(kbF2);
    // PRIV.vud is the catalogue's own file, unchanged since it was loaded, so saving over it asks
    // nothing.
    Then([this] { EXPECT_FALSE(backend.Contains("Attenzione!")) << Screen(); });
    Run();

    EXPECT_EQ(Catalogue()->FileName(), "PRIV.vud");
    EXPECT_NE(dir.Read("PRIV.vud").find("Private records"), std::string::npos);
    // Had the file name been rebuilt from the catalogue's name, the save would have gone to
    // JAZZ.vud.
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
    EXPECT_FALSE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, EditConfirmedUnchangedCountsAsAChange) {
    StartWithJazz();
    FromCollectionMenu("e");
    Key(kbShiftTab); // from Cancel, where the dialog opens, to OK
    Key(kbEnter);
    Run();

    EXPECT_EQ(Catalogue()->Name(), "JAZZ");
    EXPECT_EQ(Catalogue()->FileName(), "JAZZ.vud");
    EXPECT_TRUE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, EditCancelledChangesNothing) {
    StartWithJazz();
    FromCollectionMenu("e");
    Key(kbEnter); // on Cancel, where the dialog opens
    Run();

    EXPECT_FALSE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, LoadThroughTheDialogShowsTheInformation) {
    Start();
    Key(kbF3);
    ExpectShown("Load collection");
    ExpectShown("*.vud");
    ChooseFile("JAZZ");
    ExpectShown("Collection \"JAZZ\":");
    ExpectShown("1 records, 2 tracks");
    Key(kbEnter);
    Run();

    ASSERT_NE(Catalogue(), nullptr);
    // The dialog yields the full path, whereas a catalogue named on the command line keeps the
    // relative name "JAZZ.vud".
    EXPECT_EQ(Catalogue()->FileName(), dir / "JAZZ.vud");
    EXPECT_TRUE(Enabled(cmSave));
}

TEST_F(CatalogueCommandsTest, LoadFailureLeavesNoCatalogue) {
    StartWithJazz();
    dir.Write("BAD.vud", "not a catalogue");
    Key(kbF3);
    ChooseFile("BAD.vud");
    ExpectShown("Errore");
    ExpectShown("Error reading the file");
    Key(kbEnter);
    Run();

    // The earlier catalogue is not kept when a load fails: JAZZ is closed and the commands that
    // need a catalogue are disabled.
    EXPECT_EQ(Catalogue(), nullptr);
    EXPECT_FALSE(Enabled(cmSave));
    EXPECT_FALSE(Enabled(cmCollectionInfo));
}

TEST_F(CatalogueCommandsTest, SaveWritesTheSameBytesBack) {
    StartWithJazz();
    // With the file removed, the bytes compared below can only come from the save.
    std::filesystem::remove(dir / "JAZZ.vud");
    Catalogue()->SetModified(true);
    Key(kbF2);
    Run();

    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
    EXPECT_FALSE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, FailedSaveIsReportedAndStaysModified) {
    StartWithJazz();
    Catalogue()->SetModified(true);
    Catalogue()->SetFileName("missing/JAZZ.vud");
    Key(kbF2);
    ExpectShown("Error writing the file");
    ExpectShown("missing/JAZZ.vud.");
    Key(kbEnter);
    Run();

    EXPECT_TRUE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, SaveAsProposesTheNameAndTakesTheNewFile) {
    StartWithJazz();
    // The file name is made to differ from the catalogue's name, to show that the dialog proposes
    // JAZZ.vud from the name and not OTHER.vud from the current file.
    Catalogue()->SetFileName("OTHER.vud");
    Catalogue()->SetModified(true);
    FromCollectionMenu("a");
    ExpectShown("Save as");
    ExpectShown("JAZZ.vud");
    ChooseFile("COPY");
    Run();

    EXPECT_EQ(dir.Read("COPY.vud"), JazzCatalogueBytes());
    EXPECT_EQ(Catalogue()->FileName(), dir / "COPY.vud");
    EXPECT_FALSE(Catalogue()->Modified());
}

TEST_F(CatalogueCommandsTest, FailedSaveAsKeepsTheOldFileName) {
    StartWithJazz();
    Catalogue()->SetModified(true);
    dir.Write("COPY.vud", "read-only");
    // The file exists and is read-only, so the replace question comes first and the write error
    // only after it has been answered with yes.
    dir.SetMode("COPY.vud", 0444);
    FromCollectionMenu("a");
    ChooseFile("COPY.vud");
    ExpectShown("COPY.vud already exists.");
    Type("s");
    ExpectShown("Error writing the file");
    Key(kbEnter);
    Run();

    // The new file name is taken over only once the write has succeeded, so a later plain save
    // still goes to JAZZ.vud.
    EXPECT_EQ(Catalogue()->FileName(), "JAZZ.vud");
    EXPECT_TRUE(Catalogue()->Modified());
    EXPECT_EQ(dir.Read("COPY.vud"), "read-only");
}

TEST_F(CatalogueCommandsTest, SavesOntoItsOwnUnchangedFileAskNothing) {
    StartWithJazz();
    Catalogue()->SetDescription("Changed once");
    Catalogue()->SetModified(true);
    Key(kbF2);
    // This runs between the two saves; a direct call would act before both. The second save finds
    // the file as the first one left it, not as it was loaded, and must still recognise it as its
    // own.
    Then([this] { Catalogue()->SetDescription("Changed twice"); });
    Key(kbF2);
    Then([this] { EXPECT_FALSE(backend.Contains("Attenzione!")) << Screen(); });
    Run();

    EXPECT_NE(dir.Read("JAZZ.vud").find("Changed twice"), std::string::npos);
}

// The ways a save can come to replace a file that is not the catalogue's own as it was.
enum class TReplaceWay { SaveAs, SaveAfterRename, NewCatalogue, ChangedByAnotherProgram };

struct TReplaceQuestion {
    const char* Name;
    TReplaceWay Way;
    const char* Target;   // the file the save would replace
    const char* Question; // the start of the question, as the box wraps it
};

// GoogleTest finds this by argument-dependent lookup, also when it prints the tuple that holds the
// question.
void PrintTo(const TReplaceQuestion& question, std::ostream* out) {
    *out << question.Name;
}

// The tuple pairs a way of saving with the answer, true for yes, so four ways and two answers make
// eight tests.
class ReplaceQuestionTest
    : public CatalogueCommandsTest,
      public ::testing::WithParamInterface<std::tuple<TReplaceQuestion, bool>> {};

// JAZZ loaded and changed, COPY.vud another catalogue's file.
TEST_P(ReplaceQuestionTest, AsksBeforeReplacingAndNoSavesNothing) {
    const auto& [c, yes] = GetParam();
    StartWithJazz();
    dir.Write("COPY.vud", "another catalogue");
    Catalogue()->SetModified(true);
    switch (c.Way) {
    case TReplaceWay::SaveAs:
        FromCollectionMenu("a");
        ChooseFile("COPY");
        break;
    case TReplaceWay::SaveAfterRename:
        FromCollectionMenu("e");
        Key(kbShiftTab);
        Key(kbShiftTab);
        Key(kbShiftTab);
        Key(kbCtrlY);
        Type("COPY");
        Key(kbEnter);
        Key(kbF2);
        break;
    case TReplaceWay::NewCatalogue:
        // Clearing the flag keeps the question about saving JAZZ from appearing first and taking
        // the answer meant for the replace question.
        Catalogue()->SetModified(false);
        FromCollectionMenu("n");
        FillCollectionDialog("copy", "Copy");
        Key(kbF2);
        break;
    case TReplaceWay::ChangedByAnotherProgram:
        // Written after the catalogue was loaded, so the file no longer matches what the program
        // read, although its name is still the catalogue's own.
        dir.Write("JAZZ.vud", "changed by another program");
        Key(kbF2);
        break;
    }
    // The text is copied by an init-capture because a structured binding such as c cannot be
    // captured directly before C++20.
    Then([this, question = std::string(c.Question)] {
        EXPECT_TRUE(backend.Contains("Attenzione!")) << Screen();
        EXPECT_TRUE(backend.Contains(question)) << Screen();
        EXPECT_TRUE(backend.Contains("Replace")) << Screen();
    });
    Type(yes ? "s" : "n");
    Run();

    const std::string after = dir.Read(c.Target);
    const bool wasModified = c.Way != TReplaceWay::NewCatalogue;
    if (yes) {
        // The earlier contents of each target are plain text and no catalogue, so a successful
        // decode proves that the file was replaced.
        EXPECT_EQ(DecodeCatalogue(after).Status, 0);
        EXPECT_FALSE(Catalogue()->Modified());
    } else {
        EXPECT_EQ(after, c.Way == TReplaceWay::ChangedByAnotherProgram
                             ? "changed by another program"
                             : "another catalogue");
        EXPECT_EQ(Catalogue()->Modified(), wasModified);
    }
    if (c.Way == TReplaceWay::SaveAs) {
        EXPECT_EQ(Catalogue()->FileName(), yes ? dir / "COPY.vud" : "JAZZ.vud");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReplaceQuestionTest,
    ::testing::Combine(
        ::testing::Values(
            TReplaceQuestion{"SaveAs", TReplaceWay::SaveAs, "COPY.vud", "COPY.vud already exists."},
            TReplaceQuestion{"SaveAfterRename", TReplaceWay::SaveAfterRename, "COPY.vud",
                             "COPY.vud already exists."},
            TReplaceQuestion{"NewCatalogue", TReplaceWay::NewCatalogue, "COPY.vud",
                             "COPY.vud already exists."},
            TReplaceQuestion{"ChangedByAnotherProgram", TReplaceWay::ChangedByAnotherProgram,
                             "JAZZ.vud", "JAZZ.vud was changed by another"}),
        ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as SaveAsYes and SaveAsNo; GoogleTest needs them to be unique and free
        // of spaces.
        return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "Yes" : "No");
    });

// A catalogue named "../zz" is saved in the working directory, under a name that is not hidden.
TEST_F(CatalogueCommandsTest, FileNamesMadeFromTheNameStayInTheDirectory) {
    Start();
    FromCollectionMenu("n");
    // Traced through: "../zz" is upper-cased to "../ZZ", the leading dot and the slash each become
    // an underscore, and the second dot stays, which gives "_._ZZ".
    FillCollectionDialog("../zz", "Outside");
    Key(kbF2);
    FromCollectionMenu("a");
    ExpectShown("_._ZZ.vud");
    Key(kbEsc);
    Run();

    EXPECT_EQ(Catalogue()->FileName(), "_._ZZ.vud");
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD JAZZ.vud _._ZZ.vud");
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "ZZ.vud"));
}

TEST_F(CatalogueCommandsTest, InformationText) {
    StartWithJazz();
    // Byte 03 centres the line it starts, and \r ends a line. The literals are split after \x03
    // where the next character is a hexadecimal digit ("C", "1", "E"), since the escape would
    // otherwise swallow it; "J" needs no split.
    EXPECT_EQ(TCatalogueCommands::CollectionInfoText(*Catalogue()),
              "\x03"
              "Collection \"JAZZ\":\r\x03Jazz records\r\r\x03"
              "1 records, 2 tracks\r");
    // An empty description still takes up its line, and a catalogue without records shows "Empty."
    // in place of the counts.
    TMusicCollection empty("ROCK", "");
    EXPECT_EQ(TCatalogueCommands::CollectionInfoText(empty), "\x03"
                                                             "Collection \"ROCK\":\r\x03\r\r\x03"
                                                             "Empty.\r");
}

TEST_F(CatalogueCommandsTest, InformationBoxHasItsFixedPlace) {
    StartWithJazz();
    FromCollectionMenu("i");
    Then([this] {
        // The box spans columns 20 to 59 of the desktop, which starts on line 1.
        EXPECT_EQ(backend.Find("Info").Y, 8) << Screen();
        EXPECT_TRUE(backend.Contains("Jazz records"));
    });
    Key(kbEnter);
    Run();
}

TEST_F(CatalogueCommandsTest, TerminationKeepsUnsavedChangesBesideTheFile) {
    StartWithJazz();
    // Only the flag is set and the contents stay as loaded, so the rescue copy must equal the
    // original bytes. No key is queued to answer a question, as termination asks none.
    Catalogue()->SetModified(true);
    backend.PushTerminate();
    Run();
    EXPECT_TRUE(app->Done().empty());

    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
}

TEST_F(CatalogueCommandsTest, TerminationWritesNothingForAnUnchangedCatalogue) {
    StartWithJazz();
    backend.PushTerminate();
    Run();
    // Done is called before looking for the file, so that a copy written during shutdown would be
    // noticed too.
    EXPECT_TRUE(app->Done().empty());

    EXPECT_FALSE(std::filesystem::exists(dir / "JAZZ.vud.save"));
}

} // namespace
