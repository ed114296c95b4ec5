#include "cli/ListingParts.h"

#include "host/ParallelRanges.h"
#include "output/TOutputBuffer.h"

#include <algorithm>
#include <vector>

namespace {

// Below this many entries per thread, starting one costs more than it saves.
constexpr size_t EntriesPerThread = 2048;
// The entries of one window: as many runs as threads may take them.
constexpr size_t WindowEntries = 8 * EntriesPerThread;

} // namespace

void PrintInParts(TOutputBuffer& out, size_t count, const TEntryFormatter& format) {
    // Kept from window to window, so that their memory is taken once.
    std::vector<std::string> parts;
    for (size_t start = 0; start < count && !out.Failed(); start += WindowEntries) {
        const size_t size = std::min(WindowEntries, count - start);
        const size_t runs = RangeCount(size, EntriesPerThread);
        parts.resize(std::max(parts.size(), runs));
        ForEachRange(size, EntriesPerThread, [&](size_t from, size_t to, size_t part) {
            parts[part].clear();
            format(parts[part], start + from, start + to);
        });
        for (size_t part = 0; part < runs; ++part) {
            out.Add(parts[part]);
        }
    }
}

void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format) {
    TOutputBuffer out(AppendingTo(text));
    PrintInParts(out, count, format);
    out.Finish();
}
