// The file dialog in a real terminal: duvizo_dialogdemo's F3 runs it in a directory of
// catalogues; a file in a subdirectory is chosen by keyboard and by mouse, and the full name
// the dialog gives is checked.
#include "ProgramInTerminal.h"
#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Starts the demo program in tmux, works its file dialog by keys and mouse, and checks which name
// it hands back. SetUp fills a directory and starts the program there; each test then calls
// OpenDialog, makes its choice and calls ExpectChosen, which reads the outcome from the screen.
// Expected file names are built from the shared root path. Screen changes arrive with a delay, so
// the steps wait for a known text before they send input that depends on it.
class FileDialogInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        DUVIZO_REQUIRE_TMUX();
        // The paths on the screen are compared as text, so symbolic links are resolved here to
        // match the directory the program runs in.
        root = std::filesystem::canonical(dir.Path()).string();
        dir.Write("a.vud", "");
        dir.Write("notes.txt", "");
        std::filesystem::create_directory(dir / "music");
        // Five bytes, so that the size shown for this file is 5.
        dir.Write("music/rock.vud", "12345");
        dir.Write("music/Jazz.VUD", "");
        TmuxSession::TOptions options;
        options.Directory = root;
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{TmuxSession::Program("dialogdemo")}, options);
        ASSERT_TRUE(session->WaitFor("Name: [Duvizo]")) << session->ScreenText();
    }

    void OpenDialog() {
        session->SendKey("F3");
        ASSERT_TRUE(session->WaitFor(root + "/*.vud")) << session->ScreenText();
    }

    // The screen cell where text first appears, columns counted in characters.
    struct TCell {
        // A negative value means the text was not found; DoubleClickOn tests x for it.
        int x = -1;
        int y = -1;
    };
    TCell Find(const std::string& text) const {
        std::vector<std::string> lines = session->Screen();
        for (size_t y = 0; y < lines.size(); ++y) {
            size_t at = lines[y].find(text);
            if (at == std::string::npos) {
                continue;
            }
            // Lines are UTF-8, so the byte offset becomes a column by counting the bytes that are
            // not continuation bytes (10xxxxxx). For "ab" in "│ab" the offset is 3, but one
            // character stands before it, so the column is 1.
            int column = 0;
            for (size_t i = 0; i < at; ++i) {
                column += (static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80;
            }
            return {column, static_cast<int>(y)};
        }
        return {};
    }
    // Clicks the first match from the top, so the text must not also occur higher on the screen.
    void DoubleClickOn(const std::string& text) {
        TCell cell = Find(text);
        ASSERT_GE(cell.x, 0) << "no \"" << text << "\" on the screen\n" << session->ScreenText();
        session->SendMouseClick(cell.x, cell.y);
        session->SendMouseClick(cell.x, cell.y);
    }
    void ExpectChosen(const std::string& ending, const std::string& name) {
        ASSERT_TRUE(session->WaitFor("Ended: " + ending)) << session->ScreenText();
        EXPECT_TRUE(session->WaitFor("File: [" + name + "]")) << session->ScreenText();
    }

    // Declared before session and so destroyed after it: the directory object outlives the
    // program's terminal.
    TFileTestDirectory dir;
    std::string root;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(FileDialogInTerminal, KeyboardChoosesAFileInASubdirectory) {
    OpenDialog();
    std::string screen = session->ScreenText();
    std::cout << screen << "\n";
    EXPECT_NE(screen.find("═ Load collection ═"), std::string::npos) << screen;
    EXPECT_NE(screen.find("*.vud"), std::string::npos) << "the initial text in the name line";
    EXPECT_NE(screen.find("▐↓▌"), std::string::npos) << "the history icon";
    EXPECT_NE(screen.find("a.vud"), std::string::npos);
    EXPECT_NE(screen.find("music/"), std::string::npos);
    EXPECT_EQ(screen.find("notes.txt"), std::string::npos) << "only names matching the pattern";
    EXPECT_NE(screen.find("Apri"), std::string::npos);
    EXPECT_NE(screen.find("Annulla"), std::string::npos);

    session->SendKey("M-f");   // to the list through its label
    session->SendText("m");    // finds "music/"
    session->SendKey("Enter"); // enters it
    ASSERT_TRUE(session->WaitFor(root + "/music/*.vud")) << session->ScreenText();
    EXPECT_TRUE(session->WaitFor("Jazz.VUD"));
    session->SendText("r");
    // Waiting for the name with its size makes sure the search has reached rock.vud before Enter
    // acts on the list.
    ASSERT_TRUE(session->WaitFor("rock.vud                 5")) << session->ScreenText();
    std::cout << session->ScreenText() << "\n";
    session->SendKey("Enter");
    ExpectChosen("cmFileOpen", root + "/music/rock.vud");
}

TEST_F(FileDialogInTerminal, MouseChoosesAFileInASubdirectory) {
    OpenDialog();
    // The list's first column ends with its divider (the name line may show the same name).
    DoubleClickOn("music/        │");
    // Until the new path shows, the screen may still hold the old list, where Jazz.VUD cannot be
    // found.
    ASSERT_TRUE(session->WaitFor(root + "/music/*.vud")) << session->ScreenText();
    DoubleClickOn("Jazz.VUD      │");
    ExpectChosen("cmFileOpen", root + "/music/Jazz.VUD");
}

TEST_F(FileDialogInTerminal, ATypedNameBecomesAFullPathWithTheExtension) {
    OpenDialog();
    session->SendText("music/new"); // replaces the selected "*.vud"
    session->SendKey("Enter");
    ExpectChosen("cmFileOpen", root + "/music/new.vud");

    OpenDialog();
    // A name that differs from a file's only in case comes back in the file's spelling; music/new
    // matched nothing and kept its own.
    session->SendText("music/ROCK"); // the file on disk is rock.vud
    session->SendKey("Enter");
    ExpectChosen("cmFileOpen", root + "/music/rock.vud");
}

TEST_F(FileDialogInTerminal, AccentedNamesAreShownAndGivenAsTheyStandOnDisk) {
    // Written after the program started, so it is listed only if the directory is read later than
    // that.
    dir.Write("citt\u00E0.vud", "");
    OpenDialog();
    ASSERT_TRUE(session->WaitFor("citt\u00E0.vud")) << session->ScreenText();
    session->SendKey("M-f");
    session->SendText("c");
    session->SendKey("Enter");
    ExpectChosen("cmFileOpen", root + "/citt\u00E0.vud");
}

TEST_F(FileDialogInTerminal, EscapeGivesNoName) {
    OpenDialog();
    session->SendKey("Escape");
    ExpectChosen("cmCancel", "");
    // An exit status of 0 shows that the program went on working after the cancelled dialog.
    session->SendKey("M-x");
    EXPECT_EQ(session->WaitForExit(), 0);
}

} // namespace
