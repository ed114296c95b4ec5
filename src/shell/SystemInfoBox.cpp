#include "shell/SystemInfoBox.h"

#include "host/Directory.h"
#include "host/Transliteration.h"
#include "shell/TCenteredButton.h"
#include "ui/TStaticText.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMinWidth = 38;
constexpr int kHeight = 13;
// The box is this much wider than the directory: the label and the frame around the text.
constexpr int kDirectoryMargin = 25;
// The columns between the box's edges and its text, on both sides together.
constexpr int kTextMargin = 4;
constexpr std::string_view kDirectoryLabel = "Current directory: ";
constexpr std::string_view kCutMark = "...";

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month - 1)] : "?";
}

// Built by appending: "0" + std::to_string(...) inserts in front, which GCC 12's optimiser
// takes for an overlapping copy (a false -Wrestrict).
std::string TwoDigits(int value) {
    std::string digits(value < 10 ? 1 : 0, '0');
    digits += std::to_string(value);
    return digits;
}

// The tail of a directory that fits into room columns, behind "..." when cut.
std::string FittedDirectory(const std::string& directory, size_t room) {
    if (directory.size() <= room) {
        return directory;
    }
    if (room <= kCutMark.size()) {
        return std::string(kCutMark.substr(0, room));
    }
    return std::string(kCutMark) + directory.substr(directory.size() - (room - kCutMark.size()));
}

} // namespace

TSystemReport GatherSystemReport() {
    TSystemReport report;
    report.Now = host::LocalDateTime();
    // Shown transliterated: a directory whose name CP437 lacks is still named.
    report.Directory = host::TransliterateToCp437(host::SystemWorkingDirectory());
    report.Space = host::DiskSpace(".");
    report.System = host::SystemVersionText();
    report.FreeMemory = host::AvailableMemory();
    return report;
}

std::string DateTimeText(const host::TDateTime& moment) {
    const int year = moment.Year >= 1900 && moment.Year <= 1999 ? moment.Year % 100 : moment.Year;
    return std::to_string(moment.Day) + " " + MonthName(moment.Month) + " " + std::to_string(year) +
           "; " + std::to_string(moment.Hour) + "," + TwoDigits(moment.Minute);
}

unsigned FreeSpacePercent(uint64_t freeBytes, uint64_t totalBytes) {
    if (totalBytes == 0) {
        return 0;
    }
    // 100 times a 64-bit size needs more than 64 bits.
    __extension__ using Wide = unsigned __int128;
    const Wide doubled = Wide{freeBytes} * 200 + totalBytes;
    return static_cast<unsigned>(doubled / (Wide{totalBytes} * 2));
}

std::string SystemInfoText(const TSystemReport& report, size_t directoryRoom) {
    const std::string lineBreak(1, kLineBreak);
    const host::TDiskSpace space = report.Space.value_or(host::TDiskSpace{});
    return "Date and time: " + DateTimeText(report.Now) + lineBreak + lineBreak +
           std::string(kDirectoryLabel) + FittedDirectory(report.Directory, directoryRoom) +
           lineBreak + "Free space: " + std::to_string(space.Free / 1024) + " K (" +
           std::to_string(FreeSpacePercent(space.Free, space.Total)) + " %)" + lineBreak +
           lineBreak + "Operative System: " + report.System + lineBreak +
           "Free memory: " + std::to_string(report.FreeMemory) + " bytes" + lineBreak;
}

std::unique_ptr<TDialog> MakeSystemInfoBox(const TSystemReport& report, int maxWidth) {
    const int wanted = static_cast<int>(std::min<size_t>(report.Directory.size() + kDirectoryMargin,
                                                         static_cast<size_t>(INT16_MAX)));
    const int width = std::max(kMinWidth, std::min(wanted, maxWidth));
    const size_t room = static_cast<size_t>(width - kTextMargin) - kDirectoryLabel.size();

    auto box = std::make_unique<TDialog>(TRect(0, 0, width, kHeight), "System");
    box->Options |= ofCentered;
    auto text =
        std::make_unique<TStaticText>(TRect(2, 2, width - 2, 9), SystemInfoText(report, room));
    text->Options |= ofCenterX;
    box->Insert(std::move(text));
    box->Insert(std::make_unique<TCenteredButton>(TRect(15, 10, 25, 12), "OK", cmOK, bfDefault));
    return box;
}
