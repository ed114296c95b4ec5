#include "host/FileContents.h"

#include "host/FileNames.h"
#include "host/FileSystemNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// Closes a file descriptor when it goes out of scope, unless it was closed already.
class TFileHandle {
public:
    explicit TFileHandle(int descriptor) : descriptor(descriptor) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    int Get() const { return descriptor; }
    // Closes now and tells whether closing succeeded (it can report a late write error).
    bool Close() {
        const int result = ::close(descriptor);
        descriptor = -1;
        return result == 0;
    }

private:
    int descriptor;
};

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

} // namespace

FileStatus ReadFileContents(const std::string& name, std::string& bytes) {
    bytes.clear();
    const std::optional<std::string> path = FindFile(name);
    if (!path) {
        return FileStatus::CannotOpen;
    }
    // Non-blocking, so that opening a named pipe cannot hang; only regular files are read
    // (a device could deliver bytes without end).
    TFileHandle file(::open(ToSystemName(*path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileStatus::CannotOpen;
    }
    // One read of the size fstat reports, then on until the end in case the file grew.
    std::string contents(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            contents.resize(contents.size() * 2);
        }
        const ssize_t count =
            ::read(file.Get(), contents.data() + filled, contents.size() - filled);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileStatus::ReadFailed;
        }
        filled += static_cast<size_t>(count);
    }
    contents.resize(filled);
    bytes = std::move(contents);
    return FileStatus::Ok;
}

FileStatus SaveFileContents(const std::string& name, std::string_view bytes) {
    const std::optional<std::string> target = SaveTarget(name);
    if (!target || LeafOf(*target).empty()) {
        return FileStatus::CannotCreate;
    }
    mode_t mode = NewFileMode();
    struct stat old {};
    if (::stat(target->c_str(), &old) == 0) {
        const bool readOnly = (old.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0;
        if (!S_ISREG(old.st_mode) || readOnly) {
            return FileStatus::CannotCreate;
        }
        mode = old.st_mode & 07777;
    }
    const std::string directory = DirectoryOf(*target);
    std::string temporary = directory + "/." + LeafOf(*target) + ".XXXXXX";
    TFileHandle file(::mkstemp(temporary.data()));
    if (file.Get() < 0) {
        return FileStatus::CannotCreate;
    }
    const bool written = ::fchmod(file.Get(), mode) == 0 && WriteAll(file.Get(), bytes) &&
                         ::fsync(file.Get()) == 0 && file.Close() &&
                         ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return FileStatus::WriteFailed;
    }
    // Makes the rename itself durable; the new contents are in place whatever this reports.
    TFileHandle directoryHandle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directoryHandle.Get() >= 0) {
        ::fsync(directoryHandle.Get());
    }
    return FileStatus::Ok;
}

} // namespace host
