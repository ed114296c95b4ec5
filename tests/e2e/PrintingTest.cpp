// Printing through a spooler that never takes the job, in a real terminal: the screen goes on
// answering with a note while the job waits, the spooler's output and its attempts at the
// terminal never reach the screen, the spooler is ended (with all it started) when its time is
// up, and a request to end the program is honoured at once, keeping the unsaved work.
#include "ProgramInTerminal.h"
#include "host/ProcessGroups.h"
#include "shell/JazzCatalogue.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

class PrintingInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
        // The preferences with output mode 3: printed.
        const char preferences[18] = {1, 0, 0, 1, 0, 3, 1, 0, 0, 3, ' ', '-', ' '};
        std::ofstream(dir / "duvizo.cfg", std::ios::binary).write(preferences, sizeof preferences);
        // A spooler that notes its process id (its process group too), whether it could open
        // the terminal, then writes on every channel it has and never reads the job or ends.
        const std::string spooler = "'" + root + "/spooler'";
        const std::string tty = "'" + root + "/tty'";
        InstallPrinter(
            "echo $$ > " + spooler + "\n" +
            "if (echo SPOOLER-TTY > /dev/tty) 2> /dev/null; then echo yes; else echo no; "
            "fi > " +
            tty + "\necho SPOOLER-OUT\necho SPOOLER-ERR >&2\nsleep 1000");
        Start({"JAZZ"});
        WaitFor("Collection \"JAZZ\":");
        Keys({"Enter"});
        WaitForGone("Collection \"JAZZ\":");
    }

    // Search, All records: the listing goes to the printer.
    void PrintAllRecords() {
        Keys({"M-s", "a"});
        WaitFor("Printing...");
        ASSERT_TRUE(FileAppears(dir / "tty")) << session->ScreenText();
    }

    pid_t Spooler() const { return std::stoi(dir.Read("spooler")); }
};

TEST_F(PrintingInTerminal, StuckSpoolerIsEndedWhenItsTimeIsUpAndTheScreenAnswersMeanwhile) {
    PrintAllRecords();
    EXPECT_EQ(dir.Read("tty"), "no\n") << "the spooler has no controlling terminal";
    EXPECT_TRUE(ProcessGroupRuns(Spooler()));

    // The menus answer while the job waits.
    Keys({"M-f"});
    WaitFor("Change dir");
    Keys({"Escape"});
    WaitForGone("Change dir");
    EXPECT_TRUE(Shows("Printing..."));

    // The spooler has 15 s from the hand-over; the screen is polled for the message.
    ASSERT_TRUE(session->WaitFor("The printout could not be", 30s)) << session->ScreenText();
    EXPECT_FALSE(Shows("Printing..."));
    EXPECT_TRUE(ProcessGroupGone(Spooler()));
    EXPECT_EQ(session->ScreenText().find("SPOOLER"), std::string::npos) << session->ScreenText();
    Keys({"Enter"});
    WaitForGone("The printout could not be");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(PrintingInTerminal, TerminationDuringAStuckPrintoutKeepsTheWorkAndEndsTheSpooler) {
    // A change not saved: the collection's edit dialog confirmed.
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"BTab", "Enter"});
    WaitForGone("Edit collection");
    PrintAllRecords();

    session->Signal(SIGTERM);
    ASSERT_TRUE(session->WaitForExit(5s).has_value()) << session->ScreenText();
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    EXPECT_TRUE(ProcessGroupGone(Spooler()));
}

} // namespace
