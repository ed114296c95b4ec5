#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The listing asked for on the command line, written to `out` without a screen:
//   duvizo --list [--tracks] [--title=TEXT] [--artist=TEXT] [--medium=MEDIUM]
//                 [--time=<M:SS|=M:SS|>M:SS] [--sort=title|artist|medium|time] [--reverse]
//                 [--format=text|csv|json] NAME
// arguments: everything after the program's name, "--list" among them, in UTF-8. NAME.vud is
// found as the program finds a catalogue named on its command line; it is only read, and so
// are duvizo.cfg (separator, sort key and direction) and, to sort tracks by artist,
// ARTISTI.COD, when they are there. Nothing is written to any file.
// The exit status: 0 when something was listed, 1 when nothing matched, 2 for a wrong option
// or a catalogue that cannot be read (with the message on `err`).
int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
