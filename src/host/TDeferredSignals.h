#pragma once

#include <csignal>

// While it lives, the signals that arrive from outside (SIGTERM, SIGHUP, SIGQUIT, a resize,
// ...) wait; they are delivered, in the way they would have been, when it goes. So a file
// written meanwhile is written whole, and no temporary file of its is left behind by a signal
// that would end the program. The faults a program raises itself (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGTRAP, SIGSYS, SIGABRT) are never held.
class TDeferredSignals {
public:
    TDeferredSignals();
    ~TDeferredSignals();

    TDeferredSignals(const TDeferredSignals&) = delete;
    TDeferredSignals& operator=(const TDeferredSignals&) = delete;

private:
    sigset_t previous;
};
