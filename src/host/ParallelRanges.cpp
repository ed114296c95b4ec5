#include "host/ParallelRanges.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// More threads than this gain little: the work is bound by memory, not by the processor.
constexpr size_t kMostThreads = 8;

} // namespace

size_t RangeCount(size_t count, size_t leastPerThread) {
    const size_t wanted = leastPerThread == 0 ? count : count / leastPerThread;
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    return std::clamp<size_t>(std::min(wanted, cores), 1, kMostThreads);
}

size_t RangeSize(size_t count, size_t leastPerThread) {
    const size_t parts = RangeCount(count, leastPerThread);
    return (count + parts - 1) / parts;
}

void ForEachRange(size_t count, size_t leastPerThread,
                  const std::function<void(size_t from, size_t to, size_t part)>& work) {
    const size_t parts = RangeCount(count, leastPerThread);
    const size_t share = RangeSize(count, leastPerThread);
    // A failure in any range (out of memory, say) reaches the caller as it would from one
    // thread, once every range has ended.
    std::vector<std::exception_ptr> failures(parts);
    auto run = [&](size_t part) {
        const size_t from = std::min(count, part * share);
        try {
            work(from, std::min(count, from + share), part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(parts);
    for (size_t part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(run, part);
        } catch (const std::system_error&) {
            run(part); // no thread to be had: the range is done here
        }
    }
    run(0);
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}
