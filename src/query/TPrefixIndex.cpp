#include "query/TPrefixIndex.h"

#include "host/ParallelRanges.h"
#include "model/TextFunctions.h"

#include <algorithm>

namespace {

// Below this many entries one thread reads them all.
constexpr size_t kEntriesPerThread = 50000;

unsigned char Upper(char c) {
    return static_cast<unsigned char>(UpperCaseOf(c));
}

// The first 8 bytes of a text upper-cased, the first the highest, 0 beyond the end.
uint64_t PackedPrefix(std::string_view text) {
    uint64_t packed = 0;
    for (size_t i = 0; i < 8; ++i) {
        packed = (packed << 8) | (i < text.size() ? Upper(text[i]) : 0u);
    }
    return packed;
}

// The highest `bytes` bytes of a packed prefix (1 to 8).
uint64_t Highest(uint64_t packed, size_t bytes) {
    return bytes >= 8 ? packed : packed >> (8 * (8 - bytes));
}

} // namespace

TPrefixIndex::TPrefixIndex(int count, const TTextOf& textOf) : count(count) {
    // Reading a million texts scattered in memory is the cost: ranges of the list are read side
    // by side, and their groups joined in list order.
    const auto total = static_cast<size_t>(std::max(count, 0));
    std::vector<TGroups> parts(RangeCount(total, kEntriesPerThread));
    ForEachRange(total, kEntriesPerThread, [&](size_t from, size_t to, size_t part) {
        for (size_t item = from; item < to; ++item) {
            const std::string_view text = textOf(static_cast<int>(item));
            if (!text.empty()) {
                parts[part][Upper(text[0])].push_back({PackedPrefix(text), static_cast<int>(item)});
            }
        }
    });
    for (size_t c = 0; c < groups.size(); ++c) {
        for (TGroups& part : parts) {
            groups[c].insert(groups[c].end(), part[c].begin(), part[c].end());
        }
    }
}

int TPrefixIndex::Find(std::string_view wanted, int first, const TTextOf& textOf) const {
    const std::vector<TEntry>& group = groups[static_cast<unsigned char>(wanted[0])];
    const size_t known = std::min<size_t>(wanted.size(), 8);
    const uint64_t prefix = Highest(PackedPrefix(wanted), known);
    auto matches = [&](const TEntry& entry) {
        return Highest(entry.Prefix, known) == prefix &&
               (wanted.size() <= 8 || BeginsUpperCased(textOf(entry.Item), wanted));
    };
    const auto from =
        std::lower_bound(group.begin(), group.end(), first,
                         [](const TEntry& entry, int item) { return entry.Item < item; });
    if (const auto found = std::find_if(from, group.end(), matches); found != group.end()) {
        return found->Item;
    }
    const auto found = std::find_if(group.begin(), from, matches);
    return found != from ? found->Item : -1;
}
