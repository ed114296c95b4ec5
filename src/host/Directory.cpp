#include "host/Directory.h"

#include "host/FileSystemNames.h"
#include "host/PathNames.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(ToSystemName(path).c_str()),
                                                        &::closedir);
    if (!directory) {
        return std::nullopt;
    }
    const std::string prefix = !path.empty() && path.back() == '/' ? path : path + "/";
    std::vector<DirectoryEntry> entries;
    while (const dirent* raw = ::readdir(directory.get())) {
        const std::optional<std::string> name = FromSystemName(raw->d_name);
        if (!name || *name == "." || *name == "..") {
            continue;
        }
        if (std::optional<DirectoryEntry> entry = EntryInfo(prefix + *name)) {
            entry->Name = *name;
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::optional<DirectoryEntry> EntryInfo(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(ToSystemName(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    DirectoryEntry entry;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    entry.Name = LeafPart(trimmed);
    entry.IsDirectory = S_ISDIR(info.st_mode);
    entry.Size = static_cast<uint64_t>(info.st_size);
    entry.ModifiedTime = static_cast<int64_t>(info.st_mtime);
    return entry;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(ToSystemName(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ChangeDirectory(const std::string& path) {
    return !path.empty() && ::chdir(ToSystemName(path).c_str()) == 0;
}

} // namespace host
