/*
 * Runs TChDirDialog on a real directory tree and checks its screen, its list, its input line and
 * the working directory of the process. A test first queues keys, texts and callbacks; Run then
 * opens the dialog modally and plays them in that order. Checks inside Then see the dialog while
 * it is open, those after Run see what it left behind. The working directory belongs to the whole
 * process, so the fixture changes it before each test and restores it afterwards.
 */
#include "UiTestSupport.h"
#include "host/FileTestDirectory.h"
#include "host/SystemFacts.h"
#include "term/KeyCodes.h"
#include "ui/TButton.h"
#include "ui/TChDirDialog.h"
#include "ui/TDirListBox.h"
#include "ui/TInputLine.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace keys;

namespace {

// The working directory is dir/a, which holds b and c (and a hidden one); the test puts the
// old working directory back.
class ChDirDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        previous = host::CurrentDirectory();
        // Resolves symbolic links, so that root can be compared with the path the system reports
        // for the working directory.
        root = std::filesystem::canonical(dir.Path()).string();
        // The parent "a" has to come first, because create_directory makes one level at a time.
        // Making c before b shows that the list is sorted and not in order of creation.
        for (const char* sub : {"a", "a/c", "a/b", "a/.hidden"}) {
            std::filesystem::create_directory(root + "/" + sub);
        }
        ASSERT_EQ(::chdir((root + "/a").c_str()), 0);
        // Built after the change of directory, since the dialog starts from the working directory.
        dialog = std::make_unique<TChDirDialog>(cdNormal, 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(previous.c_str()), 0);
        UiTest::TearDown();
    }

    // The fixture keeps ownership of the dialog, so a test can still read its fields after this
    // returns.
    uint16_t Run() { return app->ExecView(dialog.get()); }
    void Key(uint16_t code) { backend.PushKey(code); }
    void Type(const char* text) { backend.PushText(text); }
    void Then(std::function<void()> check) { backend.PushCallback(std::move(check)); }

    TFileTestDirectory dir;
    std::string root;
    std::string previous;
    std::unique_ptr<TChDirDialog> dialog;
};

TEST_F(ChDirDialogTest, LooksAsExpected) {
    Then([this] {
        EXPECT_EQ(dialog->GetBounds(), TRect(16, 2, 64, 20));
        for (const char* text :
             {" Cambia Directory ", "Nome Directory", "Directory", " OK ", "Cambia", "Annulla"}) {
            EXPECT_TRUE(backend.Contains(text)) << text << "\n" << backend.ScreenText();
        }
    });
    Run();
    EXPECT_EQ(dialog->DirInput->GetMaxLen(), 68);
    EXPECT_EQ(dialog->DirInput->GetText(), root + "/a");
    // The dialog takes no part in data records, although it has an input line.
    EXPECT_EQ(dialog->DataSize(), 0u);
}

TEST_F(ChDirDialogTest, TheTreeRunsFromTheRootToTheDirectoryAndItsSubdirectories) {
    const std::vector<std::string>& lines = dialog->DirList->List();
    std::vector<std::string> parts;
    for (const auto& part : std::filesystem::path(root + "/a")) {
        // Iterating an absolute path yields "/" first; it is skipped because the root has its own
        // line, checked separately below.
        if (part != "/") {
            parts.push_back(part.string());
        }
    }
    // Three lines more than the path has parts: the root, b and c. The hidden directory is not
    // listed.
    ASSERT_EQ(lines.size(), parts.size() + 3);
    EXPECT_EQ(lines[0], "/");
    for (size_t i = 0; i < parts.size(); ++i) {
        // Each level is indented by two more columns. The three bytes are the CP437 line
        // characters for a branch that goes on downwards.
        EXPECT_EQ(lines[i + 1], std::string(2 * i, ' ') + "\xC0\xC4\xC2" + parts[i]);
    }
    const std::string indent(2 * parts.size(), ' ');
    EXPECT_EQ(lines[parts.size() + 1], indent + "\xC3\xC4\xC4" + "b");
    EXPECT_EQ(lines[parts.size() + 2], indent + "\xC0\xC4\xC4" + "c");
    // The directory itself has the focus and is shown as the chosen one.
    EXPECT_EQ(dialog->DirList->Focused, static_cast<int>(parts.size()));
    EXPECT_TRUE(dialog->DirList->IsSelected(static_cast<int>(parts.size())));
    EXPECT_EQ(dialog->DirList->DirectoryOf(static_cast<int>(parts.size()) + 2), root + "/a/c");
    Then([this] {
        EXPECT_TRUE(backend.Contains("├──b")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("└──c"));
    });
    Run();
}

TEST_F(ChDirDialogTest, AMissingDirectoryIsRefused) {
    Type("/nowhere/at/all");
    Key(kbEnter);
    Then([this] {
        EXPECT_TRUE(backend.Contains("Directory non valida.")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("Errore"));
    });
    Key(kbEnter); // closes the message; the dialog stays
    // After the message is closed the focus is on the path line, ready for a correction.
    Then([this] { EXPECT_EQ(dialog->Current, dialog->DirInput); });
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(host::CurrentDirectory(), root + "/a");
}

TEST_F(ChDirDialogTest, AcceptingChangesTheWorkingDirectory) {
    // The letter replaces the path shown; appended to it, it would name root/ab, which does not
    // exist.
    Type("b"); // relative to the directory shown
    Key(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(host::CurrentDirectory(), root + "/a/b");
}

TEST_F(ChDirDialogTest, CambiaOpensTheFocusedDirectoryOnlyInTheDialog) {
    Key(kbAltD);
    Key(kbDown);  // b
    Key(kbEnter); // the tree has the focus: Enter is "Cambia"
    Then([this] {
        EXPECT_EQ(dialog->DirList->Directory(), root + "/a/b");
        EXPECT_EQ(dialog->DirInput->GetText(), root + "/a/b");
        // The process still stands in the old directory here; only accepting with OK moves it.
        EXPECT_EQ(host::CurrentDirectory(), root + "/a");
        EXPECT_TRUE(dialog->ChDirButton->IsDefault());
    });
    Key(kbAltK); // O~K~
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(host::CurrentDirectory(), root + "/a/b");
}

TEST_F(ChDirDialogTest, AnnullaGoesBackToTheStartingDirectory) {
    Key(kbAltD);
    Key(kbUp); // the parent of a
    Key(kbAltC);
    Then([this] { EXPECT_EQ(dialog->DirList->Directory(), root); });
    // Annulla resets the list and the path but does not close the dialog: the callback after it
    // still runs, and it takes the OK key to end.
    Key(kbAltA);
    Then([this] {
        EXPECT_EQ(dialog->DirList->Directory(), root + "/a");
        EXPECT_EQ(dialog->DirInput->GetText(), root + "/a");
    });
    Key(kbAltK);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(host::CurrentDirectory(), root + "/a");
}

TEST_F(ChDirDialogTest, EscapeChangesNothing) {
    // An existing directory other than the current one, so accepting it by mistake would show in
    // the last check.
    Type(root.c_str());
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(host::CurrentDirectory(), root + "/a");
}

} // namespace
