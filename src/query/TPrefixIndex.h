#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The entries of a long list grouped by the first character of their texts as UpperCase gives
// it, each with its first 8 upper-cased bytes packed into one number, so that finding the next
// entry whose text begins with a typed text looks only at the entries of that first character,
// in list order. The texts must not change while the index is used, and `textOf` must be safe
// to call from several threads at once.
class TPrefixIndex {
public:
    // The text of an entry, counted from 0.
    using TTextOf = std::function<std::string_view(int item)>;
    // The packed prefix of each entry's text, in list order (PackedPrefix).
    using THeads = std::shared_ptr<const std::vector<uint64_t>>;

    TPrefixIndex(int count, const TTextOf& textOf);
    // An index of prefixes packed already, shared with whoever packed them: a list that knows
    // its texts' prefixes is indexed without reading a text.
    explicit TPrefixIndex(THeads heads);

    // The first 8 bytes of a text upper-cased, the first the highest, 0 beyond the end.
    static uint64_t PackedPrefix(std::string_view text);

    int Count() const { return static_cast<int>(heads->size()); }
    // The first entry from `first` on, wrapping round after the last, whose text begins with
    // `wanted` (upper-cased, not empty); -1 when there is none.
    int Find(std::string_view wanted, int first, const TTextOf& textOf) const;

private:
    // Sorts the entries into their groups, each in list order.
    void Group();

    THeads heads;
    // The entries of every group one after the other (group 0, the empty texts, left out), and
    // where each group begins among them.
    std::vector<uint32_t> items;
    std::array<uint32_t, 257> groupStarts{};
};
