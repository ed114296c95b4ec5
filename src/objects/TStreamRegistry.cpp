/*
 * Keeps the pairing of type numbers and classes in one vector, in order of registration. Lookups
 * by number walk it backwards, so the latest registration wins; the lookup by class can walk
 * forwards, because Register leaves each class at most one entry.
 */
#include "objects/TStreamRegistry.h"

#include <algorithm>

void TStreamRegistry::Register(uint16_t typeNumber, const std::type_info& type, LoadFunction load) {
    if (typeNumber == 0) {
        return;
    }
    // Drops only this class's old entry, not another class's under the same number. After A as 5
    // and then B as 5, number 5 loads B, while A is still written as 5.
    std::erase_if(entries, [&](const TEntry& entry) { return *entry.Type == type; });
    entries.push_back({typeNumber, &type, load});
}

TStreamRegistry::LoadFunction TStreamRegistry::LoaderOf(uint16_t typeNumber) const {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->TypeNumber == typeNumber) {
            return entry->Load;
        }
    }
    return nullptr;
}

const std::type_info* TStreamRegistry::TypeOf(uint16_t typeNumber) const {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->TypeNumber == typeNumber) {
            return entry->Type;
        }
    }
    return nullptr;
}

uint16_t TStreamRegistry::TypeNumberOf(const std::type_info& type) const {
    // The same class nearly always has the very same type_info object: try that cheap match
    // before comparing names.
    for (const TEntry& entry : entries) {
        if (entry.Type == &type) {
            return entry.TypeNumber;
        }
    }
    for (const TEntry& entry : entries) {
        if (*entry.Type == type) {
            return entry.TypeNumber;
        }
    }
    return 0;
}
