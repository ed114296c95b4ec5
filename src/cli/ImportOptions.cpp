/*
 * Turns the arguments of an import into filled options or a single message, and holds the usage
 * text. One pass sorts the arguments into options and names and returns at the first fault. The
 * checks that need the whole list of names come after it: the first name becomes the catalogue,
 * the others the sources.
 */
#include "cli/ImportOptions.h"

#include "host/FileSystemNames.h"
#include "import/ListingValues.h"

#include <string_view>

namespace {

TImportParse Fault(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

TImportParse ParseImportOptions(const std::vector<std::string>& arguments) {
    TImportOptions options;
    std::vector<std::string> names;
    bool optionsEnded = false;
    bool mediumGiven = false;
    for (const std::string& argument : arguments) {
        const std::string_view given = argument;
        // A lone "-" and an empty argument are shorter than two characters and so count as names,
        // as does everything after "--".
        if (optionsEnded || given.size() < 2 || given[0] != '-') {
            names.push_back(argument);
        } else if (given == "--") {
            optionsEnded = true;
        } else if (given == "--import") {
            // Accepted anywhere before "--", and any number of times, as it sets nothing.
            continue;
        } else if (given == "--help" || given == "-h") {
            options.Help = true;
        } else if (given == "--dry-run") {
            options.DryRun = true;
        } else if (given.starts_with("--medium=")) {
            const std::string_view value = given.substr(std::string_view("--medium=").size());
            // A second --medium is refused even when it repeats the same value.
            if (mediumGiven) {
                return Fault("--medium is given twice");
            }
            mediumGiven = true;
            options.Medium = MediumOfName(value);
            if (!options.Medium) {
                return Fault("--medium takes CD, LP, EP, SINGLE, CASSETTE or VIDEO, not \"" +
                             std::string(value) + "\"");
            }
        } else if (given == "--medium") {
            // In "--medium LP" the value would be an argument of its own; without this branch the
            // message would call --medium an unknown option.
            return Fault("--medium needs a value, as in --medium=LP");
        } else {
            return Fault("unknown option \"" + argument + "\"");
        }
    }
    // Help needs no names, so Name and Sources stay empty here. A faulty option has already
    // returned from the loop, even when it came after --help.
    if (options.Help) {
        return {options, {}};
    }
    if (names.size() < 2) {
        return Fault(names.empty() ? "the catalogue's name is missing"
                                   : "no folder, audio file or listing to import from");
    }
    std::optional<std::string> name = host::FromSystemName(names.front());
    if (!name || name->empty()) {
        return Fault("the name \"" + names.front() + "\" has characters the program cannot use");
    }
    options.Name = std::move(*name);
    // Not empty, since at least two names were required above. Unlike the catalogue's name, the
    // sources are kept exactly as given.
    options.Sources.assign(names.begin() + 1, names.end());
    return {options, {}};
}

std::string ImportUsage() {
    return "Usage: duvizo --import [--dry-run] [--medium=MEDIUM] NAME SOURCE...\n"
           "\n"
           "Adds to NAME.vud (created when missing and something is added) the records made\n"
           "from each SOURCE:\n"
           "  a folder       its audio files, folders within it included, one record per album\n"
           "  an audio file  that file's album\n"
           "  NAME.json      a listing written by --list --format=json\n"
           "  NAME.csv       a listing written by --list --tracks --format=csv\n"
           "Records whose key the catalogue holds already are skipped, so importing the same\n"
           "folder twice adds nothing. The catalogue is saved once, at the end.\n"
           "\n"
           "  --dry-run        writes nothing; prints the records it would add\n"
           "  --medium=MEDIUM  CD, LP, EP, SINGLE, CASSETTE or VIDEO for every record\n"
           "                   (otherwise CD, or what the tags' media field says)\n"
           "\n"
           "Exit status: 0 when everything found was imported, 1 when some files or albums\n"
           "were skipped (each is named), 2 when nothing could be done.\n";
}
