#pragma once

#include "host/SystemFacts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Directories of the file system: their entries, the facts of one entry, and the working
// directory. All names are CP437 (FileSystemNames.h converts them for the system).
namespace host {

struct DirectoryEntry {
    std::string Name;         // the last part of the name
    std::string Shown;        // the last part as it is shown (ListDirectory; else Name)
    bool IsDirectory = false; // a symbolic link counts as what it points to
    uint64_t Size = 0;        // bytes
    int64_t ModifiedTime = 0; // seconds since 1970 (UTC)
};

// The entries of a directory in no particular order, without "." and ".."; entries that
// vanish while being read (or are broken links) are left out, and so are those whose names
// CP437 cannot write (FromSystemName), since they could not be opened by such a name. nullopt
// when the directory cannot be read.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& path);

// The entries of a directory as ReadDirectory gives them, those whose names CP437 cannot write
// included: such an entry is named by ProgramLeafOf (so that the program reaches it by the
// system's own bytes) and shown transliterated (TransliterateToCp437). For the lists a person
// chooses from.
std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& path);

// The facts of one file or directory, nullopt when there is none by that name.
std::optional<DirectoryEntry> EntryInfo(const std::string& path);

bool IsDirectory(const std::string& path);

// The working directory as the system names it, in its own bytes (whatever characters its
// name has); empty when it cannot be told (it was removed, say).
std::string SystemWorkingDirectory();

// The name by which the program reaches what the absolute system path `systemPath` names. Its
// CP437 form when it has one; otherwise a name made of ASCII alone through a handle on its
// directory (or on itself, for a directory), held for the rest of the run, so that a directory
// whose name CP437 cannot write ("/home/me/音楽") is reached by its own bytes, whatever the
// working directory becomes; a last part CP437 cannot write is named by ProgramLeafOf. nullopt
// when the directory cannot be opened.
std::optional<std::string> ProgramNameOf(const std::string& systemPath);

// The absolute system path `systemPath` as the program names it part by part, each part by
// ProgramLeafOf, without any handle: for showing and choosing the parts of a path one by one.
std::string ProgramPathOf(const std::string& systemPath);

// The absolute system path a program name made by ProgramNameOf stands for; any other name as
// the system takes it (ToSystemName).
std::string SystemPathOf(const std::string& name);

// A program name as it is shown to the user: the system path it stands for (SystemPathOf),
// transliterated (TransliterateToCp437), so that a name reached through a handle or a stand-in
// shows the real path and a name CP437 writes shows as it is.
std::string ShownName(const std::string& name);

// Makes `path` the working directory (host::CurrentDirectory tells it); false, with nothing
// changed, when it is not a directory that can be entered.
bool ChangeDirectory(const std::string& path);

} // namespace host
