#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class FileStatus {
    Ok,
    CannotOpen,   // no such file, or it cannot be opened for reading
    ReadFailed,   // opened, but reading it failed
    TooLarge,     // larger than the reader allows: refused without being read
    CannotCreate, // the file (or its temporary file) cannot be created or may not be replaced
    WriteFailed,  // writing, flushing or renaming failed
};

inline constexpr uint64_t NoSizeLimit = std::numeric_limits<uint64_t>::max();

// Reads the whole file into `bytes`, opening it read-only. The name is found as FindFile
// finds it; only a regular file can be opened. A file of more than maxSize bytes is refused
// before anything is read (and so is one that grows past it while it is read). On failure
// `bytes` is left empty and `reason`, when given, gets the system's reason ("Permission
// denied"); it is left empty when the file is simply not there.
FileStatus ReadFileContents(const std::string& name, std::string& bytes,
                            uint64_t maxSize = NoSizeLimit, std::string* reason = nullptr);

// The contents of a file read into memory mapped for them alone: not zero-filled before the
// read, in large pages where the system offers them, and given back to the system in one piece
// when the object goes. The bytes are a copy: what becomes of the file afterwards does not
// change them.
class TFileBytes {
public:
    TFileBytes() = default;
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;
    ~TFileBytes();

    std::string_view View() const { return {memory, size}; }

    // Makes room for at least `capacity` bytes, keeping those there; nullptr (and the room as
    // it was) when the system has no memory for it. Gives the first byte.
    char* Reserve(size_t capacity);
    size_t Capacity() const { return mapped; }
    // How many of the bytes from the first are the contents (at most the capacity).
    void SetSize(size_t count) { size = count; }

private:
    char* memory = nullptr;
    size_t size = 0;
    size_t mapped = 0;
};

// The same as ReadFileContents into a string, with the bytes in memory of their own (an empty
// file gives an empty range); on failure `bytes` is nullptr.
FileStatus ReadFileContents(const std::string& name, std::shared_ptr<const TFileBytes>& bytes,
                            uint64_t maxSize = NoSizeLimit, std::string* reason = nullptr);

// Reads at most the first `count` bytes of the file (all of a shorter one) into `bytes`,
// found and opened as ReadFileContents opens it; the rest of the file is never read.
FileStatus ReadFileStart(const std::string& name, std::string& bytes, size_t count);

// Replaces the file's contents with `bytes` atomically: they are written to a temporary file
// .NAME.XXXXXX in the same directory, flushed to the disk, and the temporary file is renamed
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
