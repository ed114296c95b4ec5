#pragma once

#include "query/TTextPrefix.h"

#include <cstdint>
#include <string_view>

// An entry of a result set being sorted: what it is sorted by (a Number, then a Text in plain
// byte order), the first bytes of that text kept beside it, and its place among the entries
// offered, for the rule on equal entries.
template <class TValue>
struct TSortEntry {
    TValue Value;
    TTextPrefix Prefix;
    uint32_t Offered = 0;

    // -1, 0 or +1 as this entry comes before, with or after `other` in the normal direction.
    int Compare(const TSortEntry& other) const {
        if (Value.Number != other.Value.Number) {
            return Value.Number < other.Value.Number ? -1 : 1;
        }
        if (Prefix != other.Prefix) {
            return Prefix < other.Prefix ? -1 : 1;
        }
        const int order = std::string_view(Value.Text).compare(std::string_view(other.Value.Text));
        return (order > 0) - (order < 0);
    }
};
