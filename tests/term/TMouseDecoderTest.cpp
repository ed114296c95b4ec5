/*
 * Hands TMouseDecoder the bodies of SGR and X10 mouse reports and compares the events it appends.
 * The decoder remembers the held buttons between calls, so the calls of a test tell one story and
 * their order matters. A true result means that the report was understood, even when it yields no
 * event; false means that it was malformed, and then neither the events nor the held buttons
 * change.
 */
#include "term/TMouseDecoder.h"

#include "term/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using Kind = TInputEvent::Kind;

// The fields that ExpectEvents compares; the shift state is not among them and has a test of its
// own.
struct TExpected {
    Kind kind;
    int x;
    int y;
    uint8_t buttons;
};

void ExpectEvents(const std::vector<TInputEvent>& events, std::initializer_list<TExpected> want) {
    // Must be an ASSERT, since the loop below indexes events by the position in want. It leaves
    // just this helper; the calling test goes on.
    ASSERT_EQ(events.size(), want.size());
    size_t i = 0;
    for (const TExpected& e : want) {
        EXPECT_EQ(events[i].kind, e.kind) << i;
        EXPECT_EQ(events[i].X, e.x) << i;
        EXPECT_EQ(events[i].Y, e.y) << i;
        EXPECT_EQ(events[i].Buttons, e.buttons) << i;
        ++i;
    }
}

TEST(TMouseDecoderTest, SgrReportsOfPressDragReleaseAndWheel) {
    TMouseDecoder decoder;
    std::vector<TInputEvent> events;
    // Column 11 and row 6 count from 1, so the event is at 10,5. The final M means press or
    // movement, m means release.
    EXPECT_TRUE(decoder.DecodeSgr("0;11;6", 'M', events));
    EXPECT_TRUE(decoder.DecodeSgr("32;13;6", 'M', events)); // drag with the left button
    EXPECT_TRUE(decoder.DecodeSgr("2;13;6", 'M', events));  // right pressed too
    EXPECT_TRUE(decoder.DecodeSgr("0;14;7", 'm', events));  // left let go, right still held
    EXPECT_TRUE(decoder.DecodeSgr("34;15;7", 'M', events)); // drag with the right button
    EXPECT_TRUE(decoder.DecodeSgr("2;15;7", 'm', events));
    EXPECT_TRUE(decoder.DecodeSgr("35;20;20", 'M', events)); // movement, nothing held: dropped
    // Codes 64 and 65 are the wheel. They give an event with no button and leave nothing held
    // afterwards.
    EXPECT_TRUE(decoder.DecodeSgr("64;1;1", 'M', events));
    EXPECT_TRUE(decoder.DecodeSgr("65;300;120", 'M', events));
    ExpectEvents(events, {{Kind::MouseDown, 10, 5, mbLeftButton},
                          {Kind::MouseMove, 12, 5, mbLeftButton},
                          {Kind::MouseDown, 12, 5, mbLeftButton | mbRightButton},
                          {Kind::MouseUp, 13, 6, mbRightButton},
                          {Kind::MouseMove, 14, 6, mbRightButton},
                          {Kind::MouseUp, 14, 6, 0},
                          {Kind::WheelUp, 0, 0, 0},
                          {Kind::WheelDown, 299, 119, 0}});
    EXPECT_EQ(decoder.HeldButtons(), 0);
}

TEST(TMouseDecoderTest, ModifierBitsBecomeTheShiftState) {
    TMouseDecoder decoder;
    std::vector<TInputEvent> events;
    // 28 is 4 + 8 + 16, one bit for each modifier; the low two bits stay 0, which is the left
    // button.
    ASSERT_TRUE(decoder.DecodeSgr("28;1;1", 'M', events)); // Shift + Alt + Ctrl, left
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ShiftState, keys::kbLeftShift | keys::kbAltShift | keys::kbCtrlShift);
}

TEST(TMouseDecoderTest, X10ReportsReleaseEveryButtonHeld) {
    TMouseDecoder decoder;
    std::vector<TInputEvent> events;
    // X10 values carry an offset of 32 and cells count from 1, so 33 is cell 0 and 33 + 10 is cell
    // 10.
    EXPECT_TRUE(decoder.DecodeX10(32 + 0, 33 + 10, 33 + 5, events));
    EXPECT_TRUE(decoder.DecodeX10(32 + 32, 33 + 12, 33 + 5, events));
    // Release code 3 does not say which button went up, so the decoder lets go of all it holds.
    EXPECT_TRUE(decoder.DecodeX10(32 + 3, 33 + 12, 33 + 5, events));
    EXPECT_TRUE(decoder.DecodeX10(32 + 3, 33 + 12, 33 + 5, events)); // nothing held: dropped
    EXPECT_TRUE(decoder.DecodeX10(32 + 65, 33, 33, events));
    ExpectEvents(events, {{Kind::MouseDown, 10, 5, mbLeftButton},
                          {Kind::MouseMove, 12, 5, mbLeftButton},
                          {Kind::MouseUp, 12, 5, 0},
                          {Kind::WheelDown, 0, 0, 0}});
}

TEST(TMouseDecoderTest, RefusesMalformedReports) {
    TMouseDecoder decoder;
    std::vector<TInputEvent> events;
    // Covers missing, empty and surplus fields, non-digits, a sign, a cell number of 0 where
    // counting starts at 1, a number too large for 32 bits and trailing text.
    for (const char* bad : {"", "0;1", "0;1;", "0;;1", "a;1;1", "0;1;1;1", "0;0;1", "-1;1;1",
                            "0;99999999999;1", "0;1;1x"}) {
        EXPECT_FALSE(decoder.DecodeSgr(bad, 'M', events)) << bad;
    }
    EXPECT_FALSE(decoder.DecodeSgr("0;1;1", 'x', events));
    // 31 lies below the offset of 32; in the next call a column value of 32 would mean cell -1.
    EXPECT_FALSE(decoder.DecodeX10(31, 40, 40, events));
    EXPECT_FALSE(decoder.DecodeX10(32, 32, 40, events));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(decoder.HeldButtons(), 0);
}

TEST(TMouseDecoderTest, AReleaseOfAButtonNeverPressedIsDropped) {
    TMouseDecoder decoder;
    std::vector<TInputEvent> events;
    EXPECT_TRUE(decoder.DecodeSgr("0;5;5", 'm', events));
    // A drag report right after the dropped release: it gives no event either, which shows that
    // the release left no button held.
    EXPECT_TRUE(decoder.DecodeSgr("32;6;5", 'M', events));
    EXPECT_TRUE(events.empty());
}

} // namespace
