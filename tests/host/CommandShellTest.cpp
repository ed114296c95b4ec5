#include "host/CommandShell.h"

#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

struct TInterpreterCase {
    std::optional<std::string> Comspec;
    std::optional<std::string> Shell;
    std::string Expected;
};

class CommandInterpreterTest : public ::testing::TestWithParam<TInterpreterCase> {};

TEST_P(CommandInterpreterTest, ComspecThenShellThenBinSh) {
    const TScopedVariable comspec("COMSPEC", GetParam().Comspec);
    const TScopedVariable shell("SHELL", GetParam().Shell);
    EXPECT_EQ(host::CommandInterpreter(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CommandInterpreterTest,
    ::testing::Values(TInterpreterCase{"/opt/comspec", "/bin/bash", "/opt/comspec"},
                      TInterpreterCase{std::nullopt, "/bin/bash", "/bin/bash"},
                      TInterpreterCase{"", "/bin/bash", "/bin/bash"},
                      TInterpreterCase{std::nullopt, "", "/bin/sh"},
                      TInterpreterCase{std::nullopt, std::nullopt, "/bin/sh"}));

class CommandShellTest : public ::testing::Test {
protected:
    // Makes COMSPEC a script running `body`.
    void UseInterpreter(const std::string& body) {
        WriteScript(dir / "interpreter", body);
        comspec.emplace("COMSPEC", dir / "interpreter");
    }

    TFileTestDirectory dir;
    std::optional<TScopedVariable> comspec;
};

TEST_F(CommandShellTest, RunsTheInterpreterWithoutArgumentsAndReturnsItsStatus) {
    UseInterpreter("echo \"ran with $# arguments\" > '" + dir / "marker" + "'\nexit 3");
    EXPECT_EQ(host::RunCommandShell(), 3);
    EXPECT_EQ(dir.Read("marker"), "ran with 0 arguments\n");

    UseInterpreter("kill -TERM $$");
    EXPECT_EQ(host::RunCommandShell(), 128 + SIGTERM);
}

TEST_F(CommandShellTest, MissingInterpreterIsReported) {
    comspec.emplace("COMSPEC", dir / "no-such-interpreter");
    EXPECT_EQ(host::RunCommandShell(), std::nullopt);
}

TEST_F(CommandShellTest, CtrlCMeantForTheInterpreterLeavesTheProgramAlone) {
    UseInterpreter("kill -INT $PPID\nkill -QUIT $PPID\nexit 0");
    EXPECT_EQ(host::RunCommandShell(), 0);

    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
}

} // namespace
