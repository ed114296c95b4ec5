#pragma once

#include <string>
#include <string_view>

namespace host {

enum class FileStatus {
    Ok,
    CannotOpen,   // no such file, or it cannot be opened for reading
    ReadFailed,   // opened, but reading it failed
    CannotCreate, // the file (or its temporary file) cannot be created or may not be replaced
    WriteFailed,  // writing, flushing or renaming failed
};

// Reads the whole file into `bytes`, opening it read-only. The name is found as FindFile
// finds it; only a regular file can be opened. On failure `bytes` is left empty.
FileStatus ReadFileContents(const std::string& name, std::string& bytes);

// Replaces the file's contents with `bytes` atomically: they are written to a temporary file in
// the same directory, flushed to the disk, and the temporary file is renamed over the file. On
// any failure the old file is untouched and the temporary file removed. An existing file found
// case-insensitively (FindFile) is the one replaced, so a name written in other case than the
// file on disk does not create a second file; a symbolic link is followed; a replaced file
// keeps its permissions, and neither a file that may not be written (read-only) nor anything
// but a regular file (a device, a pipe) is replaced.
FileStatus SaveFileContents(const std::string& name, std::string_view bytes);

} // namespace host
