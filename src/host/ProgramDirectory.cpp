#include "host/ProgramDirectory.h"

#include "host/FileNames.h"
#include "host/FileSystemNames.h"

#include <climits>
#include <optional>
#include <unistd.h>

namespace host {

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        return {};
    }
    const std::string executable(path, static_cast<size_t>(length));
    return FromSystemName(executable.substr(0, executable.rfind('/') + 1)).value_or("");
}

std::string DataDirectory() {
    const std::optional<std::string> installed = FromSystemName(DUVIZO_DATA_DIR);
    if (!installed) {
        return {};
    }
    std::string directory = *installed;
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

std::string ProgramFile(const std::string& leaf) {
    const std::string beside = ProgramDirectory() + leaf;
    if (const std::optional<std::string> found = FindFile(beside)) {
        return *found;
    }
    return FindFile(DataDirectory() + leaf).value_or(beside);
}

} // namespace host
