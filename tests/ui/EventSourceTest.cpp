/*
 * Checks how raw mouse and key input turns into UI events. The tests queue input on a headless
 * back end, then pull events out one at a time and compare their kinds, buttons, flags or times.
 * Nothing sleeps: queued pauses and the StillUntil override move the back end's own clock.
 * Settings such as DoubleDelay and MouseReverse are globals that some tests write while the source
 * already exists, so the fixture resets them before each test.
 */
#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"
#include "ui/TEventSource.h"
#include "ui/UiSettings.h"

#include <gtest/gtest.h>

namespace {

// A headless back end on which the user may keep still: while the clock is before
// StillUntil, a read with a time limit lets that time pass and returns nothing.
class TStillBackend : public THeadlessBackend {
public:
    TInputStatus ReadEvent(TInputEvent& event, int timeoutMs) override {
        // The sign is tested before the cast: -1 would become a huge unsigned number, and the sum
        // could wrap round to pass the comparison.
        if (timeoutMs >= 0 && MilliSeconds() + static_cast<uint32_t>(timeoutMs) <= StillUntil) {
            AdvanceClock(static_cast<uint32_t>(timeoutMs));
            return TInputStatus::Timeout;
        }
        return THeadlessBackend::ReadEvent(event, timeoutMs);
    }
    // Zero leaves reads with a positive limit to the base class; a limit of 0 at clock 0 still
    // times out here, as 0 + 0 <= 0.
    uint32_t StillUntil = 0;
};

class EventSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ResetUiSettings(25); }

    TEvent Next() {
        TEvent e;
        EXPECT_EQ(source.Read(e, -1), TEventSource::Result::Event);
        return e;
    }

    // Declared before the source, which is constructed from a reference to it.
    TStillBackend backend;
    TEventSource source{backend};
};

struct ClickCase {
    const char* name;
    uint32_t pauseMs;
    int secondX;
    uint8_t secondButton;
    bool isDouble;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class DoubleClickTest : public EventSourceTest, public ::testing::WithParamInterface<ClickCase> {};

} // namespace

// Takes press, release, press; the last release stays in the queue unread.
TEST_P(DoubleClickTest, SecondPress) {
    const ClickCase& c = GetParam();
    backend.PushClick(10, 5);
    backend.PushPause(c.pauseMs);
    backend.PushClick(c.secondX, 5, c.secondButton);
    TEvent first = Next();
    EXPECT_EQ(first.what, evMouseDown);
    EXPECT_FALSE(first.mouse.eventFlags & meDoubleClick);
    EXPECT_EQ(Next().what, evMouseUp);
    TEvent second = Next();
    EXPECT_EQ(second.what, evMouseDown);
    EXPECT_EQ((second.mouse.eventFlags & meDoubleClick) != 0, c.isDouble);
}

// DoubleDelay is 8 ticks of 1/18.2 s: about 440 ms.
INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClickTest,
                         ::testing::Values(ClickCase{"Quick", 100, 10, mbLeftButton, true},
                                           ClickCase{"JustInTime", 430, 10, mbLeftButton, true},
                                           ClickCase{"TooSlow", 450, 10, mbLeftButton, false},
                                           ClickCase{"ElsewhereOnTheScreen", 100, 11, mbLeftButton,
                                                     false},
                                           ClickCase{"OtherButton", 100, 10, mbRightButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSourceTest, ATripleClickIsOneDoubleClick) {
    for (int i = 0; i < 3; ++i) {
        backend.PushClick(3, 3);
    }
    std::vector<bool> doubles;
    for (int i = 0; i < 3; ++i) {
        doubles.push_back(Next().mouse.eventFlags & meDoubleClick);
        // Drops the release, so that the next round starts at a press.
        Next();
    }
    EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

// The limit must be looked up at each press. With 2 ticks a pause of 150 ms is too long; with 20
// ticks (about 1099 ms) one of 1000 ms is short enough. The rejected second press then counts as
// the first of a new pair.
TEST_F(EventSourceTest, DoubleDelayIsTheSettingInForce) {
    DoubleDelay = 2; // about 110 ms
    backend.PushClick(1, 1);
    backend.PushPause(150);
    backend.PushClick(1, 1);
    Next();
    Next();
    EXPECT_FALSE(Next().mouse.eventFlags & meDoubleClick);
    DoubleDelay = 20;
    backend.PushPause(1000);
    backend.PushClick(1, 1);
    // The release still queued from the second click.
    Next();
    EXPECT_TRUE(Next().mouse.eventFlags & meDoubleClick);
}

TEST_F(EventSourceTest, MouseReverseSwapsLeftAndRight) {
    MouseReverse = true;
    backend.PushMouseDown(0, 0, mbLeftButton);
    backend.PushMouseUp(0, 0, mbLeftButton);
    backend.PushMouseDown(0, 0, mbRightButton);
    EXPECT_EQ(Next().mouse.buttons, mbRight);
    EXPECT_EQ(Next().mouse.buttons, 0);
    EXPECT_EQ(Next().mouse.buttons, mbLeft);
}

TEST_F(EventSourceTest, HeldStillButtonRepeats) {
    backend.PushMouseDown(4, 4);
    backend.PushMouseUp(4, 4);
    EXPECT_EQ(Next().what, evMouseDown);
    // Repeats come at 439, 439 + 54 = 493 and 547. The next would end at 601, past 600, so the
    // base class reads on and delivers the queued release, which ends the loop.
    backend.StillUntil = 600; // held still for 600 ms
    std::vector<uint32_t> autoTimes;
    TEvent e;
    while ((e = Next()).what == evMouseAuto) {
        EXPECT_EQ(e.mouse.where, (TPoint{4, 4}));
        autoTimes.push_back(backend.MilliSeconds());
    }
    EXPECT_EQ(e.what, evMouseUp);
    // First after RepeatDelay (8 ticks), then one per tick.
    EXPECT_EQ(autoTimes, (std::vector<uint32_t>{439, 493, 547}));
}

// No release is queued and StillUntil is 0, so the held button must not keep the source repeating
// for ever.
TEST_F(EventSourceTest, InputThatEndsWhileAButtonIsHeldEndsTheReading) {
    backend.PushMouseDown(4, 4);
    EXPECT_EQ(Next().what, evMouseDown);
    TEvent e;
    EXPECT_EQ(source.Read(e, -1), TEventSource::Result::Ended);
}

TEST_F(EventSourceTest, KeysAndTheEndOfInput) {
    backend.PushKey(keys::kbAltX);
    backend.PushTerminate();
    TEvent e = Next();
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, keys::kbAltX);
    // Terminate is reported once; after it a read without limit gives Ended, while one with a zero
    // limit gives Timeout.
    EXPECT_EQ(source.Read(e, -1), TEventSource::Result::Terminate);
    EXPECT_EQ(source.Read(e, -1), TEventSource::Result::Ended);
    EXPECT_EQ(source.Read(e, 0), TEventSource::Result::Timeout);
}
