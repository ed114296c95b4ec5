#include "host/FileSystemNames.h"

#include "host/Cp437.h"

#include <map>
#include <mutex>
#include <vector>

namespace host {
namespace {

// What a stand-in begins and ends with: character 0, which no name the system gives holds
// (FromSystemName never makes it), so that no name is taken for a stand-in.
constexpr char StandInMark = '\0';

// The bytes each stand-in stands for (by its number), and the number of each.
struct TStandIns {
    std::mutex guard;
    std::vector<std::string> bytes;
    std::map<std::string, size_t, std::less<>> numbers;
};

TStandIns& StandIns() {
    static TStandIns standIns;
    return standIns;
}

std::string StandInFor(std::string_view systemBytes) {
    TStandIns& standIns = StandIns();
    const std::lock_guard lock(standIns.guard);
    auto found = standIns.numbers.find(systemBytes);
    if (found == standIns.numbers.end()) {
        found = standIns.numbers.emplace(std::string(systemBytes), standIns.bytes.size()).first;
        standIns.bytes.emplace_back(systemBytes);
    }
    return StandInMark + std::to_string(found->second) + StandInMark;
}

// The bytes of the stand-in at the start of `name`, and its length; nullopt when none is there.
std::optional<std::pair<std::string, size_t>> StandInAt(std::string_view name) {
    if (name.size() < 3 || name[0] != StandInMark) {
        return std::nullopt;
    }
    const size_t close = name.find(StandInMark, 1);
    if (close == std::string_view::npos || close == 1 ||
        name.substr(1, close - 1).find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string digits(name.substr(1, close - 1));
    TStandIns& standIns = StandIns();
    const std::lock_guard lock(standIns.guard);
    const size_t number = digits.size() < 10 ? std::stoul(digits) : standIns.bytes.size();
    if (number >= standIns.bytes.size()) {
        return std::nullopt;
    }
    return std::make_pair(standIns.bytes[number], close + 1);
}

} // namespace

std::string ToSystemName(std::string_view cp437) {
    if (cp437.find(StandInMark) == std::string_view::npos) {
        return Cp437ToUtf8(cp437);
    }
    std::string system;
    while (!cp437.empty()) {
        if (auto standIn = StandInAt(cp437)) {
            system += standIn->first;
            cp437.remove_prefix(standIn->second);
            continue;
        }
        const size_t next = cp437.find(StandInMark, 1);
        const size_t length = next == std::string_view::npos ? cp437.size() : next;
        system += Cp437ToUtf8(cp437.substr(0, length));
        cp437.remove_prefix(length);
    }
    return system;
}

std::optional<std::string> FromSystemName(std::string_view systemName) {
    // Only a name that converts back to the very same bytes names the same file.
    std::string cp437 = Utf8ToCp437(systemName);
    if (Cp437ToUtf8(cp437) != systemName) {
        return std::nullopt;
    }
    return cp437;
}

std::string ProgramLeafOf(std::string_view systemLeaf) {
    if (std::optional<std::string> whole = FromSystemName(systemLeaf)) {
        return *whole;
    }
    const size_t dot = systemLeaf.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        if (std::optional<std::string> extension = FromSystemName(systemLeaf.substr(dot))) {
            return StandInFor(systemLeaf.substr(0, dot)) + *extension;
        }
    }
    return StandInFor(systemLeaf);
}

} // namespace host
