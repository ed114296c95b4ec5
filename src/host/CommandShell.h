#pragma once

#include <optional>
#include <string>

namespace host {

// The command interpreter the shell command runs: COMSPEC when it is set and not empty, else
// SHELL likewise, else /bin/sh.
std::string CommandInterpreter();

// Runs CommandInterpreter() interactively with an empty command line and waits until the user
// leaves it. The program itself ignores Ctrl-C and Ctrl-\ meanwhile (they are meant for the
// interpreter); suspending and restoring the screen is the caller's. The interpreter's exit
// status (128 + the signal number when a signal ended it), or nullopt when it could not be
// started or waited for.
std::optional<int> RunCommandShell();

} // namespace host
