/*
 * Checks the accessories of the program: the System box, the switch between 25 and 50 lines, the
 * message shown before a shell, and the instructions window. The text and width functions are
 * called directly with fixed values. The rest runs the application on the in-memory screen: a test
 * lays down keys, commands and checks as one script, and nothing of it happens until Run reads it
 * in that order. A check placed between two keys therefore sees the screen as it was at that
 * moment.
 */
#include "AppFixture.h"
#include "shell/AppCommands.h"
#include "shell/ScreenHelpers.h"
#include "shell/SystemInfoBox.h"
#include "ui/TDeskTop.h"
#include "ui/TStaticText.h"
#include "ui/TWindow.h"
#include "ui/UiSettings.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <iomanip>
#include <string>

namespace {

using namespace keys;

// ---------------------------------------------------------------------------------------------
// The System box's texts

struct TDateCase {
    host::TDateTime Moment;
    const char* Text;
    // Names the case in test output; the seconds are left out, as DateTimeText does not show them
    // either.
    friend void PrintTo(const TDateCase& c, std::ostream* os) {
        const host::TDateTime& m = c.Moment;
        *os << std::setfill('0') << m.Year << '-' << std::setw(2) << m.Month << '-' << std::setw(2)
            << m.Day << ' ' << std::setw(2) << m.Hour << ':' << std::setw(2) << m.Minute;
    }
};

class DateTimeTextTest : public ::testing::TestWithParam<TDateCase> {};

// Years from 1900 to 1999 are shown less 1900 and without padding, so 1900 gives "0" and 1993
// gives "93". Years before or after are written in full. Only the minutes are padded: 9:07 becomes
// "9,07".
TEST_P(DateTimeTextTest, DayMonthYearHourAndTwoDigitMinutes) {
    EXPECT_EQ(DateTimeText(GetParam().Moment), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DateTimeTextTest,
    ::testing::Values(TDateCase{{1993, 3, 5, 9, 7, 0}, "5 Mar 93; 9,07"},
                      TDateCase{{1900, 1, 1, 0, 0, 0}, "1 Jan 0; 0,00"},
                      TDateCase{{1999, 12, 31, 23, 59, 0}, "31 Dec 99; 23,59"},
                      TDateCase{{2000, 2, 29, 12, 30, 0}, "29 Feb 2000; 12,30"},
                      TDateCase{{2026, 6, 14, 8, 5, 0}, "14 Jun 2026; 8,05"},
                      TDateCase{{1899, 7, 4, 10, 10, 0}, "4 Jul 1899; 10,10"}));

TEST(FreeSpacePercentTest, RoundsHalvesUpAndNeverOverflows) {
    EXPECT_EQ(FreeSpacePercent(30'000'000, 40'000'000), 75u);
    EXPECT_EQ(FreeSpacePercent(1, 8), 13u);  // 12.5
    EXPECT_EQ(FreeSpacePercent(1, 201), 0u); // 0.497...
    EXPECT_EQ(FreeSpacePercent(1, 200), 1u); // 0.5
    EXPECT_EQ(FreeSpacePercent(0, 1000), 0u);
    // Near the top of the range, free space times 100 no longer fits in 64 bits; a wrapped product
    // would give a wrong percentage here.
    EXPECT_EQ(FreeSpacePercent(UINT64_MAX, UINT64_MAX), 100u);
    // The halved value is rounded down, so the share is a hair under 50 % and reaches 50 by
    // rounding.
    EXPECT_EQ(FreeSpacePercent(UINT64_MAX / 2, UINT64_MAX), 50u);
    EXPECT_EQ(FreeSpacePercent(UINT64_MAX / 3, UINT64_MAX), 33u);
    // A disk of size zero gives 0 and must not lead to a division by zero.
    EXPECT_EQ(FreeSpacePercent(0, 0), 0u);
}

// A report with fixed values, so that the expected texts do not depend on the machine. 30,000,000
// bytes are 29296.875 K, shown as 29296 because kilobytes are cut and not rounded; the share of
// 40,000,000 is 75 %.
TSystemReport Report(const std::string& directory) {
    TSystemReport report;
    report.Now = {2026, 3, 5, 9, 7, 0};
    report.Directory = directory;
    report.Space = host::TDiskSpace{30'000'000, 40'000'000};
    report.System = "Linux 6.1";
    report.FreeMemory = 123456789;
    return report;
}

TEST(SystemInfoTextTest, LinesInOrder) {
    const std::string cr(1, kLineBreak);
    EXPECT_EQ(SystemInfoText(Report("/home/anna"), 20),
              "Date and time: 5 Mar 2026; 9,07" + cr + cr + "Current directory: /home/anna" + cr +
                  "Free space: 29296 K (75 %)" + cr + cr + "Operative System: Linux 6.1" + cr +
                  "Free memory: 123456789 bytes" + cr);
}

TEST(SystemInfoTextTest, UnknownSpaceShowsNothingFree) {
    TSystemReport report = Report("/");
    // The space is optional: when it could not be found out, the line stays in the box with zeros.
    report.Space.reset();
    EXPECT_NE(SystemInfoText(report, 20).find("Free space: 0 K (0 %)"), std::string::npos);
}

struct TWidthCase {
    size_t DirectoryLength;
    int Width;
    friend void PrintTo(const TWidthCase& c, std::ostream* os) {
        *os << c.DirectoryLength << "-character directory";
    }
};

class SystemBoxWidthTest : public ::testing::TestWithParam<TWidthCase> {};

// The box is the directory's length plus 25 columns, of which 19 are the label "Current directory:
// ". It is never narrower than 38 nor wider than the 80 passed in: 13 characters give 38, 14 give
// 39, 55 just reach 80, and 56 would need 81 and are held at 80.
TEST_P(SystemBoxWidthTest, FollowsTheDirectoryUpToTheDesktop) {
    // The slash counts as one of the characters, so DirectoryLength must be at least 1; at 0 the
    // subtraction would wrap round to a huge size.
    const std::string directory = "/" + std::string(GetParam().DirectoryLength - 1, 'd');
    EXPECT_EQ(MakeSystemInfoBox(Report(directory), 80)->Size.x, GetParam().Width);
}

INSTANTIATE_TEST_SUITE_P(Directories, SystemBoxWidthTest,
                         ::testing::Values(TWidthCase{1, 38}, TWidthCase{13, 38},
                                           TWidthCase{14, 39}, TWidthCase{40, 65},
                                           TWidthCase{55, 80}, TWidthCase{56, 80},
                                           TWidthCase{300, 80}));

// ---------------------------------------------------------------------------------------------
// The accessory commands in the running program

class AccessoryTest : public AppTest {
protected:
    // The command is issued at this point of the script, as a menu would issue it.
    void Command(uint16_t command) {
        // The command is captured by value because the callback runs later, inside Run, when this
        // parameter is gone.
        Then([command] { message(TProgram::Application, evCommand, command); });
    }
    // Null when nothing is current or the current view is not a window, so check it before use.
    TWindow* FrontWindow() const { return dynamic_cast<TWindow*>(app->DeskTop->Current); }
    // What is written inside the double frames on the screen, without blanks, so that a text
    // wrapped or cut across lines reads whole.
    std::string FramedText() const {
        // A string and not a char: the frame character takes several bytes in UTF-8, and the
        // offsets below are byte offsets that step over it by its size.
        const std::string side = "║";
        std::string text;
        for (const std::string& line : backend.Lines()) {
            const size_t first = line.find(side);
            const size_t last = line.rfind(side);
            // Lines without a frame, or with a single frame character, have no inside to read.
            if (first == std::string::npos || last == first) {
                continue;
            }
            // Takes all between the outermost frame characters, so "║ Can't open ║" gives
            // "Can'topen". With two windows side by side, the inner frames would end up in the
            // text too.
            for (char c : line.substr(first + side.size(), last - first - side.size())) {
                if (c != ' ') {
                    text += c;
                }
            }
        }
        return text;
    }
    // The desktop has one child that is not a window, hence the subtraction: with no window open
    // the result is 0.
    int WindowCount() const { return static_cast<int>(app->DeskTop->Children().size()) - 1; }
};

TEST_F(AccessoryTest, SystemBoxShowsALongDirectoryShortenedFromTheLeft) {
    std::filesystem::path deep = dir.Path();
    // Eight names of 30 characters and their slashes make 248 characters, far more than an
    // 80-column box can show on one line.
    for (int i = 0; i < 8; ++i) {
        deep /= "a-rather-long-directory-name-" + std::to_string(i);
    }
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    // Begins in the middle of a name, since the text is cut by characters and not at a slash. The
    // blank added to it in the check shows that the path ends there and nothing was lost on the
    // right.
    const std::string tail = "long-directory-name-6/a-rather-long-directory-name-7";
    Start();
    Key(kbEnter); // the About box
    Command(cmSystemInfo);
    // Capturing by reference works because Run executes this before the test returns, while tail
    // still exists.
    Then([&] {
        const auto corner = backend.Find("╔");
        const auto title = backend.Find(" System ");
        ASSERT_GE(title.Y, 0) << Screen();
        EXPECT_EQ(corner.X, 0) << "as wide as the desktop\n" << Screen();
        EXPECT_TRUE(backend.Contains("Current directory: ...")) << Screen();
        EXPECT_TRUE(backend.Contains(tail + " ")) << Screen();
        EXPECT_TRUE(backend.Contains("Free space: ")) << Screen();
        EXPECT_TRUE(backend.Contains(" %)")) << Screen();
    });
    Key(kbEnter);
    Then([this] {
        app->FlushScreen(); // the box was closed inside this step of the script
        EXPECT_FALSE(backend.Contains(" System ")) << Screen();
    });
    Run();
}

TEST_F(AccessoryTest, VideoModeSwitchesTheLinesAndBack) {
    Start();
    Key(kbEnter);
    Command(cmVideoMode);
    Then([this] {
        EXPECT_EQ(backend.RequestedLines(), 50);
        EXPECT_EQ(app->Size.y, 50);
        EXPECT_TRUE(ExtendedVideoMode());
        EXPECT_EQ(ShadowSize.x, 1);
        // Rows count from 0, so this is the last of the 50: the status line has to move down with
        // the new size.
        EXPECT_TRUE(backend.Line(49).starts_with(" Help F1")) << Screen();
    });
    Command(cmVideoMode);
    Then([this] {
        EXPECT_EQ(backend.RequestedLines(), 25);
        EXPECT_EQ(app->Size.y, 25);
        EXPECT_FALSE(ExtendedVideoMode());
        EXPECT_EQ(ShadowSize.x, 2);
        EXPECT_TRUE(backend.Line(24).starts_with(" Help F1")) << Screen();
        EXPECT_FALSE(backend.Contains("The terminal stays")) << "it did not stay\n" << Screen();
    });
    Run();
}

TEST_F(AccessoryTest, VideoModeSaysSoWhenTheTerminalKeepsItsSize) {
    backend.KeepSize();
    Start();
    Command(cmVideoMode);
    backend.PushPause(TProgram::ResizeAnswerMs); // the terminal says nothing
    backend.PushMouseMove(1, 1);                 // read during the wait, kept for later
    Then([this] {
        // The request went out, but the mode, the shadow and the size follow what the terminal
        // really did and not what was asked.
        EXPECT_EQ(backend.RequestedLines(), 50);
        EXPECT_TRUE(backend.Contains("The terminal stays at 25 lines.")) << Screen();
        EXPECT_TRUE(backend.Contains(" Info ")) << Screen();
        EXPECT_EQ(app->Size.y, 25);
        EXPECT_FALSE(ExtendedVideoMode());
        EXPECT_EQ(ShadowSize.x, 2);
    });
    Key(kbEnter);
    // An answer that comes late is followed all the same.
    backend.PushResize(80, 50);
    // Size and mode now change on the resize event alone, without a second command.
    Then([this] {
        EXPECT_FALSE(backend.Contains("The terminal stays")) << Screen();
        EXPECT_EQ(app->Size.y, 50);
        EXPECT_TRUE(ExtendedVideoMode());
    });
    Run();
}

TEST_F(AccessoryTest, TheShellMessageEndsItsLine) {
    Start();
    // Capturing starts after the program is up, so only the message itself is compared. Its name
    // and version are the title the fixture passes to the application.
    testing::internal::CaptureStdout();
    app->WriteShellMsg();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Type exit to return to Duvizo 0.9 R3...\n");
}

// An instructions file of 60 numbered lines.
std::string NumberedLines() {
    std::string text;
    for (int i = 1; i <= 60; ++i) {
        text += "Line " + std::to_string(i) + " of the instructions\n";
    }
    return text;
}

TEST_F(AccessoryTest, F1OpensTheInstructionsZoomedAndTheyScroll) {
    dir.Write("duvizo.doc", NumberedLines()); // found whatever the letter case
    Start();
    // Can be set only once Start has made the application, and must be set before Run, when F1
    // looks for the file.
    app->ProgramDir = dir.Path() + "/";
    Key(kbEnter);
    Key(kbF1);
    Then([this] {
        ASSERT_NE(FrontWindow(), nullptr);
        EXPECT_EQ(FrontWindow()->Title, "Instructions");
        // Bounds equal to the desktop's own extent are what makes the window zoomed.
        EXPECT_EQ(FrontWindow()->GetBounds(), app->DeskTop->GetExtent());
        EXPECT_TRUE(backend.Line(1).find(" Instructions ") != std::string::npos) << Screen();
        EXPECT_TRUE(backend.Contains("Line 1 of the instructions")) << Screen();
        EXPECT_FALSE(backend.Contains("Line 40 of the instructions")) << Screen();
    });
    Key(kbPgDn);
    Then([this] {
        EXPECT_FALSE(backend.Contains("Line 1 of the instructions")) << Screen();
        EXPECT_TRUE(backend.Contains("Line 40 of the instructions")) << Screen();
    });
    // Several can be open at once.
    Key(kbF1);
    // The second F1 opens another window instead of bringing the first one forward.
    Then([this] { EXPECT_EQ(WindowCount(), 2); });
    Run();
}

TEST_F(AccessoryTest, InstructionsAreLookedForBesideTheProgramThenWhereTheyAreInstalled) {
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share/duvizo");
    std::filesystem::create_directories(dir / "data");
    Start();
    app->ProgramDir = dir / "bin/";
    app->DataDir = dir / "data/";
    // None anywhere: the name beside the program, for the message.
    EXPECT_EQ(app->InstructionsFileName(), dir / "bin/DUVIZO.DOC");
    // The files are added from the last place looked in to the first, so each new one must win
    // over those already there: the data directory, then share beside the program's directory,
    // then the program's own directory.
    dir.Write("data/DUVIZO.DOC", "data");
    EXPECT_EQ(app->InstructionsFileName(), dir / "data/DUVIZO.DOC");
    dir.Write("share/duvizo/DUVIZO.DOC", "installed beside");
    EXPECT_EQ(app->InstructionsFileName(), dir / "bin/../share/duvizo/DUVIZO.DOC");
    dir.Write("bin/Duvizo.doc", "beside");
    // The name comes back as it is spelled on disk, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(app->InstructionsFileName(), dir / "bin/Duvizo.doc");
}

TEST_F(AccessoryTest, MissingInstructionsAreNamedAndNoWindowOpens) {
    Start();
    app->ProgramDir = dir / "nowhere/";
    app->DataDir = dir / "nowhere either/";
    Key(kbEnter);
    Key(kbF1);
    Then([this] {
        EXPECT_TRUE(backend.Contains("Errore")) << Screen();
        // The path may be long enough to wrap inside the box, so the text is compared without
        // blanks. Of the places looked in, the message names the one beside the program.
        EXPECT_NE(FramedText().find("Can'topenthefile" + dir / "nowhere/DUVIZO.DOC."),
                  std::string::npos)
            << Screen();
    });
    Key(kbEnter);
    Then([this] {
        EXPECT_FALSE(backend.Contains("Errore")) << Screen();
        EXPECT_EQ(WindowCount(), 0);
    });
    Run();
}

} // namespace
