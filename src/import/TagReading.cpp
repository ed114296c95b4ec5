#include "import/TagReading.h"

#include "import/TagReaderModule.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// More threads than this wait on the disk more than they read.
constexpr unsigned MostThreads = 16;

} // namespace

void ReadTagsSideBySide(std::vector<TTaggedFile>& files, std::atomic<size_t>& read,
                        unsigned threads) {
    const TTagReaderFunctions* reader = TagReaderModule().Functions;
    if (reader == nullptr) {
        read += files.size(); // none can be read: each stays unreadable
        return;
    }
    reader->Prepare(); // before any thread reads a tag
    if (threads == 0) {
        threads = std::clamp(std::thread::hardware_concurrency(), 1U, MostThreads);
    }
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(files.size(), 1)));
    std::atomic<size_t> next{0};
    const auto work = [&files, &read, &next, reader] {
        for (size_t index = next++; index < files.size(); index = next++) {
            files[index].Tags = reader->Read(files[index].Path());
            ++read;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = 1; n < threads; ++n) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had: those there share the work
        }
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
}
