#include "host/TPrinter.h"

#include "host/Cp437.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

// While it lives, writing to a pipe whose reader has gone fails with EPIPE instead of ending the
// program by SIGPIPE: the signal is blocked, and one raised by our own write is discarded
// before the old signal mask comes back. The disposition is not changed, since an ignored
// SIGPIPE would be inherited by every program started later.
class TBrokenPipeGuard {
public:
    TBrokenPipeGuard() {
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
    }
    ~TBrokenPipeGuard() {
        if (!pendingBefore) {
            const timespec noWait{};
            while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    }
    TBrokenPipeGuard(const TBrokenPipeGuard&) = delete;
    TBrokenPipeGuard& operator=(const TBrokenPipeGuard&) = delete;

private:
    sigset_t pipeSignal{};
    sigset_t previousMask{};
    bool pendingBefore = false;
};

// Starts `lp -s` (no shell: the command line is fixed) reading from `input`, its own output
// and messages going nowhere so that they cannot disturb the screen. The process id, or -1.
pid_t StartSpooler(int input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    char command[] = "lp";
    char silent[] = "-s";
    char* const arguments[] = {command, silent, nullptr};
    pid_t process = -1;
    const int result = ::posix_spawnp(&process, command, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? process : -1;
}

} // namespace

TPrinter::~TPrinter() {
    if (JobOpen()) {
        EndJob();
    }
}

bool TPrinter::Ready() {
    if (!JobOpen() && !StartJob()) {
        return false;
    }
    if (Send("\n")) {
        return true;
    }
    EndJob();
    return false;
}

bool TPrinter::WriteLine(std::string_view line) {
    if (!JobOpen()) {
        return false;
    }
    std::string bytes = PrintedLineText(line);
    bytes += '\n';
    return Send(bytes);
}

bool TPrinter::EndJob() {
    if (!JobOpen()) {
        return false;
    }
    const bool closed = ::close(input) == 0;
    input = -1;
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(spooler, &status, 0);
    } while (waited < 0 && errno == EINTR);
    spooler = -1;
    const bool printed =
        !failed && closed && waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    failed = false;
    return printed;
}

bool TPrinter::StartJob() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t process = StartSpooler(ends[0]);
    ::close(ends[0]);
    if (process < 0) {
        ::close(ends[1]);
        return false;
    }
    spooler = process;
    input = ends[1];
    failed = false;
    return true;
}

bool TPrinter::Send(std::string_view bytes) {
    if (failed) {
        return false;
    }
    const TBrokenPipeGuard guard;
    while (!bytes.empty()) {
        const ssize_t written = ::write(input, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed = true;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace host
