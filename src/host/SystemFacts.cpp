/*
 * Each function asks the system afresh through a call or a read of /proc and keeps nothing between
 * calls. A query that fails gives an empty, zero or missing value, which the caller has to check
 * for. Directory names pass through ToSystemName on their way to the system and FromSystemName on
 * their way back.
 */
#include "host/SystemFacts.h"

#include "host/FileSystemNames.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// The leading "major.minor" of a release such as "6.1.0-13-amd64"; empty when it does not
// start with a digit.
std::string MajorMinor(const std::string& release) {
    size_t end = 0;
    int dots = 0;
    while (end < release.size()) {
        const unsigned char c = static_cast<unsigned char>(release[end]);
        // One dot is let through, and only after a digit: "6.1.0-13" stops at its second dot with
        // end at 3, giving "6.1".
        if (c == '.' && dots == 0 && end > 0) {
            ++dots;
        } else if (!std::isdigit(c)) {
            break;
        }
        ++end;
    }
    // A dot with no digit after it is dropped, so "6.-rc" gives "6".
    if (end > 0 && release[end - 1] == '.') {
        --end;
    }
    return release.substr(0, end);
}

std::optional<uint64_t> MemAvailableOfMeminfo() {
    // Lines read "MemAvailable:   12345678 kB".
    const std::string key = "MemAvailable:";
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (!line.starts_with(key)) {
            continue;
        }
        std::istringstream number(line.substr(key.size()));
        uint64_t kilobytes = 0;
        if (number >> kilobytes) {
            return kilobytes * 1024;
        }
        // The key was found but its number cannot be read; AvailableMemory then falls back to
        // sysinfo.
        break;
    }
    return std::nullopt;
}

} // namespace

TSystemName SystemName() {
    utsname names{};
    if (::uname(&names) != 0) {
        return {};
    }
    return {names.sysname, names.release};
}

std::string SystemVersionText() {
    const TSystemName system = SystemName();
    const std::string version = MajorMinor(system.Release);
    return system.Name + " " + (version.empty() ? system.Release : version);
}

uint64_t AvailableMemory() {
    if (const std::optional<uint64_t> available = MemAvailableOfMeminfo()) {
        return *available;
    }
    struct sysinfo facts {};
    if (::sysinfo(&facts) != 0) {
        return 0;
    }
    // freeram counts units of mem_unit bytes; it is widened first so that the product cannot
    // overflow a 32-bit long.
    return static_cast<uint64_t>(facts.freeram) * facts.mem_unit;
}

std::optional<TDiskSpace> DiskSpace(const std::string& directory) {
    struct statvfs facts {};
    if (::statvfs(ToSystemName(directory).c_str(), &facts) != 0) {
        return std::nullopt;
    }
    // Both block counts are in units of f_frsize, not of f_bsize.
    const uint64_t blockSize = facts.f_frsize;
    return TDiskSpace{facts.f_bavail * blockSize, facts.f_blocks * blockSize};
}

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // A path may be longer than PATH_MAX; ERANGE means the buffer was too short, so it is doubled
    // and the call repeated.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return FromSystemName(buffer.data()).value_or("");
}

TDateTime LocalDateTime() {
    return ToLocalTime(std::time(nullptr));
}

TDateTime ToLocalTime(int64_t secondsSince1970) {
    const std::time_t moment = static_cast<std::time_t>(secondsSince1970);
    std::tm parts{};
    if (::localtime_r(&moment, &parts) == nullptr) {
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0: January 2024 arrives as 124 and 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

} // namespace host
