#pragma once

#include "term/ScreenBackend.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Where the program runs: its console streams, whether the console is a terminal to clear
// before the banner, its version, and how its screen is made (after the start-up banner has
// been written; a back end that cannot be made throws std::runtime_error).
struct TRunEnvironment {
    std::ostream& Out;
    std::ostream& Err;
    bool ClearConsole = false;
    std::string Version;
    std::function<std::unique_ptr<TScreenBackend>()> MakeScreen;
};

inline constexpr const char* ProgramTitle = "Duvizo 0.9 R3";
inline constexpr const char* InstructionsFile = "DUVIZO.DOC";

// The whole run of the program for a command line (the program's name first): the banner,
// the application's start-up, its event loop and its shutdown, then the exit banner. The
// arguments are UTF-8, as the terminal gives them; the program works with them in CP437. The
// exit status: 0, or 1 when ARTISTI.COD could not be written or the screen could not be set
// up, or when an argument has characters CP437 lacks (then nothing is started). "--help" and
// "--version" only print their text.
int RunDuvizo(const std::vector<std::string>& commandLine, const TRunEnvironment& environment);
