#pragma once

#include <string>

namespace host {

// An exclusive lock on the directory that holds the file `fileName`, held while the object
// lives, so that programs updating a file they share there (read, merge, replace) take turns.
// Only programs that take the same lock wait for each other; the files themselves are not
// locked. Taking it waits until the program holding it lets go.
class TDirectoryLock {
public:
    explicit TDirectoryLock(const std::string& fileName);
    ~TDirectoryLock();
    TDirectoryLock(const TDirectoryLock&) = delete;
    TDirectoryLock& operator=(const TDirectoryLock&) = delete;

    // False when the directory could not be locked (it cannot be opened for reading, or its
    // file system has no locks); the caller then goes on unprotected.
    bool Held() const { return held; }

private:
    int descriptor = -1;
    bool held = false;
};

} // namespace host
