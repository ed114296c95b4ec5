/*
 * Chooses a command interpreter from the environment and runs it as a child process, waiting until
 * it ends.
 */
#include "ui/ShellCommand.h"

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

std::string CommandShellPath() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "/bin/sh";
}

int RunCommandShell(const std::string& path) {
    pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        // _exit leaves the parent's buffered output and exit handlers alone; a failed start is
        // seen as status 127.
        _exit(127);
    }
    int status = 0;
    // A caught signal can interrupt the wait while the shell still runs.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
