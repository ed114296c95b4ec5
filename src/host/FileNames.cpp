/*
 * Matches the names the program asks for, ignoring ASCII case, against what is on disk, and
 * renames or removes files. Names pass through ToSystemName on their way to a system call, and
 * directory entries come back through FromSystemName, so comparisons and results stay in the
 * program's own encoding. Nothing is remembered between calls: an answer describes the disk at
 * that moment and may be outdated when it is used.
 */
#include "host/FileNames.h"

#include "host/FileSystemNames.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// stat follows symbolic links, so a link to a file counts and a broken one does not. Devices and
// pipes count too, so a caller that needs a regular file must check that itself.
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(ToSystemName(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Bytes outside a to z pass unchanged, so accented CP437 letters match only in the same case.
char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsDirectoryNamed(const std::string& path) {
    struct stat info {};
    return ::stat(ToSystemName(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The parts of a name between its slashes, empty ones left out.
std::vector<std::string> PartsOf(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) {
            slash = name.size();
        }
        // A slash found right at `start` means an empty part: "a//b/" gives "a" and "b".
        if (slash > start) {
            parts.push_back(name.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}

// The entry of the directory `prefix` (empty for the working directory, else ending in '/')
// that `part` names without regard to case and that `wanted` accepts: the one of exactly that
// name, else the first in the directory's order.
template <typename Wanted>
std::optional<std::string> EntryInAnyCase(const std::string& prefix, const std::string& part,
                                          Wanted wanted) {
    // Trying the exact name first lets it win over an earlier entry in other case, and spares
    // reading the directory.
    if (wanted(prefix + part)) {
        return prefix + part;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(
        ::opendir(prefix.empty() ? "." : ToSystemName(prefix).c_str()), &::closedir);
    if (!directory) {
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::optional<std::string> entryName = FromSystemName(entry->d_name);
        // `wanted` comes last because it costs a system call; a match of the wrong kind is passed
        // over and the search goes on.
        if (entryName && SameIgnoringCase(part, *entryName) && wanted(prefix + *entryName)) {
            return prefix + *entryName;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindFileInAnyCase(const std::string& name) {
    const std::vector<std::string> parts = PartsOf(name);
    if (parts.empty()) {
        return std::nullopt;
    }
    // PartsOf drops the leading slash, so it is put back here to keep an absolute name absolute.
    std::string found = name[0] == '/' ? "/" : "";
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::optional<std::string> directory =
            EntryInAnyCase(found, parts[i], IsDirectoryNamed);
        if (!directory) {
            return std::nullopt;
        }
        // The spelling found on disk is carried into the next part, and the choice is final: no
        // other matching directory is tried later.
        found = *directory + "/";
    }
    return EntryInAnyCase(found, parts.back(), IsFile);
}

std::optional<std::string> FindFile(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (IsFile(name)) {
        return name;
    }
    const size_t slash = name.rfind('/');
    // The prefix keeps its slash and its case: "a/B/C.TXT" splits into "a/B/" and "C.TXT", and
    // only the latter is matched loosely.
    const std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string leaf = name.substr(prefix.size());
    if (leaf.empty()) {
        return std::nullopt;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(
        ::opendir(prefix.empty() ? "." : ToSystemName(prefix).c_str()), &::closedir);
    if (!directory) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(directory.get())) {
        // An entry CP437 cannot write is no name the program could have asked for.
        const std::optional<std::string> entryName = FromSystemName(entry->d_name);
        if (!entryName || !SameIgnoringCase(leaf, *entryName)) {
            continue;
        }
        std::string candidate = prefix + *entryName;
        // Keeping the smallest candidate makes the result independent of the listing order:
        // "ROCK.VUD" beats "Rock.vud", as 'O' (79) sorts before 'o' (111).
        if ((!best || candidate < *best) && IsFile(candidate)) {
            best = std::move(candidate);
        }
    }
    return best;
}

bool FileExists(const std::string& name) {
    return FindFile(name).has_value();
}

bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(ToSystemName(from).c_str(), ToSystemName(to).c_str()) == 0;
}

// For a symbolic link, unlink removes the link itself, not the file it points to.
bool RemoveFile(const std::string& name) {
    return ::unlink(ToSystemName(name).c_str()) == 0;
}

RenameResult RenameWithoutReplacing(const std::string& from, const std::string& to) {
    // This catches names in other case, which the system call below may not see as taken. It also
    // finds the source itself, so changing only the case of a name gives NameTaken.
    if (FileExists(to)) {
        return RenameResult::NameTaken;
    }
    const std::string source = ToSystemName(from);
    const std::string destination = ToSystemName(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) ==
        0) {
        return RenameResult::Renamed;
    }
    if (errno == EEXIST) {
        return RenameResult::NameTaken;
    }
    // These two errors mean that the flag or the call is unsupported; others are real refusals,
    // with no second attempt.
    if (errno != EINVAL && errno != ENOSYS) {
        return RenameResult::Failed;
    }
    // A file system that cannot rename without replacing: a second link, which is never made
    // over an existing name, then the old name removed.
    if (::link(source.c_str(), destination.c_str()) != 0) {
        return errno == EEXIST ? RenameResult::NameTaken : RenameResult::Failed;
    }
    ::unlink(source.c_str());
    return RenameResult::Renamed;
}

} // namespace host
