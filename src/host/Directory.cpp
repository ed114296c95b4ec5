#include "host/Directory.h"

#include "host/FileSystemNames.h"
#include "host/PathNames.h"
#include "host/Transliteration.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace host {
namespace {

// Where the system shows the descriptors the program holds; a name below it is resolved through
// the descriptor, to the directory it was opened on.
constexpr const char* HeldDirectoryRoot = "/proc/self/fd/";

// The directories the program reaches through a handle, by their system paths. Each is opened
// once and held until the program ends, since names made on it live on in catalogues.
std::map<std::string, std::string>& HeldDirectories() {
    static std::map<std::string, std::string> held;
    return held;
}

// The ASCII name of a handle on the directory `systemPath` (opened now if it is not held yet).
std::optional<std::string> HeldDirectoryName(const std::string& systemPath) {
    auto& held = HeldDirectories();
    if (auto found = held.find(systemPath); found != held.end()) {
        return found->second;
    }
    const int descriptor = ::open(systemPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    const std::string name = HeldDirectoryRoot + std::to_string(descriptor);
    held.emplace(systemPath, name);
    return name;
}

// The held directory a name starts with: its system path, and the rest of the name after it.
std::optional<std::pair<std::string, std::string>> HeldPrefixOf(const std::string& name) {
    if (name.rfind(HeldDirectoryRoot, 0) != 0) {
        return std::nullopt;
    }
    for (const auto& [systemPath, heldName] : HeldDirectories()) {
        if (name.rfind(heldName, 0) == 0 &&
            (name.size() == heldName.size() || name[heldName.size()] == '/')) {
            return std::make_pair(systemPath, name.substr(heldName.size()));
        }
    }
    return std::nullopt;
}

} // namespace

std::string SystemWorkingDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::optional<std::string> ProgramNameOf(const std::string& systemPath) {
    if (std::optional<std::string> cp437 = FromSystemName(systemPath)) {
        return cp437;
    }
    struct stat info {};
    if (::stat(systemPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return HeldDirectoryName(systemPath);
    }
    const size_t slash = systemPath.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::string> directory =
        HeldDirectoryName(slash == 0 ? "/" : systemPath.substr(0, slash));
    if (!directory) {
        return std::nullopt;
    }
    return *directory + "/" + ProgramLeafOf(systemPath.substr(slash + 1));
}

std::string ProgramPathOf(const std::string& systemPath) {
    std::string path;
    size_t start = 1;
    while (start < systemPath.size()) {
        size_t slash = systemPath.find('/', start);
        if (slash == std::string::npos) {
            slash = systemPath.size();
        }
        if (slash > start) {
            path += '/';
            path += ProgramLeafOf(systemPath.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return path.empty() ? "/" : path;
}

std::string SystemPathOf(const std::string& name) {
    if (auto held = HeldPrefixOf(name)) {
        return held->first + ToSystemName(held->second);
    }
    return ToSystemName(name);
}

std::string ShownName(const std::string& name) {
    return TransliterateToCp437(SystemPathOf(name));
}

namespace {

// The entries of a directory: with `everyName`, those whose names CP437 cannot write too.
std::optional<std::vector<DirectoryEntry>> EntriesOf(const std::string& path, bool everyName) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(ToSystemName(path).c_str()),
                                                        &::closedir);
    if (!directory) {
        return std::nullopt;
    }
    const std::string prefix = !path.empty() && path.back() == '/' ? path : path + "/";
    std::vector<DirectoryEntry> entries;
    while (const dirent* raw = ::readdir(directory.get())) {
        const std::string_view systemName = raw->d_name;
        if (systemName == "." || systemName == "..") {
            continue;
        }
        const std::optional<std::string> name =
            everyName ? ProgramLeafOf(systemName) : FromSystemName(systemName);
        if (!name) {
            continue;
        }
        if (std::optional<DirectoryEntry> entry = EntryInfo(prefix + *name)) {
            entry->Name = *name;
            entry->Shown = everyName ? TransliterateToCp437(systemName) : *name;
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace

std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& path) {
    return EntriesOf(path, false);
}

std::optional<std::vector<DirectoryEntry>> ListDirectory(const std::string& path) {
    return EntriesOf(path, true);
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
    entry.Shown = entry.Name;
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
