#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an import from the command line asks for.
struct TImportOptions {
    bool Help = false;
    bool DryRun = false;
    std::optional<uint8_t> Medium;    // the medium code every record gets
    std::string Name;                 // the catalogue's base name, CP437
    std::vector<std::string> Sources; // folders, audio files and listings, as the system names them

    friend bool operator==(const TImportOptions&, const TImportOptions&) = default;
};

// The options, or the message that says what is wrong with them.
struct TImportParse {
    std::optional<TImportOptions> Options;
    std::string Error;
};

// Reads `duvizo --import [--dry-run] [--medium=MEDIUM] NAME SOURCE...` ("--import" among the
// arguments; "--" ends the options).
TImportParse ParseImportOptions(const std::vector<std::string>& arguments);

// The text of "duvizo --import --help".
std::string ImportUsage();
