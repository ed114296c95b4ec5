#include "host/FileSystemNames.h"

#include "host/Cp437.h"

namespace host {

std::string ToSystemName(std::string_view cp437) {
    return Cp437ToUtf8(cp437);
}

std::optional<std::string> FromSystemName(std::string_view systemName) {
    // Only a name that converts back to the very same bytes names the same file.
    std::string cp437 = Utf8ToCp437(systemName);
    if (Cp437ToUtf8(cp437) != systemName) {
        return std::nullopt;
    }
    return cp437;
}

} // namespace host
