#pragma once

#include "host/FileContents.h" // FileStatus

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Saving files atomically, and telling whether a file changed since it was read or saved.
namespace host {

// Replaces the file's contents with `bytes` atomically: they are written to a temporary file
// .NAME.XXXXXX in the same directory (NAME cut so that a file of the longest name the system
// allows has one too), flushed to the disk, and the temporary file is renamed
// over the file. On any failure the old file is untouched and the temporary file removed. An
// existing file found case-insensitively (FindFile) is the one replaced, so a name written in
// other case than the file on disk does not create a second file; a symbolic link is
// followed; a replaced file keeps its permissions, and neither a file that may not be written
// (read-only) nor anything but a regular file (a device, a pipe) is replaced.
//
// A save that succeeds also removes the temporary files of earlier saves of the same file
// that were killed before they could finish: those of exactly its naming pattern that no
// running save holds (each save holds a lock on its temporary file until it is renamed).
FileStatus SaveFileContents(const std::string& name, std::string_view bytes);

// A save as SaveFileContents makes it, with the contents given in pieces as they are made, so
// that they need not all be in memory at once. The temporary file is made at once; nothing
// replaces the file before Finish, and a save not finished (destroyed before, or after a
// failure) removes its temporary file and leaves the old file as it was.
class TFileSave {
public:
    explicit TFileSave(const std::string& name);
    TFileSave(const TFileSave&) = delete;
    TFileSave& operator=(const TFileSave&) = delete;
    ~TFileSave();

    // Appends a piece; false once the save has failed (a failed piece fails the save).
    bool Write(std::string_view piece);
    // Flushes the contents to the disk and renames the temporary file over the file; the
    // status of the whole save (CannotCreate when the temporary file could not be made).
    FileStatus Finish();

private:
    void Abandon();

    std::string target;
    std::string temporary;
    int descriptor = -1;
    uint64_t written = 0; // bytes written so far
    FileStatus status = FileStatus::Ok;
    bool finished = false;
};

// Makes `copy` a file of the permissions `original` has (those the umask gives a new file when
// there is no `original`) before anything is written to it, so that a save of the copy, which
// keeps the permissions of the file it replaces, gives it those: a missing copy is created
// empty and readable by its owner alone, then given them; an existing one is given them.
// `created` tells whether it was made here. False, with nothing made, when that cannot be done.
bool PrepareCopyOf(const std::string& original, const std::string& copy, bool& created);

// What identifies the contents of a file on disk: the file a save of a name replaces, after
// every symbolic link (the system's name), its size and the time it was last modified.
struct TFileStamp {
    std::string Path;
    uint64_t Size = 0;
    int64_t ModifiedNanoseconds = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the regular file that a save of `name` would replace; nullopt when there is
// none.
std::optional<TFileStamp> FileStampOf(const std::string& name);

} // namespace host
