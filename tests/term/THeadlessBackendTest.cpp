/*
 * Drives a back end that plays a script of keys, text, mouse actions, resizes, pauses and
 * callbacks, and keeps the last flushed screen to be read back. A test first queues its input and
 * then takes it out with ReadEvent. Pauses and callbacks return no event of their own but take
 * effect on the way to the next one. The clock and the height therefore show how far the script
 * has been read, not what has been queued.
 */
#include "term/THeadlessBackend.h"

#include "term/KeyCodes.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using Kind = TInputEvent::Kind;

// Takes out what is queued, in order. With a wait of -1 an exhausted script answers Ended, which
// stops the loop.
std::vector<TInputEvent> Drain(THeadlessBackend& backend) {
    std::vector<TInputEvent> events;
    TInputEvent event;
    while (backend.ReadEvent(event, -1) == TInputStatus::Event) {
        events.push_back(event);
    }
    return events;
}

// Writes one cell for each CP437 byte. x runs on without wrapping, so the text has to fit in the
// rest of the row.
void Put(TScreenBuffer& screen, int x, int y, std::string_view cp437, uint8_t attr) {
    for (char c : cp437) {
        screen.At(x++, y) = {static_cast<uint8_t>(c), attr};
    }
}

TEST(THeadlessBackendTest, ReadsBackTheLastFlushedScreenAsUtf8) {
    THeadlessBackend backend(40, 5);
    EXPECT_EQ(backend.Line(0), std::string(40, ' ')) << "blank before the first flush";

    TScreenBuffer screen(40, 5);
    Put(screen, 2, 3, "Attenzione! \x8D", 0x4F);
    Put(screen, 0, 0, "\xC9\xCD\xBB", 0x1E);
    backend.Flush(screen);
    screen.At(0, 0).Char = 'X'; // not flushed: the back end still shows the old screen

    EXPECT_EQ(backend.FlushCount(), 1);
    // Line counts cells, not UTF-8 bytes: 2 blanks, 11 characters, a space and ì make 15, and 25
    // more blanks fill the 40 columns.
    EXPECT_EQ(backend.Line(3), "  Attenzione! ì" + std::string(25, ' '));
    EXPECT_EQ(backend.TextAt(0, 0, 4), "╔═╗ ");
    EXPECT_TRUE(backend.Contains("ne! ì"));
    EXPECT_FALSE(backend.Contains("Attenzione!!"));
    // A column of the screen too: the text starts at 2, and 11 characters and a space come before
    // ì, so 2 + 12 = 14.
    EXPECT_EQ(backend.Find("ì").X, 14);
    EXPECT_EQ(backend.Find("ì").Y, 3);
    EXPECT_EQ(backend.Find("absent").X, -1);
    EXPECT_EQ(backend.CharAt(14, 3), 0x8D);
    EXPECT_EQ(backend.AttrAt(14, 3), 0x4F);
    EXPECT_EQ(backend.AttrAt(1, 0), 0x1E);
    // Every row ends with a newline, 5 in all, and blanks at the end of a row are left out.
    EXPECT_EQ(backend.ScreenText(), "╔═╗\n\n\n  Attenzione! ì\n\n");
}

TEST(THeadlessBackendTest, DeliversKeysAndTypedTextWithTheirBiosCodes) {
    THeadlessBackend backend;
    backend.PushKey(keys::kbF1);
    backend.PushKey(keys::kbAltX);
    backend.PushKey(keys::kbCtrlC);
    // The text is UTF-8 and gives one event for each character here, so three keys and three
    // characters make the six events below. '\r' arrives as Enter.
    backend.PushText("Sì\r");
    std::vector<TInputEvent> events = Drain(backend);

    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].KeyCode, keys::kbF1);
    EXPECT_EQ(events[0].CharCode, 0);
    EXPECT_EQ(events[1].KeyCode, keys::kbAltX);
    // PushKey was given the code alone; the shift state follows from it.
    EXPECT_EQ(events[1].ShiftState, keys::kbAltShift);
    EXPECT_EQ(events[2].KeyCode, keys::kbCtrlC);
    EXPECT_EQ(events[2].ShiftState, keys::kbCtrlShift);
    EXPECT_EQ(events[3].KeyCode, 0x1F53); // 'S' with its scan code
    EXPECT_EQ(events[4].KeyCode, 0x008D); // ì has no key of its own
    EXPECT_EQ(events[4].CharCode, 0x8D);
    EXPECT_EQ(events[5].KeyCode, keys::kbEnter);
    for (const TInputEvent& e : events) {
        EXPECT_EQ(e.kind, Kind::Key);
    }
    // 0xFF cannot occur in UTF-8, so the text is refused with an exception and not typed as
    // something else.
    EXPECT_THROW(backend.PushText("\xFF"), std::invalid_argument);
}

TEST(THeadlessBackendTest, TypesACharacterCp437LacksAsItsNearestForm) {
    THeadlessBackend backend;
    backend.PushText("ð€");
    std::string typed;
    for (const TInputEvent& e : Drain(backend)) {
        EXPECT_EQ(e.KeyCode & 0xFF, e.CharCode);
        typed += static_cast<char>(e.CharCode);
    }
    // Two characters became four key events: one for ð and three for €.
    EXPECT_EQ(typed, "dEUR");
}

TEST(THeadlessBackendTest, MouseEventsCarryTheButtonsHeldAtThatPointOfTheScript) {
    THeadlessBackend backend;
    backend.PushMouseDown(3, 4);
    backend.PushMouseMove(5, 4);
    // Pressed while the left button is still down, so this event has to report both. The calls
    // without a button argument mean the left one.
    backend.PushMouseDown(5, 4, mbRightButton);
    backend.PushMouseUp(6, 4, mbLeftButton);
    backend.PushMouseUp(6, 4, mbRightButton);
    backend.PushMouseMove(9, 9);
    backend.PushWheel(1, 2, false);
    std::vector<TInputEvent> events = Drain(backend);

    struct TExpected {
        Kind kind;
        int x;
        uint8_t buttons;
    };
    // A release reports the buttons still held after it: letting go of the left one leaves the
    // right one, and the second release leaves 0. A move in between repeats what is held.
    const TExpected expected[] = {
        {Kind::MouseDown, 3, mbLeftButton},
        {Kind::MouseMove, 5, mbLeftButton},
        {Kind::MouseDown, 5, mbLeftButton | mbRightButton},
        {Kind::MouseUp, 6, mbRightButton},
        {Kind::MouseUp, 6, 0},
        {Kind::MouseMove, 9, 0},
        {Kind::WheelDown, 1, 0},
    };
    // Checked first, because the loop uses the same index for both lists.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].X, expected[i].x) << i;
        EXPECT_EQ(events[i].Buttons, expected[i].buttons) << i;
    }
}

TEST(THeadlessBackendTest, ResizesCallbacksAndPausesTakeEffectWhenTheScriptReachesThem) {
    THeadlessBackend backend(80, 25);
    std::vector<int> heightsSeen;
    backend.PushKey(keys::kbEsc);
    backend.PushPause(300);
    backend.PushCallback([&] {
        // Runs when the script is read, not when it is queued. The resize comes later in the
        // script, so this sees 25.
        heightsSeen.push_back(backend.Height());
        backend.PushKey(keys::kbTab); // input queued from inside the script comes last
    });
    backend.PushResize(80, 50);
    backend.PushCallback([&] { heightsSeen.push_back(backend.Height()); });
    backend.PushTerminate();

    TInputEvent event;
    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.KeyCode, keys::kbEsc);
    // The read stopped at the key, so the pause behind it has not counted yet.
    EXPECT_EQ(backend.MilliSeconds(), 0u);
    EXPECT_EQ(backend.Height(), 25);

    // This one read passes the pause and the first callback before it reaches the resize, which is
    // why the clock and the height have both changed afterwards.
    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.kind, Kind::Resize);
    EXPECT_EQ(backend.Height(), 50);
    EXPECT_EQ(backend.MilliSeconds(), 300u);

    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.kind, Kind::Terminate);
    // Terminate is an ordinary event and does not close the script: the Tab queued by the callback
    // still follows it.
    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.KeyCode, keys::kbTab);
    EXPECT_EQ(heightsSeen, (std::vector<int>{25, 50}));

    EXPECT_EQ(backend.ReadEvent(event, 0), TInputStatus::Timeout) << "a callback may add more";
    // The same empty script gives Timeout for a wait of 0 and Ended for a wait of -1.
    EXPECT_EQ(backend.ReadEvent(event, -1), TInputStatus::Ended);
    EXPECT_TRUE(backend.Exhausted());
    backend.AdvanceClock(55);
    // 300 from the pause and 55 from here; the reads themselves added nothing.
    EXPECT_EQ(backend.MilliSeconds(), 355u);
}

TEST(THeadlessBackendTest, FollowsARequestForAnotherNumberOfLinesLikeATerminal) {
    THeadlessBackend backend(80, 25);
    backend.PushKey(keys::kbF1);
    EXPECT_TRUE(backend.RequestLines(50));
    EXPECT_EQ(backend.RequestedLines(), 50);
    EXPECT_EQ(backend.Height(), 25) << "the new size comes with its event";

    TInputEvent event;
    // The resize overtakes the F1 that was queued before the request.
    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.kind, Kind::Resize);
    EXPECT_EQ(backend.Height(), 50);
    EXPECT_EQ(backend.Width(), 80);

    // Asking for the height already set succeeds but queues no event, so the next read gets the
    // waiting key.
    EXPECT_TRUE(backend.RequestLines(50));
    ASSERT_EQ(backend.ReadEvent(event, 0), TInputStatus::Event);
    EXPECT_EQ(event.KeyCode, keys::kbF1) << "no resize when the size is already right";
}

TEST(THeadlessBackendTest, KeepsCursorSuspensionAndBeeps) {
    THeadlessBackend backend;
    backend.SetCursor(7, 3, TCursorShape::Block);
    EXPECT_EQ(backend.CursorX(), 7);
    EXPECT_EQ(backend.CursorY(), 3);
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Block);

    backend.Suspend();
    EXPECT_TRUE(backend.Suspended());
    backend.Resume();
    EXPECT_FALSE(backend.Suspended());
    // Counts the calls of Suspend, so resuming does not take it back to 0.
    EXPECT_EQ(backend.SuspendCount(), 1);

    backend.Beep();
    EXPECT_EQ(backend.BeepCount(), 1);
}

} // namespace
