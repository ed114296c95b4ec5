#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <thread>

// The counters an import moves on as it goes.
struct TImportCounters {
    std::atomic<size_t> FilesFound{0};
    std::atomic<size_t> FilesRead{0};
    std::atomic<size_t> Albums{0};
};

// One line on a terminal, redrawn in place from the counters at most ten times a second while
// the object lives ("files read of files found, albums so far, elapsed time"), and cleared when
// it goes. Drawn by a thread of its own; the import's threads only count.
class TImportProgress {
public:
    // Draws nothing unless `shown` (standard error is a terminal).
    TImportProgress(std::ostream& terminal, const TImportCounters& counters, bool shown);
    ~TImportProgress();
    TImportProgress(const TImportProgress&) = delete;
    TImportProgress& operator=(const TImportProgress&) = delete;

private:
    void Draw();

    std::ostream& terminal;
    const TImportCounters& counters;
    const std::chrono::steady_clock::time_point started;
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::thread drawer;
};
