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

// The group of a packed prefix: its first byte.
size_t GroupOf(uint64_t packed) {
    return static_cast<size_t>(packed >> 56);
}

// The highest `bytes` bytes of a packed prefix (1 to 8).
uint64_t Highest(uint64_t packed, size_t bytes) {
    return bytes >= 8 ? packed : packed >> (8 * (8 - bytes));
}

} // namespace

uint64_t TPrefixIndex::PackedPrefix(std::string_view text) {
    uint64_t packed = 0;
    for (size_t i = 0; i < 8; ++i) {
        packed = (packed << 8) | (i < text.size() ? Upper(text[i]) : 0u);
    }
    return packed;
}

TPrefixIndex::TPrefixIndex(int count, const TTextOf& textOf) {
    // Reading a million texts scattered in memory is the cost: ranges of the list are read side
    // by side.
    auto packed = std::make_shared<std::vector<uint64_t>>(static_cast<size_t>(std::max(count, 0)));
    ForEachRange(packed->size(), kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t item = from; item < to; ++item) {
            (*packed)[item] = PackedPrefix(textOf(static_cast<int>(item)));
        }
    });
    heads = std::move(packed);
    Group();
}

TPrefixIndex::TPrefixIndex(THeads heads) : heads(std::move(heads)) {
    Group();
}

void TPrefixIndex::Group() {
    // A counting sort: the sizes of the groups, then each entry into the next place of its own.
    std::array<uint32_t, 257> next{};
    for (const uint64_t packed : *heads) {
        ++next[GroupOf(packed) + 1];
    }
    next[1] = 0; // the empty texts are no group
    for (size_t c = 1; c < next.size(); ++c) {
        next[c] += next[c - 1];
    }
    groupStarts = next;
    items.resize(next[256]);
    for (size_t item = 0; item < heads->size(); ++item) {
        if (const size_t group = GroupOf((*heads)[item]); group != 0) {
            items[next[group]++] = static_cast<uint32_t>(item);
        }
    }
}

int TPrefixIndex::Find(std::string_view wanted, int first, const TTextOf& textOf) const {
    const size_t group = static_cast<unsigned char>(wanted[0]);
    if (group == 0) {
        return -1;
    }
    const auto begin = items.begin() + groupStarts[group];
    const auto end = items.begin() + groupStarts[group + 1];
    const size_t known = std::min<size_t>(wanted.size(), 8);
    const uint64_t prefix = Highest(PackedPrefix(wanted), known);
    auto matches = [&](uint32_t item) {
        return Highest((*heads)[item], known) == prefix &&
               (wanted.size() <= 8 || BeginsUpperCased(textOf(static_cast<int>(item)), wanted));
    };
    const auto from = std::lower_bound(begin, end, static_cast<uint32_t>(std::max(first, 0)));
    if (const auto found = std::find_if(from, end, matches); found != end) {
        return static_cast<int>(*found);
    }
    const auto found = std::find_if(begin, from, matches);
    return found != from ? static_cast<int>(*found) : -1;
}
