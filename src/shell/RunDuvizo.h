#pragma once

#include "term/ScreenBackend.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where the program runs: its console streams, whether the console is a terminal to clear
// before the banner, how its screen is made (after the start-up banner has been
// written; a screen that cannot be set up throws TScreenUnavailable), and why the console
// cannot carry the interactive program (not a terminal, a terminal that cannot be driven),
// asked before anything is shown: empty, or no function, when it can.
struct TRunEnvironment {
    TRunEnvironment(std::ostream& out, std::ostream& err, bool clearConsole,
                    std::function<std::unique_ptr<TScreenBackend>()> makeScreen,
                    std::function<std::string()> consoleProblem = {})
        : Out(out), Err(err), ClearConsole(clearConsole), MakeScreen(std::move(makeScreen)),
          ConsoleProblem(std::move(consoleProblem)) {}

    std::ostream& Out;
    std::ostream& Err;
    bool ClearConsole = false;
    std::function<std::unique_ptr<TScreenBackend>()> MakeScreen;
    std::function<std::string()> ConsoleProblem;
};

inline constexpr const char* ProgramTitle = "Duvizo 0.9 R3";
// The release, as the title in the banners and the About box names it.
inline constexpr std::string_view ProgramRelease = "0.9 R3";
static_assert(std::string_view(ProgramTitle).ends_with(ProgramRelease));
inline constexpr const char* InstructionsFile = "DUVIZO.DOC";

// What "--version" prints: the command's name and the release the title shows, one line a
// user can quote.
std::string VersionText();

// The whole run of the program for a command line (the program's name first): the options,
// then the banner, the application's start-up, its event loop and its shutdown, and the exit
// banner. The arguments are UTF-8, as the terminal gives them; the program works with them in
// CP437. Everything written to the console is UTF-8, with control characters shown as their
// CP437 pictures. The exit status:
// - 0 after a normal run, and after "--help" or "--version", which only print their text;
// - 1 when ARTISTI.COD or a catalogue's copy of unsaved work could not be written, when an
//   argument has characters CP437 lacks (then nothing is started), or when an error ended the
//   run (the unsaved work is kept first, as when the system ends the program);
// - 2 for an unknown option, when the console cannot carry the program, and when an option's
//   command ends on an error (out of memory, say) instead of its own status, with one message.
int RunDuvizo(const std::vector<std::string>& commandLine, const TRunEnvironment& environment);
