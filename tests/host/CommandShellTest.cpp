/*
 * Checks which command interpreter is chosen and how it is run while the program waits. The choice
 * is tested with a table of COMSPEC and SHELL values, the running with real scripts that the
 * fixture writes and names in COMSPEC. The scripts signal the test process through $PPID or leave
 * files for the test to read. Tests that change a signal's action put the earlier one back at the
 * end.
 */
#include "host/CommandShell.h"

#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TInterpreterCase {
    const char* Name;
    std::optional<std::string> Comspec;
    std::optional<std::string> Shell;
    std::string Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TInterpreterCase& c, std::ostream* out) {
    *out << c.Name;
}

class CommandInterpreterTest : public ::testing::TestWithParam<TInterpreterCase> {};

TEST_P(CommandInterpreterTest, ComspecThenShellThenBinSh) {
    const TScopedVariable comspec("COMSPEC", GetParam().Comspec);
    const TScopedVariable shell("SHELL", GetParam().Shell);
    EXPECT_EQ(host::CommandInterpreter(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CommandInterpreterTest,
    ::testing::Values(
        TInterpreterCase{"ComspecFirst", "/opt/comspec", "/bin/bash", "/opt/comspec"},
        TInterpreterCase{"ShellWithoutComspec", std::nullopt, "/bin/bash", "/bin/bash"},
        TInterpreterCase{"EmptyComspecSkipped", "", "/bin/bash", "/bin/bash"},
        TInterpreterCase{"BinShWhenShellIsEmpty", std::nullopt, "", "/bin/sh"},
        TInterpreterCase{"BinShWhenNeitherIsSet", std::nullopt, std::nullopt, "/bin/sh"}),
    [](const auto& info) { return std::string(info.param.Name); });

class CommandShellTest : public ::testing::Test {
protected:
    // Makes COMSPEC a script running `body`.
    void UseInterpreter(const std::string& body) {
        WriteScript(dir / "interpreter", body);
        // emplace destroys the earlier TScopedVariable before it makes the new one, so a test may
        // call this repeatedly.
        comspec.emplace("COMSPEC", dir / "interpreter");
    }

    TFileTestDirectory dir;
    // Declared after dir and so destroyed first: the variable is given up before the directory
    // that holds the script.
    std::optional<TScopedVariable> comspec;
};

TEST_F(CommandShellTest, RunsTheInterpreterWithoutArgumentsAndReturnsItsStatus) {
    UseInterpreter("echo \"ran with $# arguments\" > '" + dir / "marker" + "'\nexit 3");
    EXPECT_EQ(host::RunCommandShell(), 3);
    EXPECT_EQ(dir.Read("marker"), "ran with 0 arguments\n");

    UseInterpreter("kill -TERM $$");
    // Death by a signal is reported as the shell does it, 128 plus the signal's number: 143 for
    // SIGTERM.
    EXPECT_EQ(host::RunCommandShell(), 128 + SIGTERM);
}

TEST_F(CommandShellTest, MissingInterpreterIsReported) {
    comspec.emplace("COMSPEC", dir / "no-such-interpreter");
    EXPECT_EQ(host::RunCommandShell(), std::nullopt);
}

TEST_F(CommandShellTest, CtrlCMeantForTheInterpreterLeavesTheProgramAlone) {
    // Either signal would end the test process under its default action, so getting past the run
    // is part of the check.
    UseInterpreter("kill -INT $PPID\nkill -QUIT $PPID\nexit 0");
    EXPECT_EQ(host::RunCommandShell(), 0);

    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
}

volatile sig_atomic_t gUserSignals = 0;
extern "C" void CountUserSignal(int) {
    gUserSignals = gUserSignals + 1;
}

TEST_F(CommandShellTest, ASignalDuringTheWaitRunsTheActionAtOnce) {
    // The interpreter signals the program, then waits (5 s at most) for what the action does.
    struct sigaction counting {};
    struct sigaction previous {};
    counting.sa_handler = CountUserSignal;
    sigemptyset(&counting.sa_mask);
    sigaction(SIGUSR1, &counting, &previous); // no SA_RESTART: the wait is interrupted
    int actions = 0;
    const std::string marker = dir / "kept";
    host::OnShellWaitInterrupted([&] {
        ++actions;
        std::ofstream(marker) << gUserSignals;
    });
    // The closing test -f decides the exit status: 0 if the marker appeared within the 500 rounds,
    // 1 if not.
    UseInterpreter("kill -USR1 $PPID\ni=0\nwhile [ ! -f '" + marker +
                   "' ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i + 1)); done\ntest -f '" + marker +
                   "'");

    EXPECT_EQ(host::RunCommandShell(), 0) << "the interpreter saw what the action did";
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(dir.Read("kept"), "1");
    // The action refers to local variables of this test, so it must be withdrawn before they go
    // out of scope.
    host::OnShellWaitInterrupted(nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(CommandShellTest, TheInterpreterGetsTheFileSizeLimitsSignalBack) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous);
    // An ignored signal stays ignored across exec, and head would then see only a failed write.
    // One block is less than 4096 bytes, and exec makes head's death that of the interpreter
    // itself.
    UseInterpreter("ulimit -f 1\nexec head -c 4096 /dev/zero > '" + dir / "big" + "'");
    EXPECT_EQ(host::RunCommandShell(), 128 + SIGXFSZ);
    sigaction(SIGXFSZ, &previous, nullptr);
}

} // namespace
