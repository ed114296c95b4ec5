#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names of files and directories cross to the file system here. The program keeps every
// name in CP437, as it keeps all its texts; the file system takes and gives UTF-8 names.
namespace host {

// A name the program keeps, as the file system takes it: each byte as the UTF-8 of its glyph
// (ASCII unchanged), except a stand-in made by StandInFor, which gives back the very bytes it
// stands for.
std::string ToSystemName(std::string_view cp437);

// A name the file system gave, as the program keeps it. nullopt when CP437 cannot write it
// exactly (characters it lacks, malformed UTF-8, an ASCII control character): such a name
// could not be given back to the system, so it cannot be offered for opening.
std::optional<std::string> FromSystemName(std::string_view systemName);

// The last part of a name the file system gave (an entry of a directory), as the program keeps
// it: its CP437 form when it has one; otherwise a stand-in for the bytes before its extension,
// followed by the extension (".vud"), so that ToSystemName gives back the system's own bytes
// and the extension stays what it is. A stand-in is character 0, a number and character 0
// (a character no name from the system holds); the same bytes always get the same one for the
// rest of the run.
std::string ProgramLeafOf(std::string_view systemLeaf);

} // namespace host
