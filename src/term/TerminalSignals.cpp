#include "term/TerminalSignals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace terminal_signals {

namespace {

// The three signals that ask the program to end: it keeps its work and ends as after a run.
constexpr int kRequestSignals[] = {SIGHUP, SIGTERM, SIGINT};
// Signals from outside whose default action ends the program (signal(7)): the work is kept as
// for the three above, then the program ends by the signal. The real-time signals are added
// at run time.
constexpr int kEndingSignals[] = {SIGALRM,   SIGIO,   SIGPIPE, SIGPROF,   SIGPWR, SIGQUIT,
                                  SIGSTKFLT, SIGUSR1, SIGUSR2, SIGVTALRM, SIGXCPU};
// Faults the program raises itself: nothing more can be done but give the terminal back.
constexpr int kFaultSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};

char gResetSequence[512];
size_t gResetLength = 0;
int gTerminalFd = -1;
struct termios gSavedModes {};
bool gHaveSavedModes = false;
int gWakePipe[2] = {-1, -1};
volatile sig_atomic_t gEndRequested = 0;
volatile sig_atomic_t gRemembered = 0;
volatile sig_atomic_t gResizeRequested = 0;
volatile sig_atomic_t gShellRunning = 0;

// The handlers found before ours, by signal number, put back by Drop.
struct sigaction gPrevious[NSIG];
bool gReplaced[NSIG] = {};

void RestoreTerminalFromSignal() {
    if (gTerminalFd >= 0) {
        ssize_t ignored = write(gTerminalFd, gResetSequence, gResetLength);
        (void)ignored;
        if (gHaveSavedModes) {
            tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
        }
    }
}

void Wake() {
    if (gWakePipe[1] >= 0) {
        int saved = errno;
        ssize_t ignored = write(gWakePipe[1], "w", 1);
        (void)ignored;
        errno = saved;
    }
}

bool AsksOnly(int signal) {
    return signal == SIGHUP || signal == SIGTERM || signal == SIGINT;
}

// Installed with SA_RESETHAND: the signal raised again takes its default action.
extern "C" void OnFaultSignal(int signal) {
    RestoreTerminalFromSignal();
    raise(signal);
}

extern "C" void OnEndSignal(int signal) {
    // Ctrl-C in a command shell we run reaches our process group too: it is the shell's.
    if (signal == SIGINT && gShellRunning) {
        return;
    }
    if (!AsksOnly(signal) && gRemembered == 0) {
        gRemembered = signal;
    }
    gEndRequested = 1;
    Wake();
}

extern "C" void OnResizeSignal(int) {
    gResizeRequested = 1;
    Wake();
}

// Caught rather than ignored, so that programs started later get the default again: the write
// that went beyond the limit fails with EFBIG and the save reports it.
extern "C" void OnFileSizeSignal(int) {}

void Catch(int signal, void (*handler)(int), int flags) {
    if (signal <= 0 || signal >= NSIG) {
        return;
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = flags;
    if (sigaction(signal, &action, &gPrevious[signal]) == 0) {
        gReplaced[signal] = true;
    }
}

void OpenWakePipe() {
    if (pipe(gWakePipe) != 0) {
        gWakePipe[0] = gWakePipe[1] = -1;
        return;
    }
    for (int fd : gWakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

} // namespace

void Install(int terminal, const termios* modes, std::string_view resetSequence) {
    gTerminalFd = terminal;
    gHaveSavedModes = modes != nullptr;
    if (modes != nullptr) {
        gSavedModes = *modes;
    }
    gResetLength = std::min(resetSequence.size(), sizeof gResetSequence - 1);
    std::memcpy(gResetSequence, resetSequence.data(), gResetLength);
    OpenWakePipe();
    gEndRequested = 0;
    gRemembered = 0;
    gResizeRequested = 0;

    for (int signal : kFaultSignals) {
        Catch(signal, OnFaultSignal, SA_RESETHAND);
    }
    // No SA_RESTART: a waiting poll, or the wait for a command shell, returns at once.
    for (int signal : kRequestSignals) {
        Catch(signal, OnEndSignal, 0);
    }
    for (int signal : kEndingSignals) {
        Catch(signal, OnEndSignal, 0);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        Catch(signal, OnEndSignal, 0);
    }
    Catch(SIGWINCH, OnResizeSignal, SA_RESTART);
    Catch(SIGXFSZ, OnFileSizeSignal, SA_RESTART);
}

void Drop() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (gReplaced[signal]) {
            sigaction(signal, &gPrevious[signal], nullptr);
            gReplaced[signal] = false;
        }
    }
    for (int& fd : gWakePipe) {
        if (fd >= 0) {
            close(fd);
        }
        fd = -1;
    }
    gTerminalFd = -1;
}

int WakeDescriptor() {
    return gWakePipe[0];
}

void DrainWake() {
    char drain[16];
    while (gWakePipe[0] >= 0 && read(gWakePipe[0], drain, sizeof drain) > 0) {
    }
}

bool EndRequested() {
    return gEndRequested != 0;
}

bool TakeEndRequest() {
    if (gEndRequested == 0) {
        return false;
    }
    gEndRequested = 0;
    return true;
}

void RequestEnd() {
    gEndRequested = 1;
}

bool TakeResize() {
    if (gResizeRequested == 0) {
        return false;
    }
    gResizeRequested = 0;
    return true;
}

void SetShellRunning(bool running) {
    gShellRunning = running ? 1 : 0;
}

int RememberedSignal() {
    return gRemembered;
}

void EndByRememberedSignal() {
    const int signal = gRemembered;
    if (signal == 0) {
        return;
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

} // namespace terminal_signals
