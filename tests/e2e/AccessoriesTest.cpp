// The accessories in a real terminal, as a new user tries them: the instructions on F1, the
// video mode, the System box, the command shell and the way back, the mouse options with a
// double click on their field, and the ASCII table by keys and by mouse.
#include "ProgramInTerminal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class AccessoriesInTerminal : public ProgramInTerminal {
protected:
    void Start(TmuxSession::TOptions options = {}) {
        ProgramInTerminal::Start({":"}, std::move(options));
        WaitFor("Help F1");
    }
    // Opens the first menu (the one marked with three bars) and chooses an entry by its letter.
    void FirstMenu(const std::string& letter) {
        Keys({"F10"});
        Keys({"Enter"});
        WaitFor("Video mode");
        Keys({letter});
    }
    std::string Line(size_t row) const {
        const std::vector<std::string> screen = session->Screen();
        return row < screen.size() ? screen[row] : std::string();
    }
    // The bytes the program writes to the terminal from now on go to `leaf` as well.
    void RecordOutput(const std::string& leaf) {
        const std::string command = "tmux -S '" + session->Format("#{socket_path}") +
                                    "' pipe-pane -O -t '" + session->Format("#{session_name}") +
                                    "' 'cat >> " + root + "/" + leaf + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void WaitForOutput(const std::string& leaf, const std::string& bytes) {
        const bool sent = session->WaitUntil([&](const std::vector<std::string>&) {
            return dir.Read(leaf).find(bytes) != std::string::npos;
        });
        ASSERT_TRUE(sent) << "the program did not write the request";
    }
    // Line 9 of the screen with its colours (the double-click field of the mouse options).
    std::string FieldLine() const {
        const std::string screen = session->ScreenWithColours();
        size_t start = 0;
        for (int row = 0; row < 9 && start != std::string::npos; ++row) {
            start = screen.find('\n', start);
            start = start == std::string::npos ? start : start + 1;
        }
        return start == std::string::npos ? ""
                                          : screen.substr(start, screen.find('\n', start) - start);
    }
    std::string Cursor() const { return session->Format("#{cursor_x},#{cursor_y}"); }
};

TEST_F(AccessoriesInTerminal, F1OpensTheInstructionsZoomedAndTheyScroll) {
    Start();
    Keys({"F1"});
    WaitFor("Instructions");
    WaitFor("A catalogue program for a music collection");
    // Zoomed: the frame takes the whole width of the desktop, right under the menu bar.
    EXPECT_TRUE(Line(1).starts_with("╔")) << session->ScreenText();
    EXPECT_TRUE(Line(1).ends_with("╗")) << session->ScreenText();
    EXPECT_NE(Line(1).find(" Instructions "), std::string::npos) << session->ScreenText();
    EXPECT_FALSE(Shows("1. WHAT THE PROGRAM KEEPS")) << session->ScreenText();
    Keys({"PageDown"});
    WaitFor("1. WHAT THE PROGRAM KEEPS");
    WaitForGone("A catalogue program for a music collection");
    Keys({"C-PageDown"}); // to the end
    WaitFor("the program in another terminal.");
    Keys({"M-F3"});
    WaitForGone("Instructions");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AccessoriesInTerminal, VideoModeAsksForFiftyLinesAndBackAndFollowsTheTerminal) {
    Start();
    RecordOutput("terminal.out");
    FirstMenu("v");
    WaitForOutput("terminal.out", "\033[8;50;80t");
    // tmux keeps its size: the program says so and stays usable on 25 lines.
    WaitFor("The terminal stays at 25 lines.");
    Keys({"Enter"});
    WaitForGone("The terminal stays");
    Keys({"M-t"});
    WaitFor("ASCII table");
    Keys({"M-F3"});
    WaitForGone("ASCII table");
    EXPECT_TRUE(Line(24).starts_with(" Help F1")) << session->ScreenText();

    // A terminal that takes the request: the program follows the 50 lines.
    session->Resize(80, 50);
    ASSERT_TRUE(session->WaitUntil([](const std::vector<std::string>& screen) {
        return screen.size() == 50 && screen[49].starts_with(" Help F1");
    })) << session->ScreenText();
    FirstMenu("v");
    WaitForOutput("terminal.out", "\033[8;25;80t");
    WaitFor("The terminal stays at 50 lines."); // tmux does not answer the request
    Keys({"Enter"});
    WaitForGone("The terminal stays");
    session->Resize(80, 25);
    ASSERT_TRUE(session->WaitUntil([](const std::vector<std::string>& screen) {
        return screen.size() == 25 && screen[24].starts_with(" Help F1");
    })) << session->ScreenText();
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AccessoriesInTerminal, SystemBoxTellsTheDirectoryTheDiskTheSystemAndTheMemory) {
    Start();
    FirstMenu("s");
    WaitFor(" System ");
    WaitFor("Current directory: " + root);
    WaitFor("Date and time: ");
    WaitFor(" K (");
    WaitFor("Operative System: ");
    WaitFor(" bytes");
    Keys({"Enter"});
    WaitForGone(" System ");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AccessoriesInTerminal, TheShellNamesTheWayBackAndTheScreenComesBack) {
    TmuxSession::TOptions options;
    options.Environment = {{"COMSPEC", "/bin/sh"}};
    Start(options);
    Keys({"M-f", "d"});
    WaitFor("Type exit to return to Duvizo 0.9 R3...");
    WaitForGone("Help F1");
    Text("echo shell-$((6 * 7))");
    Keys({"Enter"});
    WaitFor("shell-42");
    // The message has a line of its own: the shell's prompt, with the command, is on the next.
    const std::vector<std::string> screen = session->Screen();
    const auto message = std::find_if(screen.begin(), screen.end(), [](const std::string& line) {
        return line.find("Type exit") != std::string::npos;
    });
    ASSERT_NE(message, screen.end()) << session->ScreenText();
    EXPECT_EQ(message->substr(0, message->find_last_not_of(' ') + 1),
              "Type exit to return to Duvizo 0.9 R3...")
        << session->ScreenText();
    ASSERT_NE(message + 1, screen.end());
    EXPECT_NE((message + 1)->find("echo shell-"), std::string::npos) << session->ScreenText();
    Text("exit");
    Keys({"Enter"});
    WaitFor("Help F1");
    WaitForGone("shell-42");
    EXPECT_TRUE(Line(0).find("File") != std::string::npos) << session->ScreenText();
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AccessoriesInTerminal, MouseOptionsFieldAnswersADoubleClick) {
    Start();
    Keys({"M-p", "m"});
    WaitFor("Mouse options");
    WaitFor("Fast       Medium      Slow");
    // The dialog is centred on the desktop: its field is on line 9, from column 26.
    ASSERT_NE(Line(9).find("Fast       Medium      Slow"), std::string::npos)
        << session->ScreenText();
    const std::string before = FieldLine();
    session->SendMouseClick(27, 9);
    session->SendMouseClick(27, 9);
    ASSERT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return FieldLine() != before;
    })) << "the field kept its colour: "
        << before;
    EXPECT_NE(FieldLine().find("Fast       Medium      Slow"), std::string::npos);
    Keys({"Escape"});
    WaitForGone("Mouse options");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(AccessoriesInTerminal, AsciiTableByKeysAndByMouse) {
    Start();
    Keys({"M-t"});
    WaitFor("ASCII table");
    WaitFor(" Char:   Decimal:    0 Hex: 00");
    Text("A");
    WaitFor(" Char: A Decimal:   65 Hex: 41");
    // The window's corner is at (2, 3) of the screen, the grid one cell further in.
    EXPECT_EQ(Cursor(), "4,6");
    Keys({"End"});
    WaitFor("Decimal:  255 Hex: FF");
    EXPECT_EQ(Cursor(), "34,11");
    session->SendMouseClick(5, 6);
    WaitFor(" Char: B Decimal:   66 Hex: 42");
    session->SendMousePress(4, 5);
    session->SendMouseDrag(6, 7);
    session->SendMouseRelease(6, 7);
    WaitFor(" Char: c Decimal:   99 Hex: 63");
    Keys({"Home"});
    WaitFor("Decimal:    0 Hex: 00");
    // Asked for again, the same table: still one.
    Keys({"M-t"});
    Keys({"M-F3"});
    WaitForGone("ASCII table");
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
