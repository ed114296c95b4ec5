#include "host/TPrintJob.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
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

// Starts `lp -s` (no shell: the command line is fixed) reading from `input`. It gets a session
// of its own, so that it has no terminal to read or draw on and its process group can be ended
// as a whole; its output and messages go nowhere; it starts with no signal blocked and the
// signals that end a program at their default.
std::unique_ptr<Subprocess> StartSpooler(int input) {
    Subprocess::TOptions options;
    options.Command = {"lp", "-s"};
    options.Input = input;
    options.QuietOutput = true;
    options.OwnSession = true;
    options.DefaultSignals = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXFSZ};
    sigset_t none;
    sigemptyset(&none);
    options.Mask = none;
    return Subprocess::Start(options);
}

// Milliseconds left until `deadline`, rounded up, for poll.
int MillisecondsLeft(Subprocess::TClock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Subprocess::TClock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

std::unique_ptr<TPrintJob> TPrintJob::Start() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return nullptr;
    }
    std::unique_ptr<Subprocess> spooler = StartSpooler(ends[0]);
    ::close(ends[0]);
    if (spooler == nullptr || ::fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
        ::close(ends[1]);
        return nullptr;
    }
    return std::unique_ptr<TPrintJob>(new TPrintJob(std::move(spooler), ends[1]));
}

TPrintJob::TPrintJob(std::unique_ptr<Subprocess> spooler, int input)
    : spooler(std::move(spooler)), input(input) {}

TPrintJob::~TPrintJob() {
    CloseInput();
}

bool TPrintJob::Write(std::string_view bytes) {
    if (failed || deadline || state != TState::Running) {
        return false;
    }
    queued.append(bytes);
    return SendQueued();
}

void TPrintJob::Close(std::chrono::milliseconds timeLimit) {
    if (!deadline) {
        deadline = Subprocess::TClock::now() + timeLimit;
    }
    if (sent == queued.size()) {
        CloseInput();
    }
}

TPrintJob::TState TPrintJob::Advance() {
    if (state != TState::Running) {
        return state;
    }
    if (input >= 0 && SendQueued() && deadline && sent == queued.size()) {
        // Everything is in the pipe: its end tells the spooler that the job is complete.
        CloseInput();
    }
    if (spooler->Ended()) {
        const bool taken = !failed && deadline && input < 0 && sent == queued.size();
        return Settle(taken && spooler->Succeeded() ? TState::Printed : TState::Failed);
    }
    if (deadline && Subprocess::TClock::now() >= *deadline) {
        spooler->End(Subprocess::EndGrace);
        return Settle(TState::Failed);
    }
    return TState::Running;
}

TPrintJob::TState TPrintJob::Finish() {
    for (;;) {
        const TState now = Advance();
        if (now != TState::Running || !deadline) {
            return now;
        }
        if (input >= 0) {
            // Until the pipe takes more, the spooler ends or the time is up.
            pollfd writable{input, POLLOUT, 0};
            while (::poll(&writable, 1, MillisecondsLeft(*deadline)) < 0 && errno == EINTR) {
            }
        } else {
            spooler->Wait(deadline);
        }
    }
}

bool TPrintJob::SendQueued() {
    if (failed) {
        return false;
    }
    const TBrokenPipeGuard guard;
    while (sent < queued.size()) {
        const ssize_t written = ::write(input, queued.data() + sent, queued.size() - sent);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return true;
            }
            failed = true;
            CloseInput();
            return false;
        }
        sent += static_cast<size_t>(written);
    }
    queued.clear();
    sent = 0;
    return true;
}

void TPrintJob::CloseInput() {
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
}

TPrintJob::TState TPrintJob::Settle(TState settled) {
    state = settled;
    CloseInput();
    return state;
}

} // namespace host
