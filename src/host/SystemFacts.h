#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the system tells about itself, for the System information box.
namespace host {

// The system's name and release as uname reports them ("Linux", "6.1.0-13-amd64").
struct TSystemName {
    std::string Name;
    std::string Release;
};
TSystemName SystemName();

// The name and the major and minor numbers of the release, short enough for a dialog line:
// "Linux 6.1". A release that does not start with a number is given whole.
std::string SystemVersionText();

// The memory, in bytes, that programs can still get without swapping: MemAvailable of
// /proc/meminfo, or the free memory sysinfo reports when that is missing. 0 when neither is
// known.
uint64_t AvailableMemory();

// Free and total size, in bytes, of the file system that holds a directory. Free counts what
// an ordinary user may still fill, so it is never above Total.
struct TDiskSpace {
    uint64_t Free = 0;
    uint64_t Total = 0;
};
std::optional<TDiskSpace> DiskSpace(const std::string& directory);

// The full path of the working directory; empty when it cannot be told (it was removed, say,
// or CP437 cannot write its name).
std::string CurrentDirectory();

// A moment in local time, each part as people write it (Month 1 to 12, Day 1 to 31).
struct TDateTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};
TDateTime LocalDateTime();
// A moment (seconds since 1970) in the local time zone.
TDateTime ToLocalTime(int64_t secondsSince1970);

} // namespace host
