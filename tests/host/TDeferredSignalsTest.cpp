/*
 * Raises SIGUSR1 and reads the thread's signal mask to see which signals TDeferredSignals holds
 * back, and for how long. The fixture installs a handler that counts deliveries in gDelivered,
 * cleared before each test, and puts the earlier action back afterwards.
 */
#include "host/TDeferredSignals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

volatile sig_atomic_t gDelivered = 0;

extern "C" void CountDelivery(int) {
    gDelivered = gDelivered + 1;
}

// A handler of our own for SIGUSR1 while the test runs.
class TDeferredSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDelivered = 0;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = CountDelivery;
        // Without a handler, the default action of SIGUSR1 would end the test program on delivery.
        sigaction(SIGUSR1, &action, &previous);
    }
    void TearDown() override { sigaction(SIGUSR1, &previous, nullptr); }

    static bool Pending(int signal) {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, signal) == 1;
    }
    static bool Blocked(int signal) {
        sigset_t mask;
        // Given no new set, the call changes nothing and only reads the mask.
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return sigismember(&mask, signal) == 1;
    }

private:
    struct sigaction previous {};
};

TEST_F(TDeferredSignalsTest, ASignalRaisedMeanwhileIsDeliveredOnlyWhenItGoes) {
    {
        const TDeferredSignals deferred;
        raise(SIGUSR1);
        EXPECT_EQ(gDelivered, 0);
        EXPECT_TRUE(Pending(SIGUSR1));
    }
    // A pending signal is delivered before the call that unblocks it returns, so the count is
    // already right here.
    EXPECT_EQ(gDelivered, 1);
    EXPECT_FALSE(Pending(SIGUSR1));
    EXPECT_FALSE(Blocked(SIGUSR1));
}

TEST_F(TDeferredSignalsTest, HoldsSignalsFromOutsideButNeverAFault) {
    const TDeferredSignals deferred;
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR2, SIGALRM, SIGWINCH}) {
        EXPECT_TRUE(Blocked(signal)) << signal;
    }
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
        EXPECT_FALSE(Blocked(fault)) << fault;
    }
}

TEST_F(TDeferredSignalsTest, AnInnerOneLeavesTheOuterOnesHold) {
    const TDeferredSignals outer;
    { const TDeferredSignals inner; }
    // Still pending when the test body ends: outer goes before TearDown runs, so the signal meets
    // the counting handler.
    raise(SIGUSR1);
    EXPECT_EQ(gDelivered, 0);
}

} // namespace
