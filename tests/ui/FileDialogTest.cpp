/*
 * Drives a file dialog over real files in a test directory. Most tests queue keys, clicks and
 * callbacks on the headless back end and then call Run; a callback checks the dialog at its place
 * in the script, after the input queued before it. A script that runs out ends the dialog with
 * cmCancel. Name completion and data exchange are tested by calling the dialog directly, without
 * Run. The fixture owns the dialog, so its directory, pattern and file name can still be read once
 * it has closed.
 */
#include "UiTestSupport.h"
#include "host/CaseText.h"
#include "host/FileTestDirectory.h"
#include "term/KeyCodes.h"
#include "ui/TFileDialog.h"
#include "ui/TFileInfoPane.h"
#include "ui/TFileInputLine.h"
#include "ui/TFileList.h"
#include "ui/THistoryList.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace keys;

namespace {

// A directory with catalogues in both cases, other files, hidden entries and a subdirectory,
// and a file dialog looking at it.
class FileDialogTest : public UiTest {
protected:
    // The files come before Open because the dialog fills its list while it is being built: tests
    // read Listed() without running it.
    void SetUp() override {
        UiTest::SetUp();
        // Five bytes: the size that the information pane test looks for.
        dir.Write("rock.vud", "12345");
        dir.Write("JAZZ.VUD", "");
        dir.Write("notes.txt", "");
        dir.Write("readme", "");
        dir.Write(".hidden.vud", "");
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_directory(dir / ".git");
        dir.Write("sub/deep.vud", "");
        Open("*.vud", fdOpenButton);
    }

    // May be called again before Run to replace the dialog that SetUp made. Queued callbacks reach
    // the dialog through the member, so they see the latest one. The 100 is the history list that
    // the name line records into.
    void Open(const std::string& pattern, uint16_t options) {
        dialog =
            std::make_unique<TFileDialog>(dir / pattern, "Load collection", "~N~ame", options, 100);
    }
    // Runs the dialog on the script; the command that ended it.
    uint16_t Run() { return app->ExecView(dialog.get()); }
    void Key(uint16_t code) { backend.PushKey(code); }
    void Type(const char* text) { backend.PushText(text); }
    void Then(std::function<void()> check) { backend.PushCallback(std::move(check)); }
    // The texts of the file list, in its order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (int i = 0; i < dialog->FileList->Range; ++i) {
            names.push_back(dialog->FileList->GetText(i, 255));
        }
        return names;
    }
    // Sets the text directly, with no events, unlike Type, which queues keystrokes for Run.
    void TypeName(const std::string& name) { dialog->FileName->SetText(name); }
    // The screen cell of (x, y) in the list (the dialog runs centred on the desktop).
    TPoint InList(int x, int y) const { return dialog->FileList->MakeGlobal({x, y}); }

    // Declared before the dialog, so the dialog is destroyed first, while its directory object
    // still exists.
    TFileTestDirectory dir;
    std::unique_ptr<TFileDialog> dialog;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesThenTheParent) {
    EXPECT_EQ(dialog->Directory, dir.Path() + "/");
    EXPECT_EQ(dialog->WildCard, "*.vud");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"JAZZ.VUD", "rock.vud", "sub/", ".."}));
    // Screen text is checked from a callback because the dialog is drawn only once it runs.
    Then([this] {
        EXPECT_TRUE(backend.Contains(" Load collection ")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("JAZZ.VUD")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("Apri"));
        EXPECT_TRUE(backend.Contains("Annulla"));
        EXPECT_FALSE(backend.Contains(" OK "));
        EXPECT_TRUE(backend.Contains("Files"));
        EXPECT_TRUE(backend.Contains("Name"));
        EXPECT_TRUE(backend.Contains("▐↓▌"));
    });
    Run();
}

// A pattern that starts with a dot brings in hidden names, directories included, and here leaves
// out JAZZ.VUD and rock.vud. "*.*" also matches "readme", which has no dot, but no hidden entry.
// Plain directories are listed whatever the pattern.
TEST_F(FileDialogTest, PatternsMatchWithoutCaseAndMayShowHiddenFiles) {
    Open(".*.VUD", fdOkButton);
    EXPECT_EQ(Listed(), (std::vector<std::string>{".hidden.vud", ".git/", "sub/", ".."}));
    Open("*.*", fdOkButton);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"JAZZ.VUD", "notes.txt", "readme", "rock.vud",
                                                  "sub/", ".."}));
    Then([this] {
        EXPECT_TRUE(backend.Contains(" OK ")) << backend.ScreenText();
        EXPECT_FALSE(backend.Contains("Apri"));
    });
    Run();
}

// The list holds JAZZ.VUD, rock.vud, sub/ and "..". Tab lands on the first, one Down reaches
// rock.vud and a second reaches sub/.
TEST_F(FileDialogTest, TheInformationPaneShowsThePatternAndTheFocusedEntry) {
    Open("*.vud", fdOpenButton);
    Key(kbTab); // to the list: the history icon is not selectable
    Key(kbDown);
    Then([this] {
        // Relies on the pane being the dialog's last view. A failed ASSERT leaves only this
        // callback; the script goes on.
        auto* pane = dynamic_cast<TFileInfoPane*>(dialog->Last());
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->Entry);
        EXPECT_EQ(pane->Entry->Name, "rock.vud");
        TPoint p = pane->MakeGlobal({0, 0});
        std::string path = backend.TextAt(p.x, p.y, pane->Size.x);
        EXPECT_NE(path.find(dir.Path() + "/*.vud"), std::string::npos) << path;
        std::string facts = backend.TextAt(p.x, p.y + 1, pane->Size.x);
        // A blank, the eight characters of the name and a blank make the ten compared.
        EXPECT_EQ(facts.substr(0, 10), " rock.vud ");
        EXPECT_NE(facts.find("5  "), std::string::npos) << facts;
        EXPECT_EQ(dialog->FileName->GetText(), "rock.vud"); // the line follows the list
    });
    Key(kbDown);
    Then([this] {
        auto* pane = dynamic_cast<TFileInfoPane*>(dialog->Last());
        TPoint p = pane->MakeGlobal({0, 1});
        EXPECT_NE(backend.TextAt(p.x, p.y, pane->Size.x).find("<DIR>"), std::string::npos);
        // A focused directory puts its name and the current pattern in the line, so that Enter
        // goes into it with the pattern kept.
        EXPECT_EQ(dialog->FileName->GetText(), "sub/*.vud");
    });
    Run();
}

struct NameCase {
    const char* Typed;
    const char* Expected; // relative to the test directory, or absolute when it starts with /
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << QuotedCaseText(c.Typed); }
};

class FileNameTest : public FileDialogTest, public ::testing::WithParamInterface<NameCase> {};

// Needs no Run, since GetFileName works from the line's text, the directory and the pattern.
TEST_P(FileNameTest, GetFileNameGivesAFullPath) {
    TypeName(GetParam().Typed);
    const std::string expected = GetParam().Expected[0] == '/' ? std::string(GetParam().Expected)
                                                               : dir / GetParam().Expected;
    EXPECT_EQ(dialog->GetFileName(), expected);
}

// An existing name is matched before an extension is added: "README" finds readme, while "pop"
// finds nothing and becomes pop.vud. In "sub/../sub/deep" the ".." is folded away and "deep" gets
// the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(NameCase{"pop", "pop.vud"},          // the pattern's extension added
                      NameCase{"pop.txt", "pop.txt"},      // an extension of its own
                      NameCase{"pop.", "pop."},            // a dot says: no extension
                      NameCase{"readme", "readme"},        // the file exists as typed
                      NameCase{"README", "readme"},        // in another case: the file on disk
                      NameCase{"ROCK", "rock.vud"},        // extension added, then found
                      NameCase{"Rock.Vud", "rock.vud"},    //
                      NameCase{"  jazz.vud ", "JAZZ.VUD"}, // blanks around it do not count
                      NameCase{"sub/../sub/deep", "sub/deep.vud"},
                      NameCase{"/tmp/other", "/tmp/other.vud"},
                      NameCase{"sub", "sub"})); // a directory stays as it is

// The extension of "*.*" is itself a wildcard, so there is nothing to append to "pop".
TEST_F(FileDialogTest, APatternWithoutAPlainExtensionAddsNone) {
    Open("*.*", fdOkButton);
    TypeName("pop");
    EXPECT_EQ(dialog->GetFileName(), dir / "pop");
}

TEST_F(FileDialogTest, EnteringASubdirectoryAndChoosingAFileByKeyboard) {
    Key(kbAltF); // the "~F~iles" label focuses the list
    Type("s");   // finds "sub/"
    Then([this] { EXPECT_EQ(dialog->FileName->GetText(), "sub/*.vud"); });
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(dialog->Directory, dir / "sub/");
        EXPECT_EQ(Listed(), (std::vector<std::string>{"deep.vud", ".."}));
        EXPECT_EQ(dialog->Current, dialog->FileList);
        EXPECT_EQ(dialog->FileName->GetText(), "deep.vud");
        EXPECT_TRUE(backend.Contains("deep.vud"));
    });
    Key(kbEnter);
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir / "sub/deep.vud");
    TDataRecord record;
    TDataWriter writer(record);
    dialog->GetData(writer);
    // GetData must write exactly as many bytes as DataSize announces.
    EXPECT_EQ(record.size(), dialog->DataSize());
    EXPECT_EQ(TFileDialog::NameIn(record), dir / "sub/deep.vud");
}

TEST_F(FileDialogTest, TabIntoTheListShowsItsFocusedFileSoOneEnterOpensIt) {
    Key(kbTab);
    Then([this] {
        EXPECT_EQ(dialog->Current, dialog->FileList);
        EXPECT_EQ(dialog->FileName->GetText(), "JAZZ.VUD");
    });
    Key(kbEnter);
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir / "JAZZ.VUD");
}

TEST_F(FileDialogTest, TheParentEntryGoesUp) {
    Open("sub/*.vud", fdOpenButton);
    EXPECT_EQ(dialog->Directory, dir / "sub/");
    Key(kbTab);
    // Goes to the last entry; the list is deep.vud, then "..".
    Key(kbCtrlPgDn); // ".."
    Key(kbEnter);
    Run();
    EXPECT_EQ(dialog->Directory, dir.Path() + "/");
    EXPECT_EQ(dialog->WildCard, "*.vud");
}

// The list's screen position is taken from inside the running dialog, so the outer callback queues
// the clicks. Two clicks on one cell without a pause make a double click. The inner callback is
// queued after them and finds the new directory, where deep.vud is in row 0.
TEST_F(FileDialogTest, EnteringADirectoryAndChoosingAFileByMouse) {
    Then([this] {
        TPoint sub = InList(2, 2); // third entry of the first column
        backend.PushClick(sub.x, sub.y);
        backend.PushClick(sub.x, sub.y);
        Then([this] {
            EXPECT_EQ(dialog->Directory, dir / "sub/");
            TPoint deep = InList(2, 0);
            backend.PushClick(deep.x, deep.y);
            backend.PushClick(deep.x, deep.y);
        });
    });
    EXPECT_EQ(Run(), cmFileOpen);
    EXPECT_EQ(dialog->GetFileName(), dir / "sub/deep.vud");
}

TEST_F(FileDialogTest, TypingADirectoryNameOrAPatternChangesTheList) {
    Type("sub");
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(dialog->Directory, dir / "sub/");
        EXPECT_EQ(dialog->Current, dialog->FileList);
    });
    // Entering sub/ left the focus in the list, so the name line must be focused again. The ".."
    // typed next is relative to sub/ and leads back up.
    Key(kbAltN);
    Type("../*.TXT");
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(dialog->Directory, dir.Path() + "/");
        EXPECT_EQ(dialog->WildCard, "*.TXT");
        EXPECT_EQ(Listed(), (std::vector<std::string>{"notes.txt", "sub/", ".."}));
    });
    EXPECT_EQ(Run(), cmCancel); // the script ran out with the dialog still open
}

// A file name and a pattern in a missing directory get different messages. Neither closes the
// dialog, and the refused pattern leaves WildCard unchanged.
TEST_F(FileDialogTest, ANameThatCannotBeAFileIsRefused) {
    Type("nowhere/x.vud");
    Key(kbEnter);
    Then([this] {
        EXPECT_TRUE(backend.Contains("Nome di file non valido.")) << backend.ScreenText();
    });
    Key(kbEnter); // closes the message
    Then([this] { EXPECT_EQ(dialog->Current, dialog->FileName); });
    Key(kbAltN);
    Type("nowhere/*.vud");
    Key(kbEnter);
    Then(
        [this] { EXPECT_TRUE(backend.Contains("Directory non valida.")) << backend.ScreenText(); });
    // Closes the second message; only the Esc after it closes the dialog.
    Key(kbEnter);
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(dialog->WildCard, "*.vud");
}

// SetData with a pattern reloads the list without Run, while a plain name just waits in the line
// for Enter.
TEST_F(FileDialogTest, TheDataRecordGivesTheInitialTextAndAPatternIsAppliedAtOnce) {
    Open("*.vud", fdOkButton);
    TDataRecord record = TFileDialog::MakeData("*.txt");
    TDataReader reader(record);
    dialog->SetData(reader);
    EXPECT_EQ(dialog->WildCard, "*.txt");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"notes.txt", "sub/", ".."}));
    EXPECT_EQ(dialog->FileName->GetText(), "*.txt");

    TDataRecord named = TFileDialog::MakeData("output.txt");
    TDataReader namedReader(named);
    dialog->SetData(namedReader);
    Key(kbEnter); // OK: a new file in an existing directory
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(dialog->GetFileName(), dir / "output.txt");
    // One entry, as typed and without the directory: the "*.txt" set earlier was never confirmed,
    // so it is not recorded.
    EXPECT_EQ(HistoryCount(100), 1);
    EXPECT_EQ(HistoryStr(100, 0), "output.txt");
}

} // namespace
