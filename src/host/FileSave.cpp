#include "host/FileSave.h"

#include "host/FileHandle.h"
#include "host/FileNames.h"
#include "host/FileSystemNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// The characters mkstemp puts in place of the XXXXXX of a temporary file's name.
constexpr size_t TemporarySuffixLength = 6;

// What a temporary file's name starts with: ".LEAF.", the leaf cut so that the whole name, its
// six letters included, is no longer than a file name may be, so that a file of the longest
// name can be saved too.
std::string TemporaryPrefix(const std::string& leaf) {
    constexpr size_t Around = 2; // the dots before and after the leaf
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "." + a string.
    std::string prefix = ".";
    prefix += leaf.substr(0, NAME_MAX - Around - TemporarySuffixLength);
    prefix += '.';
    return prefix;
}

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
        temporary =
            directory + "/" + TemporaryPrefix(leaf) + std::string(TemporarySuffixLength, 'X');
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
    const std::string prefix = TemporaryPrefix(leaf);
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

bool PrepareCopyOf(const std::string& original, const std::string& copy, bool& created) {
    created = false;
    const std::optional<std::string> from = SaveTarget(original);
    const std::optional<std::string> target = SaveTarget(copy);
    if (!from || !target) {
        return false;
    }
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(from->c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    }
    TFileHandle file(::open(target->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 && errno == ENOENT) {
        file.Reset(::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        created = file.Get() >= 0;
    }
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    if (::fchmod(file.Get(), mode) != 0) {
        if (created) {
            ::unlink(target->c_str());
            created = false;
        }
        return false;
    }
    return true;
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
