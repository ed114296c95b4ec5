#include "host/FileContents.h"

#include "host/FileHandle.h"
#include "host/FileNames.h"
#include "host/FileSystemNames.h"
#include "host/MappedMemory.h"
#include "host/ParallelRanges.h"
#include "host/TLeasedMapping.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// A file of several times this many large pages is read by a few threads side by side, each
// its own part: the copying from the system's cache, and the system's making of the pages
// read into, are shared out.
constexpr size_t LargePagesPerReader = 3;

// A file of this size or more is mapped under a lease (TLeasedMapping) where it can be, not
// read: reading it would have the system make (zero) fresh pages for the bytes and then copy
// them, while mapping lends us the pages of its cache that hold them already.
constexpr uint64_t MappedAtLeast = LargePageSize;

void TellReason(std::string* reason, const char* text) {
    if (reason != nullptr) {
        *reason = text;
    }
}

// Opens the regular file found for `name` read-only, with its facts in `info`.
FileStatus OpenRegularFile(const std::string& name, TFileHandle& file, struct stat& info,
                           std::string* reason) {
    const std::optional<std::string> path = FindFile(name);
    if (!path) {
        return FileStatus::CannotOpen;
    }
    // Non-blocking, so that opening a named pipe cannot hang; only regular files are read
    // (a device could deliver bytes without end).
    file.Reset(::open(ToSystemName(*path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        TellReason(reason, std::strerror(errno));
        return FileStatus::CannotOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        TellReason(reason, "Not a regular file");
        return FileStatus::CannotOpen;
    }
    return FileStatus::Ok;
}

// Room for a read in a string, zero-filled as a string grows.
class TStringRoom {
public:
    explicit TStringRoom(std::string& text) : text(text) {}
    char* Reserve(size_t capacity) {
        text.resize(capacity);
        return text.data();
    }
    size_t Capacity() const { return text.size(); }
    void SetSize(size_t count) { text.resize(count); }

private:
    std::string& text;
};

// Reads bytes [from, to) of the file into their places in `bytes`, leaving the file's position
// alone; gives how many were read from `from` on (fewer at the end of a file that shrank), and
// sets `error` when reading failed.
size_t ReadPart(int descriptor, char* bytes, size_t from, size_t to, int& error) {
    size_t at = from;
    while (at < to) {
        const ssize_t count = ::pread(descriptor, bytes + at, to - at, static_cast<off_t>(at));
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        at += static_cast<size_t>(count);
    }
    return at - from;
}

// Reads the first `size` bytes of the file into `bytes` in parts side by side; `filled` gets
// how many from the start were read without a gap (fewer than `size` when the file shrank
// meanwhile). The parts are whole large pages of `bytes`, so that no two threads wait for the
// same page to be made.
FileStatus ReadInParts(int descriptor, char* bytes, size_t size, size_t& filled,
                       std::string* reason) {
    struct TPart {
        size_t Read = 0;
        size_t Wanted = 0;
        int Error = 0;
    };
    const size_t pages = (size + LargePageSize - 1) / LargePageSize;
    std::vector<TPart> parts(RangeCount(pages, LargePagesPerReader));
    ForEachRange(pages, LargePagesPerReader, [&](size_t first, size_t last, size_t part) {
        const size_t from = first * LargePageSize;
        const size_t to = std::min(size, last * LargePageSize);
        parts[part].Wanted = to - from;
        parts[part].Read = ReadPart(descriptor, bytes, from, to, parts[part].Error);
    });
    filled = 0;
    for (const TPart& part : parts) {
        if (part.Error != 0) {
            TellReason(reason, std::strerror(part.Error));
            return FileStatus::ReadFailed;
        }
        filled += part.Read;
        if (part.Read < part.Wanted) {
            break; // what lies beyond is not the file's any more
        }
    }
    return FileStatus::Ok;
}

// Reads from the file until its end, or until `limit` bytes are in `room`, which starts with
// space for `expected` bytes and holds `filled` bytes read already (from the file's position
// on); `filled` gets their number. `room` gives space as TFileBytes does; on failure it holds
// nothing.
template <class TRoom>
FileStatus ReadUpTo(int descriptor, TRoom& room, size_t expected, size_t limit, size_t& filled,
                    std::string* reason) {
    char* bytes = room.Reserve(std::min(expected, limit));
    while (filled < limit && bytes != nullptr) {
        if (filled == room.Capacity()) {
            bytes = room.Reserve(std::min(std::max<size_t>(room.Capacity() * 2, 4096), limit));
            if (bytes == nullptr) {
                break;
            }
        }
        const ssize_t count = ::read(descriptor, bytes + filled, room.Capacity() - filled);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            TellReason(reason, std::strerror(errno));
            room.SetSize(0);
            return FileStatus::ReadFailed;
        }
        filled += static_cast<size_t>(count);
    }
    if (bytes == nullptr) {
        TellReason(reason, std::strerror(ENOMEM));
        room.SetSize(0);
        return FileStatus::ReadFailed;
    }
    room.SetSize(filled);
    return FileStatus::Ok;
}

// Refuses the file open as `file` when larger than `maxSize`, then reads it whole into `room`.
template <class TRoom>
FileStatus ReadOpenFile(const TFileHandle& file, const struct stat& info, TRoom& room,
                        uint64_t maxSize, std::string* reason) {
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (size > maxSize) {
        TellReason(reason, std::strerror(EFBIG));
        return FileStatus::TooLarge;
    }
    // One read of the size fstat reports, then on until the end in case the file grew; one
    // byte beyond the bound tells a file that grew past it.
    const size_t limit = maxSize >= SIZE_MAX ? SIZE_MAX : static_cast<size_t>(maxSize) + 1;
    const size_t expected = static_cast<size_t>(size) + 1;
    size_t filled = 0;
    // A large file is read in parts first, then on from its size in case it grew.
    const size_t pages = static_cast<size_t>(size / LargePageSize);
    if (char* bytes =
            RangeCount(pages, LargePagesPerReader) > 1 ? room.Reserve(expected) : nullptr) {
        const FileStatus parted = ReadInParts(file.Get(), bytes, size, filled, reason);
        if (parted != FileStatus::Ok) {
            room.SetSize(0);
            return parted;
        }
        if (filled < size) {
            room.SetSize(filled); // it shrank while it was read
            return FileStatus::Ok;
        }
        ::lseek(file.Get(), static_cast<off_t>(filled), SEEK_SET);
    }
    const FileStatus read = ReadUpTo(file.Get(), room, expected, limit, filled, reason);
    if (read != FileStatus::Ok) {
        return read;
    }
    if (filled > maxSize) {
        TellReason(reason, std::strerror(EFBIG));
        room.SetSize(0);
        return FileStatus::TooLarge;
    }
    return FileStatus::Ok;
}

// Opens the file, refuses it when larger than `maxSize`, then reads it whole into `room`.
template <class TRoom>
FileStatus ReadWholeFile(const std::string& name, TRoom& room, uint64_t maxSize,
                         std::string* reason) {
    TellReason(reason, "");
    TFileHandle file;
    struct stat info {};
    const FileStatus opened = OpenRegularFile(name, file, info, reason);
    if (opened != FileStatus::Ok) {
        return opened;
    }
    return ReadOpenFile(file, info, room, maxSize, reason);
}

} // namespace

TFileBytes::~TFileBytes() {
    if (!leased) {
        UnmapMemory(memory, mapped);
    }
}

void TFileBytes::Adopt(std::unique_ptr<TLeasedMapping> mapping) {
    UnmapMemory(memory, mapped);
    leased = std::move(mapping);
    memory = const_cast<char*>(leased->View().data());
    size = leased->View().size();
    mapped = 0;
}

bool TFileBytes::InFile() const {
    return leased != nullptr && leased->InFile();
}

char* TFileBytes::Reserve(size_t capacity) {
    if (leased) {
        return nullptr; // a file's pages are not for writing
    }
    if (capacity <= mapped && memory != nullptr) {
        return memory;
    }
    if (memory != nullptr) {
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        capacity = (capacity + page - 1) / page * page;
        void* moved = ::mremap(memory, mapped, capacity, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) {
            return nullptr;
        }
        memory = static_cast<char*>(moved);
        mapped = capacity;
        return memory;
    }
    char* room = MapMemory(capacity);
    if (room == nullptr) {
        return nullptr;
    }
    memory = room;
    mapped = capacity;
    return memory;
}

FileStatus ReadFileContents(const std::string& name, std::string& bytes, uint64_t maxSize,
                            std::string* reason) {
    bytes.clear();
    std::string contents;
    TStringRoom room(contents);
    const FileStatus read = ReadWholeFile(name, room, maxSize, reason);
    if (read == FileStatus::Ok) {
        bytes = std::move(contents);
    }
    return read;
}

FileStatus ReadFileContents(const std::string& name, std::shared_ptr<const TFileBytes>& bytes,
                            uint64_t maxSize, std::string* reason) {
    bytes.reset();
    TellReason(reason, "");
    TFileHandle file;
    struct stat info {};
    const FileStatus opened = OpenRegularFile(name, file, info, reason);
    if (opened != FileStatus::Ok) {
        return opened;
    }
    auto contents = std::make_shared<TFileBytes>();
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size >= MappedAtLeast && size <= maxSize) {
        if (std::unique_ptr<TLeasedMapping> mapping =
                TLeasedMapping::Map(file.Get(), static_cast<size_t>(size))) {
            contents->Adopt(std::move(mapping));
            bytes = std::move(contents);
            return FileStatus::Ok;
        }
    }
    const FileStatus read = ReadOpenFile(file, info, *contents, maxSize, reason);
    if (read == FileStatus::Ok) {
        bytes = std::move(contents);
    }
    return read;
}

FileStatus ReadFileStart(const std::string& name, std::string& bytes, size_t count) {
    bytes.clear();
    TFileHandle file;
    struct stat info {};
    const FileStatus opened = OpenRegularFile(name, file, info, nullptr);
    if (opened != FileStatus::Ok) {
        return opened;
    }
    TStringRoom room(bytes);
    size_t filled = 0;
    return ReadUpTo(file.Get(), room, count, count, filled, nullptr);
}

} // namespace host
