#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace host {

// A program started as a child process, without a shell: the one way this program starts
// another. The child is started with posix_spawn, so nothing of the program runs in it; it can
// be waited for (a signal or a deadline can cut the wait short) and ended together with its
// process group. A child still running when its Subprocess goes is ended and reaped, so that
// none is left behind as a zombie or an orphan the program forgot.
class Subprocess {
public:
    using TClock = std::chrono::steady_clock;

    struct TOptions {
        // The program, looked up on PATH, then its arguments.
        std::vector<std::string> Command;
        // Becomes the child's standard input; -1 leaves it the program's own.
        int Input = -1;
        // Standard output and error go to /dev/null, so that nothing reaches the screen.
        bool QuietOutput = false;
        // The child leads a new session and process group: no controlling terminal, so it
        // cannot open /dev/tty, and signals typed at the terminal do not reach it.
        bool OwnSession = false;
        // Signals whose handling goes back to the default in the child: ones the program
        // ignores at the time would otherwise stay ignored there.
        std::vector<int> DefaultSignals;
        // The child's signal mask; none: the caller's mask at the time.
        std::optional<sigset_t> Mask;
    };

    enum class TWait { Ended, TimedOut, Failed };

    // Starts the child; none when it cannot be started (no such program, no resources).
    static std::unique_ptr<Subprocess> Start(const TOptions& options);

    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t Id() const { return process; }

    // Waits until the child ends, or until `deadline` has passed. With `open`, the signals it
    // lets through are delivered only inside the wait (the caller keeps them blocked), so one
    // that came before the wait began is not missed; each signal that interrupts the wait runs
    // `onSignal`, and the wait goes on. Ended: Status() tells how the child ended.
    TWait Wait(std::optional<TClock::time_point> deadline = std::nullopt,
               const sigset_t* open = nullptr, const std::function<void()>& onSignal = {});

    // Whether the child has ended, without waiting. The first true reaps it.
    bool Ended();

    // The wait status of the child that has ended (see waitpid).
    int Status() const { return status; }
    // True when the child ended by exit status 0.
    bool Succeeded() const;

    // Ends the child now: SIGTERM to it (to its process group when it has its own), up to
    // `grace` for it to go, then SIGKILL to the same, so that what it started goes too; then
    // it is reaped. Nothing when it has already ended.
    void End(std::chrono::milliseconds grace);

    // How long End gives a child that was sent SIGTERM before SIGKILL follows.
    static constexpr std::chrono::milliseconds EndGrace{500};

private:
    Subprocess(pid_t process, bool ownGroup);
    // Whether the child has ended, leaving it to be reaped; false also when asking fails.
    bool HasExited() const;
    // Waits until the child has exited or `deadline` has passed, without reaping it.
    bool WaitForExit(std::optional<TClock::time_point> deadline, const sigset_t* open,
                     const std::function<void()>& onSignal);
    bool Reap();
    void Signal(int signal) const;

    pid_t process;
    bool ownGroup;
    int descriptor = -1; // the child's process descriptor (pidfd), -1 where there is none
    bool reaped = false;
    int status = 0;
};

} // namespace host
