#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// A command that runs instead of the interactive program: it is given every argument after the
// program's name and the console streams, and returns the exit status.
using TOptionCommand = std::function<int(const std::vector<std::string>& arguments,
                                         std::ostream& out, std::ostream& err)>;

// An option of the command line, with the command it runs.
struct TProgramOption {
    std::string Name;      // "--help"
    std::string ShortName; // "-h", or empty
    std::string Text;      // what it does, as the usage text lists it
    TOptionCommand Run;
};

// What a command line asks for: a command to run, an option no one knows, or the interactive
// program with its arguments.
struct TCommandLine {
    const TProgramOption* Command = nullptr; // runs instead of the program
    std::string Unknown;                     // an unknown option: the run is refused
    std::vector<std::string> Arguments;      // otherwise: the program's arguments
};

// Reads the options of the arguments (those after the program's name). A first argument that
// begins with "-" (a lone "-" excepted) is an option: a known one decides the run (its command
// is given the whole line), an unknown one is refused, and "--" ends the options and is
// dropped, so that "-- -ODD" names the catalogue "-ODD". Otherwise the arguments are the
// program's.
TCommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<TProgramOption>& options);

// The usage text's list of options: each on a line of its own, with its short name and text,
// the texts in one column.
void WriteOptionList(std::ostream& out, const std::vector<TProgramOption>& options);
