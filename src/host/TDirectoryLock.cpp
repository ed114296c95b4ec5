#include "host/TDirectoryLock.h"

#include "host/FileSystemNames.h"
#include "host/PathNames.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

namespace {

// How often a bounded wait tries the lock again.
constexpr std::chrono::milliseconds kRetry{20};

// Sleeps one retry interval; a signal ends the sleep early.
void SleepBriefly() {
    const struct timespec interval = {0, std::chrono::nanoseconds(kRetry).count()};
    nanosleep(&interval, nullptr);
}

} // namespace

TDirectoryLock::TDirectoryLock(const std::string& fileName) : TDirectoryLock(fileName, TWait{}) {}

TDirectoryLock::TDirectoryLock(const std::string& fileName, const TWait& wait) {
    const std::string directory = DirectoryPart(fileName);
    descriptor = ::open(directory.empty() ? "." : ToSystemName(directory).c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    const bool unbounded = wait.Limit == std::chrono::milliseconds::max() && !wait.GiveUp;
    if (unbounded) {
        int result = 0;
        do {
            result = ::flock(descriptor, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        held = result == 0;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return; // no locks here
        }
        // Compared in milliseconds: the longest limit would overflow in the clock's units.
        const bool timeUp = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start) >= wait.Limit;
        if (timeUp || (wait.GiveUp && wait.GiveUp())) {
            busy = true;
            return;
        }
        SleepBriefly();
    }
}

TDirectoryLock::~TDirectoryLock() {
    if (descriptor >= 0) {
        ::close(descriptor); // lets the lock go
    }
}

} // namespace host
