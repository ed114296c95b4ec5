/*
 * Starts real shell scripts as child processes and checks what they are given and how they end.
 * StartScript holds the options the script tests share. As the output of a script is discarded, it
 * writes what it sees to a file in the test directory, which the test reads back or waits for.
 */
#include "host/Subprocess.h"

#include "host/FileTestDirectory.h"
#include "host/ProcessGroups.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::unique_ptr<host::Subprocess> StartScript(const std::string& script, int input = -1) {
    host::Subprocess::TOptions options;
    options.Command = {"/bin/sh", "-c", script};
    options.Input = input;
    options.QuietOutput = true;
    options.OwnSession = true;
    return host::Subprocess::Start(options);
}

TEST(SubprocessTest, OwnSessionWithoutTerminalReadsItsInputAndWritesNowhere) {
    TFileTestDirectory dir;
    int ends[2];
    // Close-on-exec: the script gets the read end as its input and no stray copy of either end.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // The links are read before the braces, inside which the shell's output is already the facts
    // file. Within $(...), $$ still names the shell itself. Fields 5 and 6 of stat are the process
    // group and the session.
    const std::unique_ptr<host::Subprocess> child =
        StartScript("out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
                    "{ read -r line; echo \"$line\"; echo $$; cut -d' ' -f5,6 /proc/$$/stat\n"
                    "if (: > /dev/tty) 2> /dev/null; then echo tty; else echo no tty; fi\n"
                    "echo \"$out $err\"; } > '" +
                        dir / "facts" + "'\necho OUT; echo ERR >&2",
                    ends[0]);
    ::close(ends[0]);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(::write(ends[1], "job\n", 4), 4);
    ::close(ends[1]);

    ASSERT_EQ(child->Wait(), host::Subprocess::TWait::Ended);
    EXPECT_TRUE(child->Succeeded());
    const std::string id = std::to_string(child->Id());
    // Its own process group and session: the group and session ids are its process id.
    EXPECT_EQ(dir.Read("facts"),
              "job\n" + id + "\n" + id + " " + id + "\nno tty\n/dev/null /dev/null\n");
}

TEST(SubprocessTest, WaitEndsAtTheDeadlineAndEndTakesTheWholeGroupEvenWhatIgnoresSigterm) {
    TFileTestDirectory dir;
    const std::unique_ptr<host::Subprocess> child =
        StartScript("trap '' TERM\nsleep 1000 &\necho $! > '" + dir / "child" + "'\nwait\nwait");
    ASSERT_NE(child, nullptr);
    // The script writes this file after setting its trap and starting the sleep, so the shell
    // surely ignores SIGTERM by now. The sleep inherits that.
    ASSERT_TRUE(FileAppears(dir / "child"));

    EXPECT_EQ(child->Wait(host::Subprocess::TClock::now() + 20ms),
              host::Subprocess::TWait::TimedOut);
    // Running out of time leaves the child running; ending it takes a call of its own.
    EXPECT_FALSE(child->Ended());
    child->End(50ms);
    EXPECT_TRUE(child->Ended());
    EXPECT_TRUE(WIFSIGNALED(child->Status()) && WTERMSIG(child->Status()) == SIGKILL);
    EXPECT_TRUE(ProcessGroupGone(child->Id())) << "what it started went too";
}

TEST(SubprocessTest, AProgramThatCannotBeFoundIsNotStarted) {
    host::Subprocess::TOptions options;
    options.Command = {"duvizo-no-such-program"};
    EXPECT_EQ(host::Subprocess::Start(options), nullptr);
    EXPECT_EQ(host::Subprocess::Start({}), nullptr);
}

} // namespace
