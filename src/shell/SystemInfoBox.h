#pragma once

#include "host/SystemFacts.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the System box tells, gathered when it is opened.
struct TSystemReport {
    host::TDateTime Now;
    std::string Directory;                 // the working directory, in full
    std::optional<host::TDiskSpace> Space; // of the file system holding Directory
    std::string System;                    // the system's name and release
    uint64_t FreeMemory = 0;
};

// The facts of this moment, from the system.
TSystemReport GatherSystemReport();

// "5 Mar 93; 9,07": day, month name, year (two digits from 1900 to 1999, else in full), hour
// and two-digit minutes.
std::string DateTimeText(const host::TDateTime& moment);

// The free space as a whole percentage of the total, halves rounded up; 0 for an empty total.
// Exact for any sizes.
unsigned FreeSpacePercent(uint64_t freeBytes, uint64_t totalBytes);

// The box's text, lines ended by character 13. Directories longer than directoryRoom are cut
// from the left behind "...".
std::string SystemInfoText(const TSystemReport& report, size_t directoryRoom);

// The "System" box for the report: 38 columns, or wider to show the directory whole, but never
// wider than maxWidth; 13 lines; centred.
std::unique_ptr<TDialog> MakeSystemInfoBox(const TSystemReport& report, int maxWidth);
