#include "host/CommandShell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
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

// Starts `interpreter` with no arguments; the child gets the default handling of the two
// signals the program ignores while it waits, and of the file-size limit's signal.
pid_t StartInterpreter(const std::string& interpreter) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string command = interpreter;
    char* const arguments[] = {command.data(), nullptr};
    pid_t process = -1;
    const int result =
        ::posix_spawnp(&process, command.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return result == 0 ? process : -1;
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
    const pid_t process = StartInterpreter(CommandInterpreter());
    if (process < 0) {
        return std::nullopt;
    }
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(process, &status, 0)) < 0 && errno == EINTR) {
        if (const std::function<void()> action = ShellWaitInterrupted()) {
            action();
        }
    }
    if (waited < 0) {
        return std::nullopt;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace host
