#include "cli/ListingParts.h"

#include "host/ParallelRanges.h"
#include "output/TOutputBuffer.h"

#include <algorithm>
#include <vector>

namespace {

// Below this many entries per thread, starting one costs more than it saves.
constexpr size_t LeastEntriesPerThread = 1024;
constexpr size_t MostEntriesPerThread = 4096;
// What each thread's text of a window is meant to hold: the entries of a window are as many
// as fill that, at the size the entries written so far had.
constexpr size_t BytesPerThread = 256 << 10;
constexpr size_t MostThreads = 8;

// The entries of the next window, each thread's share of them filling about BytesPerThread
// at `bytesPerEntry`.
size_t WindowEntries(double bytesPerEntry) {
    const auto perThread = static_cast<size_t>(BytesPerThread / std::max(bytesPerEntry, 1.0));
    return MostThreads * std::clamp(perThread, LeastEntriesPerThread, MostEntriesPerThread);
}

} // namespace

void PrintInParts(TOutputBuffer& out, size_t count, const TEntryFormatter& format) {
    // Kept from window to window, so that their memory is taken once.
    std::vector<std::string> parts;
    size_t written = 0;
    size_t bytes = 0;
    // The first window is the smallest: nothing is known yet of the entries' size.
    size_t window = MostThreads * LeastEntriesPerThread;
    for (size_t start = 0; start < count && !out.Failed(); start += window) {
        if (written > 0) {
            window = WindowEntries(static_cast<double>(bytes) / static_cast<double>(written));
        }
        const size_t size = std::min(window, count - start);
        const size_t least = window / MostThreads;
        const size_t runs = RangeCount(size, least);
        parts.resize(std::max(parts.size(), runs));
        ForEachRange(size, least, [&](size_t from, size_t to, size_t part) {
            parts[part].clear();
            format(parts[part], start + from, start + to);
        });
        for (size_t part = 0; part < runs; ++part) {
            out.Add(parts[part]);
            bytes += parts[part].size();
        }
        written += size;
    }
}

void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format) {
    TOutputBuffer out(AppendingTo(text));
    PrintInParts(out, count, format);
    out.Finish();
}
