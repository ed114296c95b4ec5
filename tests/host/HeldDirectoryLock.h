#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// The lock on a directory, held by a test as another program updating the artist table there
// would hold it (a lock of its own open file, which the program's lock waits for as for
// another process's).
class THeldDirectoryLock {
public:
    explicit THeldDirectoryLock(const std::string& directory)
        : descriptor(::open(directory.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(::flock(descriptor, LOCK_EX | LOCK_NB), 0);
    }
    ~THeldDirectoryLock() { ::close(descriptor); }
    THeldDirectoryLock(const THeldDirectoryLock&) = delete;
    THeldDirectoryLock& operator=(const THeldDirectoryLock&) = delete;

private:
    int descriptor;
};
