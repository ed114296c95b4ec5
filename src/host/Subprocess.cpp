/*
 * Starts a child with posix_spawnp and follows it until it is reaped. Waiting has two steps:
 * WaitForExit or HasExited notices the exit but leaves the child a zombie, and Reap then collects
 * its status. Until Reap the process number cannot be reused, so signals are sent only before it;
 * the `reaped` flag guards this in Wait, Ended, End and the destructor. The exit is watched
 * through a process descriptor where the kernel has them, otherwise with waitid and short sleeps.
 */
#include "host/Subprocess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

// How often a wait with a deadline looks again where the kernel has no process descriptors.
constexpr std::chrono::milliseconds kFallbackPollInterval{10};

// A span already past becomes zero, since ppoll refuses a negative timeout. 2.5 seconds gives 2
// and 500000000 nanoseconds.
timespec TimeSpecOf(std::chrono::nanoseconds span) {
    span = std::max(span, std::chrono::nanoseconds::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>((span - seconds).count())};
}

// The time left until `deadline` as a ppoll timeout; none waits without limit.
std::optional<timespec> TimeLeft(std::optional<Subprocess::TClock::time_point> deadline) {
    if (!deadline) {
        return std::nullopt;
    }
    return TimeSpecOf(*deadline - Subprocess::TClock::now());
}

bool Passed(std::optional<Subprocess::TClock::time_point> deadline) {
    return deadline && Subprocess::TClock::now() >= *deadline;
}

// The spawn attributes the options ask for.
class TSpawnAttributes {
public:
    explicit TSpawnAttributes(const Subprocess::TOptions& options) {
        posix_spawnattr_init(&attributes);
        short flags = 0;
        if (!options.DefaultSignals.empty()) {
            sigset_t defaults;
            sigemptyset(&defaults);
            for (const int signal : options.DefaultSignals) {
                sigaddset(&defaults, signal);
            }
            posix_spawnattr_setsigdefault(&attributes, &defaults);
            flags |= POSIX_SPAWN_SETSIGDEF;
        }
        if (options.Mask) {
            posix_spawnattr_setsigmask(&attributes, &*options.Mask);
            flags |= POSIX_SPAWN_SETSIGMASK;
        }
        // A new session also makes the child the leader of a new process group numbered as the
        // child itself, which is what Signal relies on to reach the whole group.
        if (options.OwnSession) {
            flags |= POSIX_SPAWN_SETSID;
        }
        posix_spawnattr_setflags(&attributes, flags);
    }
    ~TSpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    TSpawnAttributes(const TSpawnAttributes&) = delete;
    TSpawnAttributes& operator=(const TSpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &attributes; }

private:
    posix_spawnattr_t attributes{};
};

// The descriptors the child gets in place of the program's own.
class TSpawnDescriptors {
public:
    explicit TSpawnDescriptors(const Subprocess::TOptions& options) {
        posix_spawn_file_actions_init(&actions);
        if (options.Input >= 0) {
            posix_spawn_file_actions_adddup2(&actions, options.Input, STDIN_FILENO);
        }
        if (options.QuietOutput) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            // The actions run in the order added: standard output must already be /dev/null when
            // standard error is made a copy of it.
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        }
    }
    ~TSpawnDescriptors() { posix_spawn_file_actions_destroy(&actions); }
    TSpawnDescriptors(const TSpawnDescriptors&) = delete;
    TSpawnDescriptors& operator=(const TSpawnDescriptors&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions{};
};

} // namespace

std::unique_ptr<Subprocess> Subprocess::Start(const TOptions& options) {
    if (options.Command.empty()) {
        return nullptr;
    }
    // The argument array needs writable strings, so the words are copied; the copies must not
    // change while `arguments` points into them.
    std::vector<std::string> words = options.Command;
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    const TSpawnAttributes attributes(options);
    const TSpawnDescriptors descriptors(options);
    pid_t process = -1;
    if (::posix_spawnp(&process, arguments.front(), descriptors.Get(), attributes.Get(),
                       arguments.data(), environ) != 0) {
        return nullptr;
    }
    return std::unique_ptr<Subprocess>(new Subprocess(process, options.OwnSession));
}

// The child has not been reaped, so its number still means this child even if it has already
// exited. A kernel without the call leaves -1 here, which selects the fallback in WaitForExit.
Subprocess::Subprocess(pid_t process, bool ownGroup)
    : process(process), ownGroup(ownGroup),
      descriptor(static_cast<int>(::syscall(SYS_pidfd_open, process, 0))) {}

// Destroying an object whose child still runs ends the child, and can block for as long as
// EndGrace.
Subprocess::~Subprocess() {
    if (!reaped) {
        End(EndGrace);
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

// A child killed by a signal has no exit code and does not count as a success.
bool Subprocess::Succeeded() const {
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Subprocess::TWait Subprocess::Wait(std::optional<TClock::time_point> deadline, const sigset_t* open,
                                   const std::function<void()>& onSignal) {
    if (reaped) {
        return TWait::Ended;
    }
    // After a timeout the child is left running and unreaped, so Wait can be called again.
    if (!WaitForExit(deadline, open, onSignal)) {
        return TWait::TimedOut;
    }
    return Reap() ? TWait::Ended : TWait::Failed;
}

bool Subprocess::Ended() {
    if (reaped) {
        return true;
    }
    if (!HasExited()) {
        return false;
    }
    Reap();
    return true;
}

void Subprocess::End(std::chrono::milliseconds grace) {
    if (reaped) {
        return;
    }
    Signal(SIGTERM);
    // Returns as soon as the child exits, so the grace is a maximum. SIGKILL follows even then, to
    // end members of the child's own group that outlived it.
    WaitForExit(TClock::now() + grace, nullptr, {});
    // Not reaped yet, so the process group cannot have been taken by another meanwhile.
    Signal(SIGKILL);
    Reap();
}

bool Subprocess::HasExited() const {
    // While the child runs, WNOHANG makes waitid succeed without filling in a process, so the
    // zeroed si_pid is what tells the two cases apart. WNOWAIT leaves the child to Reap.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == process;
}

bool Subprocess::WaitForExit(std::optional<TClock::time_point> deadline, const sigset_t* open,
                             const std::function<void()>& onSignal) {
    if (descriptor >= 0) {
        // The descriptor becomes readable when the child exits; it stays unreaped.
        pollfd exited{descriptor, POLLIN, 0};
        for (;;) {
            // Worked out anew each round, so that interruptions do not lengthen the wait.
            std::optional<timespec> left = TimeLeft(deadline);
            // ppoll sets the mask `open` and starts waiting in one step: a signal the caller keeps
            // blocked until now interrupts the wait instead of slipping in just before it.
            const int ready = ::ppoll(&exited, 1, left ? &*left : nullptr, open);
            if (ready > 0) {
                return true;
            }
            if (ready == 0) {
                return false;
            }
            // Any other error gives up on the descriptor and goes on with the fallback below.
            if (errno != EINTR) {
                break;
            }
            if (onSignal) {
                onSignal();
            }
        }
    }
    // Without a process descriptor (an old kernel): a plain wait, or short looks until the
    // deadline, either of which a signal can interrupt.
    sigset_t previous;
    // waitid takes no mask, so here `open` holds for the whole loop and the caller's mask is put
    // back after it.
    if (open != nullptr) {
        pthread_sigmask(SIG_SETMASK, open, &previous);
    }
    const timespec interval = TimeSpecOf(kFallbackPollInterval);
    bool exited = false;
    // The child is looked at before the clock, so one that has exited is reported as such even
    // when the deadline has passed.
    while (!(exited = HasExited()) && !Passed(deadline)) {
        siginfo_t info{};
        // With a deadline, ppoll on no descriptors is merely a 10 ms sleep, so the exit may be
        // noticed that much late.
        const bool interrupted =
            deadline ? ::ppoll(nullptr, 0, &interval, nullptr) < 0
                     : ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT) < 0;
        if (interrupted && errno == EINTR && onSignal) {
            onSignal();
        } else if (interrupted && errno != EINTR) {
            break;
        }
    }
    if (open != nullptr) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    return exited;
}

bool Subprocess::Reap() {
    pid_t waited;
    do {
        waited = ::waitpid(process, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Set even when waitpid fails, so that no later call signals a number that may no longer be
    // this child's.
    reaped = true;
    return waited == process;
}

void Subprocess::Signal(int signal) const {
    ::kill(ownGroup ? -process : process, signal);
}

} // namespace host
