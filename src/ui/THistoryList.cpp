/*
 * Keeps the texts in one map from list number to vector, shared by every caller in the process; a
 * list comes into being with its first text.
 */
#include "ui/THistoryList.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::map<uint16_t, std::vector<std::string>>& Lists() {
    static std::map<uint16_t, std::vector<std::string>> lists;
    return lists;
}

} // namespace

void HistoryAdd(uint16_t id, const std::string& text) {
    if (text.empty()) {
        return;
    }
    std::vector<std::string>& list = Lists()[id];
    // Removing the equal entry before checking the size matters: repeating a text in a full list
    // leaves 19 entries, so the oldest survives.
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    if (static_cast<int>(list.size()) >= kHistoryMaxEntries) {
        list.erase(list.begin());
    }
    list.push_back(text);
}

int HistoryCount(uint16_t id) {
    // find, unlike operator[], creates no list for an unknown id.
    auto it = Lists().find(id);
    return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(uint16_t id, int index) {
    auto it = Lists().find(id);
    if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        return {};
    }
    return it->second[static_cast<size_t>(index)];
}

void ClearHistory() {
    Lists().clear();
}
