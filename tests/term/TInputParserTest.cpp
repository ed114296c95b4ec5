/*
 * Checks how TInputParser turns terminal bytes into key and mouse events. Events are compared as
 * short texts, so expected and actual lists go through the same Describe. The table of sequences
 * is run through Parse whole, cut in two and byte by byte, and the result has to be the same each
 * time. The later tests call Feed and Expire with times of their own choosing, so the escape delay
 * is tested without waiting on a clock.
 */
#include "term/TInputParser.h"

#include "term/KeyCodes.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace keys;

constexpr uint32_t kDelay = TInputParser::kDefaultEscapeDelayMs;

// Events as short texts, so that a failure shows what arrived.
std::string Describe(const TInputEvent& e) {
    char text[48];
    switch (e.kind) {
    case TInputEvent::Kind::Key:
        // Four digits with leading zeros, so code 0x8D reads "key 008D". The shift state is not
        // part of the text, so these comparisons do not cover it.
        std::snprintf(text, sizeof text, "key %04X", e.KeyCode);
        break;
    case TInputEvent::Kind::MouseDown:
        std::snprintf(text, sizeof text, "down %d,%d b%d", e.X, e.Y, e.Buttons);
        break;
    case TInputEvent::Kind::MouseUp:
        std::snprintf(text, sizeof text, "up %d,%d b%d", e.X, e.Y, e.Buttons);
        break;
    case TInputEvent::Kind::MouseMove:
        std::snprintf(text, sizeof text, "move %d,%d b%d", e.X, e.Y, e.Buttons);
        break;
    // Kinds without a text of their own, such as the wheel events, still show up as a number
    // instead of vanishing from the list.
    default:
        std::snprintf(text, sizeof text, "kind %d", static_cast<int>(e.kind));
        break;
    }
    return text;
}

std::vector<std::string> Describe(const std::vector<TInputEvent>& events) {
    std::vector<std::string> texts;
    for (const TInputEvent& e : events) {
        texts.push_back(Describe(e));
    }
    return texts;
}

// Goes through KeyEvent and Describe, so an expected key can differ from a parsed one only in its
// code, not in its formatting.
std::string Key(uint16_t code) {
    return Describe(KeyEvent(code));
}

// The keys that type a CP437 text.
std::vector<std::string> Typed(std::string_view cp437) {
    std::vector<std::string> keys;
    for (char c : cp437) {
        // The cast gives the byte value even where char is signed: '\x95' is then -107 and becomes
        // 0x95.
        keys.push_back(Describe(CharEvent(static_cast<uint8_t>(c))));
    }
    return keys;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TSequenceCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Expected;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// dump the raw bytes of the struct.
void PrintTo(const TSequenceCase& c, std::ostream* out) {
    *out << c.Name;
}

// What the parser makes of the bytes when they arrive in the pieces given, one millisecond
// apart, with nothing more to come.
std::vector<std::string> Parse(const std::vector<std::string>& pieces) {
    TInputParser parser(ExtraKeySequences());
    std::vector<TInputEvent> events;
    uint32_t now = 0;
    for (const std::string& piece : pieces) {
        // Each piece gets its own time: three pieces arrive at 0, 1 and 2 and leave now at 3.
        parser.Feed(piece, now++, events);
    }
    // Counts from a moment after the last piece, so the delay has run out for whatever is still
    // held and a trailing lone Esc would come out as a key.
    parser.Expire(now + kDelay, events);
    EXPECT_FALSE(parser.Holding());
    return Describe(events);
}

class SplitSequenceTest : public ::testing::TestWithParam<TSequenceCase> {};

TEST_P(SplitSequenceTest, GivesTheSameEventsHoweverTheBytesAreCut) {
    const TSequenceCase& c = GetParam();
    EXPECT_EQ(Parse({c.Bytes}), c.Expected) << "in one read";
    // Both pieces keep at least one byte: the three bytes of F1 in cursor mode are cut after 1 and
    // after 2.
    for (size_t cut = 1; cut < c.Bytes.size(); ++cut) {
        EXPECT_EQ(Parse({c.Bytes.substr(0, cut), c.Bytes.substr(cut)}), c.Expected)
            << "cut after byte " << cut;
    }
    std::vector<std::string> bytes;
    for (char b : c.Bytes) {
        bytes.emplace_back(1, b);
    }
    EXPECT_EQ(Parse(bytes), c.Expected) << "byte by byte";
}

// The name of a case becomes part of the test name, so it has to be unique and made of letters and
// digits. Mouse reports count cells from 1 and events from 0: "11;6" is expected as 10,5. In the
// X10 press the values are offset by 32, so a space is button code 0 and '!' (33) is the first
// cell. The malformed case is split into two literals because "\xC3b" would be read as one longer
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SplitSequenceTest,
    ::testing::Values(
        TSequenceCase{"Letters", "ab", {Key(0x1E61), Key(0x3062)}},
        TSequenceCase{
            "ControlBytes", "\r\t\x7f\x01", {Key(kbEnter), Key(kbTab), Key(kbBack), Key(kbCtrlA)}},
        TSequenceCase{"Utf8TwoBytes", "\xC3\xAC", {Key(0x008D)}},
        TSequenceCase{"Utf8OutsideCp437AsItsNearestForm", "\xE2\x82\xAC\xC3\xB2", Typed("EUR\x95")},
        TSequenceCase{"PastedNameOutsideCp437", "Gu\xC3\xB0mundsd\xC3\xB3ttir \xE2\x80\xA6\r",
                      Joined(Typed("Gudmundsd\xA2ttir ..."), {Key(kbEnter)})},
        TSequenceCase{"MalformedBytesAreNobodysTyping",
                      "a\xFF\xC3"
                      "b",
                      Typed("ab")},
        TSequenceCase{"F1InCursorMode", "\x1BOP", {Key(kbF1)}},
        TSequenceCase{"F5", "\x1B[15~", {Key(kbF5)}},
        TSequenceCase{"ShiftF1", "\x1B[1;2P", {Key(kbShiftF1)}},
        TSequenceCase{"CtrlF5", "\x1B[15;5~", {Key(kbCtrlF5)}},
        TSequenceCase{"AltF3", "\x1B[1;3R", {Key(kbAltF3)}},
        TSequenceCase{"LinuxConsoleF1", "\x1B[[A", {Key(kbF1)}},
        TSequenceCase{"ArrowsInBothModes", "\x1B[A\x1BOB", {Key(kbUp), Key(kbDown)}},
        TSequenceCase{"CtrlLeft", "\x1B[1;5D", {Key(kbCtrlLeft)}},
        TSequenceCase{"ShiftTab", "\x1B[Z", {Key(kbShiftTab)}},
        TSequenceCase{"AltX", "\x1Bx", {Key(kbAltX)}},
        TSequenceCase{"AltAsEscBeforeTheFunctionKey", "\x1B\x1BOP", {Key(kbAltF1)}},
        TSequenceCase{"EscBeforeAMouseReport", "\x1B\x1B[<0;1;1M", {Key(kbEsc), "down 0,0 b1"}},
        TSequenceCase{"SgrClick", "\x1B[<0;11;6M\x1B[<0;11;6m", {"down 10,5 b1", "up 10,5 b0"}},
        TSequenceCase{"SgrDrag", "\x1B[<0;3;4M\x1B[<32;12;5M", {"down 2,3 b1", "move 11,4 b1"}},
        TSequenceCase{"MovementWithoutButtonIsNoTyping", "\x1B[<35;12;5Mx", {Key(0x2D78)}},
        TSequenceCase{"X10Press", "\x1B[M !!", {"down 0,0 b1"}},
        TSequenceCase{"UnknownSequenceSkippedWhole", "\x1B[?1;2cz", {Key(0x2C7A)}},
        TSequenceCase{"SequenceBrokenOffByAnother", "\x1B[1;\x1B[B", {Key(kbDown)}}),
    [](const auto& info) { return std::string(info.param.Name); });

class EscapeDelayTest : public ::testing::Test {
protected:
    // Empties the list as well, so a later check in the same test sees just the events that came
    // after this one.
    std::vector<std::string> Take() {
        std::vector<std::string> texts = Describe(events);
        events.clear();
        return texts;
    }

    TInputParser parser{ExtraKeySequences()};
    std::vector<TInputEvent> events;
};

TEST_F(EscapeDelayTest, ALoneEscIsTheKeyOnceTheDelayHasPassed) {
    parser.Feed("\x1B", 0, events);
    // Asked at the moment the byte arrived, so the whole delay is left; once nothing is held, the
    // answer is -1.
    EXPECT_EQ(parser.MsUntilExpiry(0), static_cast<int>(kDelay));
    // One millisecond early, the Esc may still be the start of a sequence and has to stay held.
    parser.Expire(kDelay - 1, events);
    EXPECT_TRUE(events.empty());
    parser.Expire(kDelay, events);
    EXPECT_EQ(Take(), std::vector<std::string>{Key(kbEsc)});
    EXPECT_EQ(parser.MsUntilExpiry(kDelay), -1);
}

TEST_F(EscapeDelayTest, AKeyAfterTheDelayIsNotAnAltKey) {
    parser.Feed("\x1B", 0, events);
    // No Expire comes in between: Feed itself has to settle the overdue Esc before it looks at the
    // new byte. Within the delay the same two bytes are Alt-X.
    parser.Feed("x", kDelay, events);
    EXPECT_EQ(Take(), (std::vector<std::string>{Key(kbEsc), Key(0x2D78)}));
}

TEST_F(EscapeDelayTest, TheDelayCountsFromTheLastByte) {
    parser.Feed("\x1B[<0;", 0, events);
    parser.Feed("11;6", kDelay - 1, events);
    // Later than a delay counted from the first byte at 0, but just 2 ms after the last one, so
    // the report stays held and the M can complete it.
    parser.Expire(kDelay + 1, events);
    parser.Feed("M", kDelay + 2, events);
    EXPECT_EQ(Take(), std::vector<std::string>{"down 10,5 b1"});
}

TEST_F(EscapeDelayTest, WhatIsCutOffIsResolvedWithoutTyping) {
    parser.Feed("\x1B[", 0, events);
    parser.Expire(kDelay, events);
    parser.Feed("\x1BO", kDelay, events);
    parser.Expire(2 * kDelay, events);
    // An Esc with a single character after it falls back to that Alt key.
    EXPECT_EQ(Take(), (std::vector<std::string>{Describe(*AltEvent('[')), Key(kbAltO)}));

    // Three unfinished inputs in a row: a mouse report broken off by an Esc, a key sequence broken
    // off by a UTF-8 lead byte, and that lead byte left alone until the delay ends. None may leak
    // its digits or letters as keys.
    parser.Feed("\x1B[<0;11;", 0, events);
    parser.Feed("\x1B[1;5", 1, events);
    parser.Feed("\xC3", 2, events);
    parser.Expire(2 + kDelay, events);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << Describe(events.front());
    EXPECT_FALSE(parser.Holding());
}

TEST(InputParserTest, LaterSequencesWinForTheSameBytes) {
    std::vector<TKeySequence> table = ExtraKeySequences();
    // Added at the end, which makes it the later entry; the F12 bytes that follow show that the
    // other sequences keep their meaning.
    table.push_back({"\x1B[23~", KeyEvent(kbShiftF1)}); // the Linux console's Shift-F1
    TInputParser parser(table);
    std::vector<TInputEvent> events;
    parser.Feed("\x1B[23~\x1B[24~", 0, events);
    EXPECT_EQ(Describe(events), (std::vector<std::string>{Key(kbShiftF1), Key(kbF12)}));
}

TEST(InputParserTest, ResetForgetsHeldBytesAndButtons) {
    TInputParser parser(ExtraKeySequences());
    std::vector<TInputEvent> events;
    // One complete press, which leaves the left button held, and the beginning of a second report,
    // which leaves bytes held.
    parser.Feed("\x1B[<0;1;1M\x1B[<0;", 0, events);
    parser.Reset();
    events.clear();
    // Neither does the letter end the forgotten report, nor is the button still held.
    parser.Feed("x\x1B[<32;3;3M", 1, events);
    EXPECT_EQ(Describe(events), std::vector<std::string>{Key(0x2D78)});
}

} // namespace
