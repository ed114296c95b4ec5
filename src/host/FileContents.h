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

class TLeasedMapping;

// The contents of a file read into memory mapped for them alone: not zero-filled before the
// read, in large pages where the system offers them, and given back to the system in one piece
// when the object goes; or a large file's own pages mapped under a lease (TLeasedMapping),
// copied the moment anyone is about to change the file. Either way the bytes stay as read:
// what becomes of the file afterwards does not change them.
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

    // Takes the bytes of a file mapped under a lease, in place of any held.
    void Adopt(std::unique_ptr<TLeasedMapping> mapping);
    // Whether the bytes are a file's pages still mapped under its lease.
    bool InFile() const;

private:
    std::unique_ptr<TLeasedMapping> leased;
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

} // namespace host
