#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace host {

// An exclusive lock on the directory that holds the file `fileName`, held while the object
// lives, so that programs updating a file they share there (read, merge, replace) take turns.
// Only programs that take the same lock wait for each other; the files themselves are not
// locked.
class TDirectoryLock {
public:
    // How long to wait for a program that holds the lock, and what may cut the wait short
    // (asked every few milliseconds, and at once when a signal interrupts the wait).
    struct TWait {
        std::chrono::milliseconds Limit = std::chrono::milliseconds::max();
        std::function<bool()> GiveUp;
    };

    // Waits until the program holding the lock lets go.
    explicit TDirectoryLock(const std::string& fileName);
    // Waits at most as `wait` says; Busy tells when it gave up.
    TDirectoryLock(const std::string& fileName, const TWait& wait);
    ~TDirectoryLock();
    TDirectoryLock(const TDirectoryLock&) = delete;
    TDirectoryLock& operator=(const TDirectoryLock&) = delete;

    // False when the directory is not locked: another program held it for the whole wait
    // (Busy), it cannot be opened for reading, or its file system has no locks (the caller
    // then goes on unprotected).
    bool Held() const { return held; }
    // True when another program held the lock until the wait ran out or was given up.
    bool Busy() const { return busy; }

private:
    int descriptor = -1;
    bool held = false;
    bool busy = false;
};

} // namespace host
