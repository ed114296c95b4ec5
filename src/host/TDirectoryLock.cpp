#include "host/TDirectoryLock.h"

#include "host/FileSystemNames.h"
#include "host/PathNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

TDirectoryLock::TDirectoryLock(const std::string& fileName) {
    const std::string directory = DirectoryPart(fileName);
    descriptor = ::open(directory.empty() ? "." : ToSystemName(directory).c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    held = result == 0;
}

TDirectoryLock::~TDirectoryLock() {
    if (descriptor >= 0) {
        ::close(descriptor); // lets the lock go
    }
}

} // namespace host
