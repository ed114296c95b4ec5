#pragma once

#include <string>

// Why the terminal of type `type` (nullptr: $TERM) cannot be driven on the output `outputFd`:
// the system has no description of it, the description lacks cursor addressing, or the screen
// is smaller than minColumns x minLines or of no known size. The reason names TERM and shows
// its value with control characters as pictures. Empty when the terminal can be driven.
std::string UnusableTerminalReason(const char* type, int outputFd, int minColumns, int minLines);
