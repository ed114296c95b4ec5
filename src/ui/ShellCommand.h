#pragma once

#include <string>

// The command interpreter for the shell command: COMSPEC if set, else SHELL, else /bin/sh.
std::string CommandShellPath();

// Runs the interpreter interactively with no arguments and waits for it; returns its exit
// status, or -1 when it could not be started.
int RunCommandShell(const std::string& path);
