/*
 * Changes the calling thread's mask alone and restores the saved one, so nested guards must go in
 * reverse order, on the same thread.
 */
#include "host/TDeferredSignals.h"

#include <initializer_list>
#include <pthread.h>

TDeferredSignals::TDeferredSignals() {
    sigset_t held;
    sigfillset(&held);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
        sigdelset(&held, fault);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previous);
}

TDeferredSignals::~TDeferredSignals() {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
