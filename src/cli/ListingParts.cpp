#include "cli/ListingParts.h"

#include "host/ParallelRanges.h"

#include <vector>

namespace {

// Below this many entries per thread, starting one costs more than it saves.
constexpr size_t EntriesPerThread = 20000;

} // namespace

void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format) {
    std::vector<std::string> parts(RangeCount(count, EntriesPerThread));
    if (parts.size() == 1) {
        format(text, 0, count);
        return;
    }
    ForEachRange(count, EntriesPerThread,
                 [&](size_t from, size_t to, size_t part) { format(parts[part], from, to); });
    size_t size = text.size();
    for (const std::string& part : parts) {
        size += part.size();
    }
    text.reserve(size);
    for (const std::string& part : parts) {
        text += part;
    }
}
