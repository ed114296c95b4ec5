#include "cli/ListingParts.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many entries per thread, starting one costs more than it saves.
constexpr size_t EntriesPerThread = 20000;
constexpr size_t MostThreads = 8;

} // namespace

void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format) {
    const size_t available = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    const size_t threads =
        std::clamp(count / EntriesPerThread, size_t{1}, std::min(available, MostThreads));
    if (threads == 1) {
        format(text, 0, count);
        return;
    }
    const size_t share = (count + threads - 1) / threads;
    std::vector<std::string> parts(threads);
    {
        // Each joins as it goes out of scope, also when the first part fails.
        std::vector<std::jthread> workers;
        for (size_t t = 1; t < threads; ++t) {
            const size_t from = std::min(count, t * share);
            workers.emplace_back(format, std::ref(parts[t]), from, std::min(count, from + share));
        }
        format(parts[0], 0, std::min(count, share));
    }
    size_t size = text.size();
    for (const std::string& part : parts) {
        size += part.size();
    }
    text.reserve(size);
    for (const std::string& part : parts) {
        text += part;
    }
}
