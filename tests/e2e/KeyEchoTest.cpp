// The curses back end in a real terminal: every key the program uses, typed text, mouse, resize,
// signals and the glyphs and colours on the screen, checked through duvizo_keyecho in tmux.
#include "ProgramInTerminal.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sends keys, text, mouse reports, resizes and signals to the echo program through tmux, then
// checks the events it prints and the screen it draws. The key tables and EveryKey give pairs of a
// tmux key name and the expected code. Start runs the program on a chosen terminal type, and
// ExpectEvent follows its numbered events, so a test has to expect them in the order it caused
// them. Terminal modes and exit statuses are asked of tmux, to show that the terminal is given
// back when the program stops or runs a shell.
struct TKeyCase {
    const char* name; // tmux key name
    // The scan code is in the high byte and the character in the low one: Enter is 0x1C0D, scan
    // code 0x1C and character 0x0D. Keys without a character have 0 there, as F1 with 0x3B00.
    uint16_t code;
};

// Function keys, editing and cursor keys, Alt and Ctrl forms.
const TKeyCase kNamedKeys[] = {
    {"F1", 0x3B00},     {"F2", 0x3C00},      {"F3", 0x3D00},     {"F4", 0x3E00},
    {"F5", 0x3F00},     {"F6", 0x4000},      {"F7", 0x4100},     {"F8", 0x4200},
    {"F9", 0x4300},     {"F10", 0x4400},     {"S-F1", 0x5400},   {"S-F2", 0x5500},
    {"S-F3", 0x5600},   {"S-F4", 0x5700},    {"S-F10", 0x5D00},  {"C-F1", 0x5E00},
    {"C-F5", 0x6200},   {"M-F1", 0x6800},    {"M-F3", 0x6A00},   {"M-F10", 0x7100},
    {"Escape", 0x011B}, {"Enter", 0x1C0D},   {"Tab", 0x0F09},    {"BTab", 0x0F00},
    {"Up", 0x4800},     {"Down", 0x5000},    {"Left", 0x4B00},   {"Right", 0x4D00},
    {"Home", 0x4700},   {"End", 0x4F00},     {"PPage", 0x4900},  {"NPage", 0x5100},
    {"IC", 0x5200},     {"DC", 0x5300},      {"BSpace", 0x0E08}, {"C-h", 0x0E08},
    {"C-Left", 0x7300}, {"C-Right", 0x7400}, {"Space", 0x3920},  {"M-x", 0x2D00},
    {"M-t", 0x1400},    {"M-X", 0x2D00},
};

// BIOS scan codes of the letters A..Z.
constexpr uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Holds its name as a string because names such as "M-a" are put together at run time, while
// TKeyCase points to literals.
struct TSentKey {
    std::string name;
    uint16_t code;
};

// Joins the named keys, the Alt and Ctrl letters and Alt-1 to Alt-9. Alt-X and Alt-T occur in two
// of these groups, which does no harm, as each sending is an event of its own.
std::vector<TSentKey> EveryKey() {
    std::vector<TSentKey> all;
    for (const TKeyCase& key : kNamedKeys) {
        all.push_back({key.name, key.code});
    }
    for (int i = 0; i < 26; ++i) {
        char letter = static_cast<char>('a' + i);
        all.push_back({std::string("M-") + letter, static_cast<uint16_t>(kLetterScans[i] << 8)});
        // Ctrl-H, Ctrl-I and Ctrl-M are Backspace, Tab and Enter on a terminal.
        if (letter != 'h' && letter != 'i' && letter != 'm') {
            // The low byte is the letter's place in the alphabet. For C-c, i is 2 and the scan
            // code 0x2E, which gives 0x2E03; the shift is done before the OR.
            all.push_back({std::string("C-") + letter,
                           static_cast<uint16_t>(kLetterScans[i] << 8 | (i + 1))});
        }
    }
    for (int digit = 1; digit <= 9; ++digit) {
        // Alt-1 gives 0x78 and so 0x7800; Alt-9 gives 0x80 and so 0x8000.
        all.push_back({"M-" + std::to_string(digit), static_cast<uint16_t>((0x77 + digit) << 8)});
    }
    return all;
}

class KeyEchoTest : public ::testing::Test {
protected:
    void SetUp() override { DUVIZO_REQUIRE_TMUX(); }

    void Start(const std::string& term = "tmux-256color", int height = 25,
               const std::vector<std::string>& arguments = {}) {
        TmuxSession::TOptions options;
        options.Term = term;
        options.Height = height;
        std::vector<std::string> command = {TmuxSession::Program("keyecho")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // The new session is made before the assignment destroys the old one, so both exist for a
        // moment when a test calls Start in a loop.
        session = std::make_unique<TmuxSession>(command, options);
        ASSERT_TRUE(session->WaitFor("Duvizo key echo")) << session->ScreenText();
    }

    // Waits for the next event to be shown as `expected` ("Key 3B00 ", "Down x=1 y=2 b=1").
    // When nothing arrived, the count stays, so that one lost event fails one check only.
    void ExpectEvent(const std::string& expected, const std::string& what) {
        // The space after the number keeps "#1 " from matching "#10 ".
        std::string number = "#" + std::to_string(events + 1) + " ";
        bool arrived = session->WaitFor(number + expected, std::chrono::milliseconds(5000));
        // Looks for the number alone, so that an event with the wrong content appears in the
        // failure message.
        std::optional<std::string> shown = session->LineWith(number);
        EXPECT_TRUE(arrived) << what << ": expected \"" << number << expected << "\", got \""
                             << shown.value_or("nothing") << "\"";
        // A wrong event is counted as well, so the next check looks for the number after it.
        if (shown) {
            ++events;
        }
    }

    void ExpectKey(uint16_t code, const std::string& what) {
        char text[16];
        // Leading zeros are kept: 0x008D becomes "Key 008D ". The closing space makes the match
        // end with the code.
        std::snprintf(text, sizeof text, "Key %04X ", code);
        ExpectEvent(text, what);
    }

    std::unique_ptr<TmuxSession> session;
    // Events seen so far. Start does not reset it, so tests that start the program several times
    // expect no events.
    int events = 0;
};

class KeyEchoTermTest : public KeyEchoTest, public ::testing::WithParamInterface<const char*> {};

// tmux sends xterm's sequences whatever TERM says inside: the keys a terminfo entry lacks
// (screen has no modified function keys) must still arrive.
TEST_P(KeyEchoTermTest, EveryKeyArrivesAsItsBiosCode) {
    Start(GetParam());
    // Each key is checked before the next is sent. A terminal sends Alt with a letter as Escape
    // and the letter, so an Escape followed at once by another key could be read as Alt.
    for (const TSentKey& key : EveryKey()) {
        session->SendKey(key.name);
        ExpectKey(key.code, key.name);
    }
    // Terminals send Backspace as 0x08 or 0x7F; C-h in the table covers the first and this raw
    // byte the second.
    session->SendBytes("\x7f");
    ExpectKey(0x0E08, "DEL byte as Backspace");
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyEchoTermTest,
                         ::testing::Values("tmux-256color", "screen", "xterm-256color"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names, so "tmux-256color" becomes "tmux_256color".
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(KeyEchoTest, TypedUtf8ArrivesAsCp437AndCharactersOutsideItAsTheirNearestForm) {
    Start();
    session->SendText("ì");
    ExpectKey(0x008D, "ì");
    // One character outside CP437 becomes three key events, and ò must still come after them. The
    // plain letters carry a scan code, as E with 0x12, while ì and ò have 0 there.
    session->SendText("€ò");
    ExpectKey(0x1245, "€ as E");
    ExpectKey(0x1655, "then U");
    ExpectKey(0x1352, "then R");
    ExpectKey(0x0095, "then ò");
    session->SendText("A");
    ExpectEvent("Key 1E41 ch 41 sh 0002", "capital A");
}

TEST_F(KeyEchoTest, ShowsCp437GlyphsBoxesAndColours) {
    Start();
    // The sample box is drawn above the colour count: once that shows, the box is there.
    ASSERT_TRUE(session->WaitFor("16 colours")) << session->ScreenText();
    std::string screen = session->ScreenText();
    EXPECT_NE(screen.find("╔══════════════════════════════╗"), std::string::npos) << screen;
    EXPECT_NE(screen.find("║ Attenzione! Sì ░▒▓█ ►◄↨⌂ ≡☺  ║"), std::string::npos) << screen;
    EXPECT_NE(screen.find("╚══════════════════════════════╝"), std::string::npos) << screen;
    // The bottom line must be 79 blanks and then the corner, which is column 79 counted from 0.
    // Writing the last cell can make a terminal scroll, so the whole line is compared, not just
    // the presence of the glyph.
    EXPECT_TRUE(session->WaitUntil([](const std::vector<std::string>& lines) {
        return lines.size() == 25 && lines.back() == std::string(79, ' ') + "┘";
    })) << "the last cell of the screen";

    // Bright white on blue; red (DOS 4) as the terminal's red (1); a bright background.
    std::string colours = session->ScreenWithColours();
    EXPECT_NE(colours.find("\033[97m\033[44m╔"), std::string::npos) << colours;
    EXPECT_NE(colours.find("\033[41m4"), std::string::npos) << "DOS red background";
    EXPECT_NE(colours.find("\033[31m4"), std::string::npos) << "DOS red foreground";
    // DOS and the terminal number colours with red and blue exchanged: DOS B is bright 3, cyan,
    // which is 6 for the terminal, and bright backgrounds start at 100, hence 106.
    EXPECT_NE(colours.find("\033[106mB"), std::string::npos) << "bright cyan background";
    // The lines are ignored; WaitUntil serves to ask tmux again until the cursor is visible at
    // column 1, row 4.
    EXPECT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return session->Format("#{cursor_flag} #{cursor_x},#{cursor_y}") == "1 1,4";
    })) << "the cursor where the program put it";
}

TEST_F(KeyEchoTest, FallsBackToEightColoursWithBrightForegroundsAsBold) {
    Start("screen");
    EXPECT_TRUE(session->WaitFor("8 colours")) << session->ScreenText();
    std::string colours = session->ScreenWithColours();
    // The corner that is bright white (97) with 16 colours is bold (1) here; the blue background
    // (44) stays.
    EXPECT_NE(colours.find("\033[1m\033[44m╔"), std::string::npos) << colours;
}

TEST_F(KeyEchoTest, FallsBackToReverseAndBoldWithoutColours) {
    Start("vt100");
    EXPECT_TRUE(session->WaitFor("2 colours")) << session->ScreenText();
    std::string shown = session->ScreenWithColours();
    EXPECT_NE(shown.find("\033[7m Duvizo key echo"), std::string::npos) << shown;
    // With no colours left, the box is reverse like the title, and bold besides for its bright
    // foreground.
    EXPECT_NE(shown.find("\033[1;7m╔"), std::string::npos) << shown;
}

TEST_F(KeyEchoTest, MouseReportsArriveAtTheirCells) {
    Start();
    session->SendMouseClick(10, 5);
    ExpectEvent("Down x=10 y=5 b=1", "left press");
    ExpectEvent("Up x=10 y=5 b=0", "left release");
    session->SendMousePress(3, 7);
    session->SendMouseDrag(4, 8);
    session->SendMouseDrag(79, 24);
    session->SendMouseRelease(79, 24);
    // The four reports were sent together, so their events must still be on the screen while they
    // are checked one by one; the numbers prove their order.
    ExpectEvent("Down x=3 y=7 b=1", "press before a drag");
    ExpectEvent("Move x=4 y=8 b=1", "drag");
    ExpectEvent("Move x=79 y=24 b=1", "drag to the last cell");
    ExpectEvent("Up x=79 y=24 b=0", "release after a drag");
    session->SendMouseClick(0, 0, 2);
    ExpectEvent("Down x=0 y=0 b=2", "right press");
    ExpectEvent("Up x=0 y=0 b=0", "right release");
    session->SendWheel(5, 6, false);
    ExpectEvent("WheelDown x=5 y=6", "wheel");
}

TEST_F(KeyEchoTest, FollowsAResizeTo50LinesAndBack) {
    Start();
    session->Resize(80, 50);
    // A resize is a numbered event too, so the F1 that follows is event 2.
    ExpectEvent("Resize 80x50", "resize to 80x50");
    EXPECT_TRUE(session->WaitFor("Size 80x50"));
    EXPECT_EQ(session->Screen().size(), 50u);
    session->SendKey("F1");
    ExpectKey(0x3B00, "F1 at 50 lines");
    session->Resize(80, 25);
    ExpectEvent("Resize 80x25", "resize back to 80x25");
    EXPECT_TRUE(session->WaitFor("Size 80x25"));
}

TEST_F(KeyEchoTest, RunsAt50LinesFromTheStart) {
    Start("tmux-256color", 50);
    EXPECT_TRUE(session->WaitFor("Size 80x50"));
    // The terminal has 50 lines before the program starts, so no resize event comes first and this
    // key is event 1.
    session->SendKeys({"M-F3"});
    ExpectKey(0x6A00, "Alt-F3");
}

TEST_F(KeyEchoTest, SuspendsAroundACommandShellAndComesBackWhole) {
    // The read keeps the command running, so that the shell's screen can be examined before the
    // program comes back.
    Start("tmux-256color", 25, {"--shell", "printf 'in the shell\\n'; read answer"});
    session->SendKey("F12");
    ASSERT_TRUE(session->WaitFor("in the shell")) << session->ScreenText();
    // The shell must get the normal screen, with mouse reports off.
    EXPECT_EQ(session->Format("#{alternate_on} #{mouse_any_flag}"), "0 0");
    EXPECT_FALSE(session->LineWith("Duvizo key echo"));
    session->SendKey("C-c"); // ends the shell's command, not the program
    ASSERT_TRUE(session->WaitFor("Duvizo key echo")) << session->ScreenText();
    EXPECT_TRUE(session->WaitFor("╔═════"));
    EXPECT_EQ(session->Format("#{alternate_on} #{mouse_sgr_flag}"), "1 1");
    // The count runs on across the shell: F12 is event 1, Alt-X event 2 and the mouse press event
    // 3.
    ExpectKey(0x8600, "F12");
    session->SendKey("M-x");
    ExpectKey(0x2D00, "Alt-X after the shell");
    session->SendMouseClick(2, 3);
    ExpectEvent("Down x=2 y=3 b=1", "mouse after the shell");
}

TEST_F(KeyEchoTest, TerminateSignalsEndTheProgramNormally) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // The signal before has ended the program, so each one needs a new start.
        Start();
        session->Signal(signal);
        // Status 0 means the program left by its own exit and was not killed by the signal.
        EXPECT_EQ(session->WaitForExit(), 0)
            << "signal " << signal << ", pane "
            << session->Format("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}") << "\n"
            << session->ScreenText();
        EXPECT_EQ(session->Format("#{alternate_on} #{mouse_any_flag}"), "0 0");
    }
}

TEST_F(KeyEchoTest, AFatalSignalRestoresTheTerminal) {
    // A fault of the program's own, and signals from outside whose default ends it.
    for (int signal : {SIGSEGV, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN + 2}) {
        Start();
        // Checked before the signal as well, so that the zeros below prove a change and not modes
        // that were never set.
        EXPECT_EQ(session->Format("#{alternate_on} #{mouse_sgr_flag}"), "1 1");
        session->Signal(signal);
        // A death by signal is reported as 128 plus its number, as shells do: SIGSEGV, 11 on
        // Linux, gives 139.
        EXPECT_EQ(session->WaitForExit(), 128 + signal) << "signal " << signal;
        EXPECT_EQ(session->Format("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "0 0 0")
            << "signal " << signal;
    }
}

} // namespace
