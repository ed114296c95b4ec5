/*
 * Repaints one status line from the import's atomic counters on a thread that the constructor
 * starts and the destructor stops and joins.
 */
#include "cli/ImportProgress.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr std::chrono::milliseconds Interval(100);

} // namespace

TImportProgress::TImportProgress(std::ostream& screen, const TImportCounters& counts, bool shown)
    : terminal(screen), counters(counts), started(std::chrono::steady_clock::now()) {
    if (!shown) {
        return;
    }
    drawer = std::thread([this] {
        std::unique_lock lock(mutex);
        // False after an interval without a stop request, so the first line appears only after 100
        // ms; true once `stopping` is set, which ends the loop.
        while (!stop.wait_for(lock, Interval, [this] { return stopping; })) {
            Draw();
        }
        terminal << "\r\033[K" << std::flush;
    });
}

TImportProgress::~TImportProgress() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    stop.notify_all();
    // No thread was started when `shown` was false.
    if (drawer.joinable()) {
        drawer.join();
    }
}

void TImportProgress::Draw() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[160];
    std::snprintf(line, sizeof line, "\rduvizo: %zu of %zu files read, %zu albums, %.1f s\033[K",
                  counters.FilesRead.load(), counters.FilesFound.load(), counters.Albums.load(),
                  seconds);
    terminal << line << std::flush;
}
