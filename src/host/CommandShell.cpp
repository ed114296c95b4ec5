#include "host/CommandShell.h"

#include "host/Subprocess.h"

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/wait.h>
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
std::unique_ptr<Subprocess> StartInterpreter(const std::string& interpreter, const sigset_t& mask) {
    Subprocess::TOptions options;
    options.Command = {interpreter};
    options.DefaultSignals = {SIGINT, SIGQUIT, SIGXFSZ};
    options.Mask = mask;
    return Subprocess::Start(options);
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
    const std::unique_ptr<Subprocess> interpreter = StartInterpreter(CommandInterpreter(), open);
    // Signals are let through only inside the wait, so none is missed between a check and the
    // wait; each one runs the action at once.
    const bool waited = interpreter != nullptr && interpreter->Wait(std::nullopt, &open, [] {
        if (const std::function<void()> action = ShellWaitInterrupted()) {
            action();
        }
    }) == Subprocess::TWait::Ended;
    pthread_sigmask(SIG_SETMASK, &open, nullptr);
    if (!waited) {
        return std::nullopt;
    }
    const int status = interpreter->Status();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace host
