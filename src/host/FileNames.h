#pragma once

#include <optional>
#include <string>

namespace host {

// The name under which the file `name` can be opened: `name` itself when it exists, otherwise
// the entry of its directory whose name equals its last part when ASCII letters are compared
// without case (so "ROCK.VUD" finds "rock.vud" or "Rock.vud"; of several such entries the
// first in byte order). Directories do not count as files. nullopt when there is none.
// Names are CP437, as everywhere in the program; on disk they are UTF-8 (FileSystemNames.h),
// and an entry whose name CP437 cannot write is never found.
std::optional<std::string> FindFile(const std::string& name);

// The name under which the file `name` can be opened when every part of its path, not only the
// last, is matched without regard to ASCII case: "LINER/BLUE NOTES.TXT" finds
// "Liner/Blue Notes.txt" (a relative name in the working directory). At each part an entry of
// exactly that name wins, then the first that matches in the order the directory lists them;
// the parts before the last are directories, the last is a file. nullopt when there is none.
std::optional<std::string> FindFileInAnyCase(const std::string& name);

// True when FindFile finds the file.
bool FileExists(const std::string& name);

// Gives the file or directory `from` the name `to` (an existing file `to` is replaced); false
// when the system refuses.
bool RenameFile(const std::string& from, const std::string& to);

// Removes the file `name` (as given, not found in other case); false when the system refuses.
bool RemoveFile(const std::string& name);

enum class RenameResult {
    Renamed,
    NameTaken, // something of the name `to` is there already (or one in other case)
    Failed,    // the system refused
};

// Gives the file `from` the name `to` only if nothing has that name yet, not even in other
// case; an existing `to` is never replaced, even by another program renaming at the same time.
RenameResult RenameWithoutReplacing(const std::string& from, const std::string& to);

} // namespace host
