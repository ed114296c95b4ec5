/*
 * Sorts a command line into a command, an unknown option or plain arguments by its first argument
 * alone, and prints the option list.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <ostream>

namespace {

bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

std::string Names(const TProgramOption& option) {
    return option.ShortName.empty() ? option.Name : option.Name + ", " + option.ShortName;
}

} // namespace

TCommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<TProgramOption>& options) {
    TCommandLine line;
    // Options further along are not looked for: "music -h" passes both words on as arguments.
    if (arguments.empty() || !IsOption(arguments.front())) {
        line.Arguments = arguments;
        return line;
    }
    const std::string& first = arguments.front();
    if (first == "--") {
        line.Arguments.assign(arguments.begin() + 1, arguments.end());
        return line;
    }
    auto known = std::find_if(options.begin(), options.end(), [&](const TProgramOption& option) {
        return first == option.Name || (!option.ShortName.empty() && first == option.ShortName);
    });
    if (known == options.end()) {
        line.Unknown = first;
    } else {
        // Points into the caller's options, which must therefore outlive the result.
        line.Command = &*known;
    }
    return line;
}

void WriteOptionList(std::ostream& out, const std::vector<TProgramOption>& options) {
    size_t width = 0;
    for (const TProgramOption& option : options) {
        width = std::max(width, Names(option).size());
    }
    for (const TProgramOption& option : options) {
        const std::string names = Names(option);
        // Pads to two columns past the longest names: with a width of 10, names of 6 characters
        // get 6 spaces.
        out << "  " << names << std::string(width + 2 - names.size(), ' ') << option.Text << "\n";
    }
}
