#include "shell/RunDuvizo.h"
#include "term/TCursesBackend.h"
#include "term/TerminalSignals.h"

#include <csignal>
#include <iostream>
#include <mutex>
#include <signal.h>
#include <unistd.h>

namespace {

// Why this console cannot carry the program: it needs a terminal on standard input and
// output, of a type it can drive.
std::string ConsoleProblem() {
    if (isatty(STDIN_FILENO) == 0) {
        return "standard input is not a terminal, and the program needs one.";
    }
    if (isatty(STDOUT_FILENO) == 0) {
        return "standard output is not a terminal, and the program needs one.";
    }
    return TCursesBackend::Unusable(TCursesBackend::TOptions{});
}

// SIGPIPE with its default action, and not blocked.
void TakeDefaultPipeSignal() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
}

// The C library looks up the unwinder for an exception that passes through a function of its
// own (std::call_once runs its function inside pthread_once) when the first such exception
// does, by loading it once more; when memory has run out that fails and aborts the program
// instead of the error being reported. One exception sent that way at start finds it for good.
void PrepareUnwinding() {
    std::once_flag once;
    try {
        std::call_once(once, [] { throw 0; });
    } catch (int) {
    }
}

} // namespace

int main(int argc, char** argv) {
    // A listing piped into a reader that stops early (duvizo --list ... | head) ends quietly by
    // SIGPIPE, as other filters do, even when the parent ignored or blocked the signal; the
    // interactive program installs its own handler.
    TakeDefaultPipeSignal();
    PrepareUnwinding();
    TRunEnvironment environment{
        std::cout,
        std::cerr,
        isatty(STDOUT_FILENO) != 0,
        [] { return std::make_unique<TCursesBackend>(); },
        ConsoleProblem,
    };
    const int status = RunDuvizo(std::vector<std::string>(argv, argv + argc), environment);
    // A signal that ended the run with the work kept ends the program itself, so that the
    // parent sees what ended it.
    std::cout.flush();
    terminal_signals::EndByRememberedSignal();
    return status;
}
