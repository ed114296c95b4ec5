/*
 * Finds the program's own files by asking the kernel for the executable's path, with the directory
 * fixed at build time as the second choice. Both paths are system names and pass through
 * ProgramNameOf before ProgramFile appends a leaf to them.
 */
#include "host/ProgramDirectory.h"

#include "host/Directory.h"
#include "host/FileNames.h"
#include "host/PathNames.h"

#include <climits>
#include <optional>
#include <unistd.h>

namespace host {

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts a long path silently, so a result that fills the buffer counts as unknown.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        return {};
    }
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    // For an executable in the root, substr would give an empty name.
    const std::optional<std::string> directory =
        ProgramNameOf(slash == 0 ? "/" : executable.substr(0, slash));
    return directory ? WithTrailingSlash(*directory) : std::string();
}

std::string DataDirectory() {
    std::string installed = DUVIZO_DATA_DIR;
    while (installed.size() > 1 && installed.back() == '/') {
        installed.pop_back();
    }
    const std::optional<std::string> directory = ProgramNameOf(installed);
    return directory ? WithTrailingSlash(*directory) : std::string();
}

std::string ProgramFile(const std::string& leaf) {
    const std::string beside = ProgramDirectory() + leaf;
    if (const std::optional<std::string> found = FindFile(beside)) {
        return *found;
    }
    return FindFile(DataDirectory() + leaf).value_or(beside);
}

} // namespace host
