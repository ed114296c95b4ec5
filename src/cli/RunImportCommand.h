#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// What a test may do in the middle of an import.
struct TImportHooks {
    // Runs after the records are made and before the catalogue is saved.
    std::function<void()> BeforeSave;
};

// The import asked for on the command line, without a screen:
//   duvizo --import [--dry-run] [--medium=MEDIUM] NAME SOURCE...
// arguments: everything after the program's name, "--import" among them, as the system gave
// them. Adds to NAME.vud (found in any letter case; created with name NAME and an empty
// description when missing) the records made from the sources (ImportUsage), saves it once,
// atomically, and merges the new artist codes into ARTISTI.COD under the directory lock.
// Nothing is written when the catalogue was changed on disk by another program since it was
// read, nor with --dry-run, which prints the records it would add as text-listing lines on
// `out`. Every file or album skipped is named on `err`, which always gets a summary line last
// (and a progress line while it works, when it is the terminal).
// The exit status: 0 when everything found was imported, 1 when something was skipped, 2 when
// nothing could be done (a wrong option, a catalogue that cannot be read, was changed, or
// cannot be saved, audio files found and no tag reader to read them: see TagReaderModule).
int RunImportCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const TImportHooks& hooks = {});
