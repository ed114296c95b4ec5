#include "host/FileNames.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace host {
namespace {

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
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
        ::opendir(prefix.empty() ? "." : prefix.c_str()), &::closedir);
    if (!directory) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (!SameIgnoringCase(leaf, entry->d_name)) {
            continue;
        }
        std::string candidate = prefix + entry->d_name;
        if ((!best || candidate < *best) && IsFile(candidate)) {
            best = std::move(candidate);
        }
    }
    return best;
}

bool FileExists(const std::string& name) {
    return FindFile(name).has_value();
}

} // namespace host
