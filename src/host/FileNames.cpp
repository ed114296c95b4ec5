#include "host/FileNames.h"

#include "host/FileSystemNames.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(ToSystemName(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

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

} // namespace

std::optional<std::string> FindFile(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (IsFile(name)) {
        return name;
    }
    const size_t slash = name.rfind('/');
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

bool RemoveFile(const std::string& name) {
    return ::unlink(ToSystemName(name).c_str()) == 0;
}

RenameResult RenameWithoutReplacing(const std::string& from, const std::string& to) {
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
