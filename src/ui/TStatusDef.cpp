/*
 * Collects status line definitions through chained calls, each entry joining the range opened
 * last, and hands over the finished list.
 */
#include "ui/TStatusDef.h"

#include <utility>

TStatusBuilder& TStatusBuilder::Range(uint16_t min, uint16_t max) {
    defs.push_back(TStatusDef{min, max, {}});
    return *this;
}

TStatusBuilder& TStatusBuilder::Item(std::string_view text, uint16_t keyCode, uint16_t command) {
    if (defs.empty()) {
        Range(0, 0xFFFF);
    }
    defs.back().Items.push_back(TStatusItem{std::string(text), keyCode, command});
    return *this;
}

TStatusBuilder& TStatusBuilder::Key(uint16_t keyCode, uint16_t command) {
    return Item({}, keyCode, command);
}

std::vector<TStatusDef> TStatusBuilder::Build() {
    // Leaves the builder empty, ready to start another list.
    return std::exchange(defs, {});
}
