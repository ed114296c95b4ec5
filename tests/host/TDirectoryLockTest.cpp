/*
 * Takes locks through TDirectoryLock and tries them from a second open of the same directory. One
 * process is enough for this, as flock locks belong to the open file description: two opens
 * compete as two programs would.
 */
#include "host/TDirectoryLock.h"

#include "host/FileTestDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another program could take the lock on the directory now.
bool LockFree(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // LOCK_NB answers at once instead of waiting. A lock gained here goes again with the close.
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

TEST(TDirectoryLockTest, HoldsTheDirectoryOfTheFileWhileItLives) {
    TFileTestDirectory dir;
    {
        const host::TDirectoryLock lock(dir / "ARTISTI.COD");
        EXPECT_TRUE(lock.Held());
        EXPECT_FALSE(LockFree(dir.Path()));
    }
    EXPECT_TRUE(LockFree(dir.Path()));

    const host::TDirectoryLock missing(dir / "missing/ARTISTI.COD");
    EXPECT_FALSE(missing.Held());
}

TEST(TDirectoryLockTest, ABoundedWaitGivesUpOnALockHeldElsewhere) {
    TFileTestDirectory dir;
    const host::TDirectoryLock::TWait wait{std::chrono::milliseconds(30), {}};
    {
        const host::TDirectoryLock other(dir / "ARTISTI.COD");
        // Both locks are on this thread, so a wait without a limit would never end.
        const host::TDirectoryLock lock(dir / "ARTISTI.COD", wait);
        EXPECT_FALSE(lock.Held());
        EXPECT_TRUE(lock.Busy());
    }
    const host::TDirectoryLock lock(dir / "ARTISTI.COD", wait);
    EXPECT_TRUE(lock.Held());
    EXPECT_FALSE(lock.Busy());
}

} // namespace
