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
    bool IsDirectory = false; // a symbolic link counts as what it points to
    uint64_t Size = 0;        // bytes
    int64_t ModifiedTime = 0; // seconds since 1970 (UTC)
};

// The entries of a directory in no particular order, without "." and ".."; entries that
// vanish while being read (or are broken links) are left out, and so are those whose names
// CP437 cannot write (FromSystemName), since they could not be opened by such a name. nullopt
// when the directory cannot be read.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& path);

// The facts of one file or directory, nullopt when there is none by that name.
std::optional<DirectoryEntry> EntryInfo(const std::string& path);

bool IsDirectory(const std::string& path);

// Makes `path` the working directory (host::CurrentDirectory tells it); false, with nothing
// changed, when it is not a directory that can be entered.
bool ChangeDirectory(const std::string& path);

} // namespace host
