#pragma once

#include <functional>
#include <optional>
#include <string>

namespace host {

// The command interpreter the shell command runs: COMSPEC when it is set and not empty, else
// SHELL likewise, else /bin/sh.
std::string CommandInterpreter();

// Runs CommandInterpreter() interactively with an empty command line and waits until the user
// leaves it. The program itself ignores Ctrl-C and Ctrl-\ meanwhile (they are meant for the
// interpreter); suspending and restoring the screen is the caller's. Each time a signal
// interrupts the wait, the action given to OnShellWaitInterrupted runs. The interpreter's exit
// status (128 + the signal number when a signal ended it), or nullopt when it could not be
// started or waited for.
std::optional<int> RunCommandShell();

// What runs while RunCommandShell waits, each time a signal has interrupted the wait: the
// program is still running its own code between the signal and the end of the interpreter,
// which may be long, so a request to end can be acted on at once. Empty: nothing. One action
// for the whole process; a new one replaces the one before.
void OnShellWaitInterrupted(std::function<void()> action);

} // namespace host
