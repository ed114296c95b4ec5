#include "host/CommandShell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace host {
namespace {

// While it lives, SIGINT and SIGQUIT typed at the terminal leave the program alone.
class TIgnoreTerminalSignals {
public:
    TIgnoreTerminalSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &previousInterrupt);
        sigaction(SIGQUIT, &ignore, &previousQuit);
    }
    ~TIgnoreTerminalSignals() {
        sigaction(SIGINT, &previousInterrupt, nullptr);
        sigaction(SIGQUIT, &previousQuit, nullptr);
    }
    TIgnoreTerminalSignals(const TIgnoreTerminalSignals&) = delete;
    TIgnoreTerminalSignals& operator=(const TIgnoreTerminalSignals&) = delete;

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousQuit {};
};

std::function<void()>& ShellWaitInterrupted() {
    static std::function<void()> action;
    return action;
}

std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return value;
}

// Starts `interpreter` with no arguments and the signal mask `mask`; the child gets the default
// handling of the two signals the program ignores while it waits, and of the file-size limit's
// signal.
pid_t StartInterpreter(const std::string& interpreter, const sigset_t& mask) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::string command = interpreter;
    char* const arguments[] = {command.data(), nullptr};
    pid_t process = -1;
    const int result =
        ::posix_spawnp(&process, command.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return result == 0 ? process : -1;
}

// Waits for the interpreter to end, running the action each time a signal arrives meanwhile.
// Signals are blocked by the caller and let through only inside ppoll, on the interpreter's
// process descriptor: one that came before the wait began is delivered there too, so none is
// missed between a check and the wait. Without process descriptors (an old kernel), a plain
// wait interrupted by the signals.
bool WaitForInterpreter(pid_t process, const sigset_t& open, int& status) {
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
    if (descriptor >= 0) {
        pollfd ended{descriptor, POLLIN, 0};
        while (::ppoll(&ended, 1, nullptr, &open) < 0 && errno == EINTR) {
            if (const std::function<void()> action = ShellWaitInterrupted()) {
                action();
            }
        }
        ::close(descriptor);
        return ::waitpid(process, &status, 0) == process;
    }
    pthread_sigmask(SIG_SETMASK, &open, nullptr);
    pid_t waited;
    while ((waited = ::waitpid(process, &status, 0)) < 0 && errno == EINTR) {
        if (const std::function<void()> action = ShellWaitInterrupted()) {
            action();
        }
    }
    return waited == process;
}

} // namespace

void OnShellWaitInterrupted(std::function<void()> action) {
    ShellWaitInterrupted() = std::move(action);
}

std::string CommandInterpreter() {
    return NonEmptyVariable("COMSPEC").value_or(NonEmptyVariable("SHELL").value_or("/bin/sh"));
}

std::optional<int> RunCommandShell() {
    const TIgnoreTerminalSignals ignoring;
    sigset_t all;
    sigset_t open;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &open);
    const pid_t process = StartInterpreter(CommandInterpreter(), open);
    int status = 0;
    const bool waited = process >= 0 && WaitForInterpreter(process, open, status);
    pthread_sigmask(SIG_SETMASK, &open, nullptr);
    if (!waited) {
        return std::nullopt;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace host
