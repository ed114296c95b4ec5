#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The entries of a long list grouped by the first character of their texts as UpperCase gives
// it, each with its first 8 upper-cased bytes packed into one number, so that finding the next
// entry whose text begins with a typed text looks only at the entries of that first character,
// one after the other in memory. The texts must not change while the index is used, and
// `textOf` must be safe to call from several threads at once.
class TPrefixIndex {
public:
    // The text of an entry, counted from 0.
    using TTextOf = std::function<std::string_view(int item)>;

    TPrefixIndex(int count, const TTextOf& textOf);

    int Count() const { return count; }
    // The first entry from `first` on, wrapping round after the last, whose text begins with
    // `wanted` (upper-cased, not empty); -1 when there is none.
    int Find(std::string_view wanted, int first, const TTextOf& textOf) const;

private:
    struct TEntry {
        uint64_t Prefix = 0;
        int Item = 0;
    };
    // The entries whose text begins with each byte, in list order.
    using TGroups = std::array<std::vector<TEntry>, 256>;
    TGroups groups;
    int count = 0;
};
