#include "host/FileContents.h"

#include "host/FileNames.h"
#include "host/FileSystemNames.h"
#include "host/MappedMemory.h"
#include "host/ParallelRanges.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// Closes a file descriptor when it goes out of scope, unless it was closed already.
class TFileHandle {
public:
    explicit TFileHandle(int descriptor = -1) : descriptor(descriptor) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() { Reset(-1); }
    int Get() const { return descriptor; }
    // Gives up the descriptor without closing it.
    void Release() { descriptor = -1; }
    // Takes another descriptor, closing the one held.
    void Reset(int other) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        descriptor = other;
    }

private:
    int descriptor;
};

// A file of several times this many large pages is read by a few threads side by side, each
// its own part: the copying from the system's cache, and the system's making of the pages
// read into, are shared out.
constexpr size_t LargePagesPerReader = 3;

// The characters mkstemp puts in place of the XXXXXX of a temporary file's name.
constexpr size_t TemporarySuffixLength = 6;

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

// The file a save replaces, as the system names it: an existing file found case-insensitively,
// through any symbolic link; otherwise the name as given.
std::optional<std::string> SaveTarget(const std::string& name) {
    std::string target = ToSystemName(FindFile(name).value_or(name));
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved) == nullptr) {
            return std::nullopt;
        }
        target = resolved;
    }
    return target;
}

// The permissions a new file gets: those the process's umask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `descriptor`.
bool StillNamed(const std::string& path, int descriptor) {
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &open) == 0 &&
           SameFile(named, open);
}

// Creates the temporary file for a save in `directory` and locks it, so that no other save
// takes it for a leftover; `temporary` gets its name. A file removed as a leftover between its
// creation and its lock is given up for a new one.
bool CreateTemporary(const std::string& directory, const std::string& leaf, TFileHandle& file,
                     std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = directory + "/." + leaf + "." + std::string(TemporarySuffixLength, 'X');
        file.Reset(::mkstemp(temporary.data()));
        if (file.Get() < 0) {
            return false;
        }
        // A file system without locks leaves the file unlocked, and no save then removes it.
        const bool locked = ::flock(file.Get(), LOCK_EX) == 0;
        if (!locked || StillNamed(temporary, file.Get())) {
            return true;
        }
    }
    file.Reset(-1);
    return false;
}

// Whether `entry` is named as a temporary file of a save of `leaf`: ".LEAF." and six letters
// or digits.
bool IsTemporaryName(const std::string& entry, const std::string& leaf) {
    const std::string prefix = "." + leaf + ".";
    if (entry.size() != prefix.size() + TemporarySuffixLength ||
        entry.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(
        entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
}

// Removes the temporary files that saves of `leaf` left behind when they were killed: those a
// lock can be taken on, since a save in progress holds its own.
void RemoveLeftoverTemporaries(const std::string& directory, const std::string& leaf) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(directory.c_str()), &::closedir);
    if (!entries) {
        return;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!IsTemporaryName(entry->d_name, leaf)) {
            continue;
        }
        const std::string path = directory + "/" + entry->d_name;
        TFileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (StillNamed(path, file.Get())) {
            ::unlink(path.c_str());
        }
    }
}

} // namespace

TFileBytes::~TFileBytes() {
    UnmapMemory(memory, mapped);
}

char* TFileBytes::Reserve(size_t capacity) {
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
    auto contents = std::make_shared<TFileBytes>();
    const FileStatus read = ReadWholeFile(name, *contents, maxSize, reason);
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

TFileSave::TFileSave(const std::string& name) {
    const std::optional<std::string> found = SaveTarget(name);
    if (!found || LeafOf(*found).empty()) {
        status = FileStatus::CannotCreate;
        return;
    }
    target = *found;
    mode_t mode = NewFileMode();
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        const bool readOnly = (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
        if (!S_ISREG(old.st_mode) || readOnly) {
            status = FileStatus::CannotCreate;
            return;
        }
        mode = old.st_mode & 07777;
    }
    TFileHandle file;
    if (!CreateTemporary(DirectoryOf(target), LeafOf(target), file, temporary)) {
        status = FileStatus::CannotCreate;
        return;
    }
    descriptor = file.Get();
    file.Release();
    if (::fchmod(descriptor, mode) != 0) {
        Abandon();
    }
}

TFileSave::~TFileSave() {
    if (!finished && status != FileStatus::CannotCreate) {
        Abandon();
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

void TFileSave::Abandon() {
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
    status = FileStatus::WriteFailed;
}

bool TFileSave::Write(std::string_view piece) {
    if (status != FileStatus::Ok || finished) {
        return false;
    }
    if (!WriteAll(descriptor, piece)) {
        Abandon();
        return false;
    }
    // The disk starts writing the piece now, while the next is made, so that Finish's flush
    // has little left to wait for. A failure shows there.
    ::sync_file_range(descriptor, static_cast<off_t>(written), static_cast<off_t>(piece.size()),
                      SYNC_FILE_RANGE_WRITE);
    written += piece.size();
    return true;
}

FileStatus TFileSave::Finish() {
    if (status != FileStatus::Ok || finished) {
        return status == FileStatus::Ok ? FileStatus::WriteFailed : status;
    }
    // The temporary file stays open, and so locked, until it has been renamed; once fsync has
    // reported success, closing has no write error left to report.
    if (::fsync(descriptor) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        Abandon();
        return status;
    }
    finished = true;
    ::close(descriptor);
    descriptor = -1;
    const std::string directory = DirectoryOf(target);
    RemoveLeftoverTemporaries(directory, LeafOf(target));
    // Makes the rename itself durable; the new contents are in place whatever this reports.
    TFileHandle directoryHandle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directoryHandle.Get() >= 0) {
        ::fsync(directoryHandle.Get());
    }
    return FileStatus::Ok;
}

FileStatus SaveFileContents(const std::string& name, std::string_view bytes) {
    TFileSave save(name);
    save.Write(bytes);
    return save.Finish();
}

std::optional<TFileStamp> FileStampOf(const std::string& name) {
    const std::optional<std::string> found = FindFile(name);
    if (!found) {
        return std::nullopt;
    }
    char resolved[PATH_MAX];
    struct stat info {};
    if (::realpath(ToSystemName(*found).c_str(), resolved) == nullptr ||
        ::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    constexpr int64_t NanosecondsPerSecond = 1000000000;
    return TFileStamp{resolved, static_cast<uint64_t>(info.st_size),
                      static_cast<int64_t>(info.st_mtim.tv_sec) * NanosecondsPerSecond +
                          info.st_mtim.tv_nsec};
}

} // namespace host
