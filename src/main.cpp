#include "shell/RunDuvizo.h"
#include "term/TCursesBackend.h"
#include "term/TerminalSignals.h"

#include <iostream>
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

} // namespace

int main(int argc, char** argv) {
    TRunEnvironment environment{
        std::cout,
        std::cerr,
        isatty(STDOUT_FILENO) != 0,
        DUVIZO_VERSION,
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
