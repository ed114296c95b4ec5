// Alt with a punctuation key, as a terminal sends it (Esc and the character): one Alt key, never
// an Esc of its own followed by typing. A shifted character is the Alt code of its key with
// Shift held, and reads back as the character it was typed as.
#include "term/KeyCodes.h"
#include "term/KeyTranslation.h"
#include "term/TInputParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace keys;

struct TAltCase {
    char Shifted;   // the character typed with Shift
    char Unshifted; // the other character of the same key
    uint16_t Code;  // the Alt code of the key
};

// Every shifted punctuation character of a US keyboard.
const TAltCase kCases[] = {
    {'!', '1', kbAlt1}, {'@', '2', kbAlt2},  {'#', '3', kbAlt3},     {'$', '4', kbAlt4},
    {'%', '5', kbAlt5}, {'^', '6', kbAlt6},  {'&', '7', kbAlt7},     {'*', '8', kbAlt8},
    {'(', '9', kbAlt9}, {')', '0', kbAlt0},  {'_', '-', kbAltMinus}, {'+', '=', kbAltEqual},
    {'{', '[', 0x1A00}, {'}', ']', 0x1B00},  {':', ';', 0x2700},     {'"', '\'', 0x2800},
    {'~', '`', 0x2900}, {'|', '\\', 0x2B00}, {'<', ',', 0x3300},     {'>', '.', 0x3400},
    {'?', '/', 0x3500},
};

std::string Named(char c) {
    return std::string("Alt + '") + c + "'";
}

TEST(AltPunctuationTest, EachShiftedCharacterIsItsKeysAltCodeWithShift) {
    for (const TAltCase& c : kCases) {
        const auto shifted = AltEvent(static_cast<unsigned char>(c.Shifted));
        ASSERT_TRUE(shifted.has_value()) << Named(c.Shifted);
        EXPECT_EQ(shifted->KeyCode, c.Code) << Named(c.Shifted);
        EXPECT_EQ(shifted->CharCode, 0) << Named(c.Shifted) << ": no character to type";
        EXPECT_EQ(shifted->ShiftState, kbAltShift | kbLeftShift) << Named(c.Shifted);
        EXPECT_EQ(AltKeyCharOf(shifted->KeyCode, shifted->ShiftState), c.Shifted)
            << Named(c.Shifted);

        const auto plain = AltEvent(static_cast<unsigned char>(c.Unshifted));
        ASSERT_TRUE(plain.has_value()) << Named(c.Unshifted);
        EXPECT_EQ(plain->KeyCode, c.Code) << Named(c.Unshifted);
        EXPECT_EQ(plain->ShiftState, kbAltShift) << Named(c.Unshifted);
        EXPECT_EQ(AltKeyCharOf(plain->KeyCode, plain->ShiftState), c.Unshifted)
            << Named(c.Unshifted);
    }
}

TEST(AltPunctuationTest, EveryPrintableCharacterReadsBackFromItsAltKey) {
    for (char c = '!'; c <= '~'; ++c) {
        const auto event = AltEvent(static_cast<unsigned char>(c));
        ASSERT_TRUE(event.has_value()) << Named(c);
        const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_EQ(AltKeyCharOf(event->KeyCode, event->ShiftState), expected) << Named(c);
    }
    EXPECT_EQ(AltKeyCharOf(kbF1, 0), 0);
    EXPECT_EQ(AltKeyCharOf(kbEsc, 0), 0);
    EXPECT_EQ(AltKeyCharOf(0x3E3E, kbLeftShift), 0) << "a typed '>' is no Alt key";
}

TEST(AltPunctuationTest, EscAndTheCharacterArriveAsOneAltKey) {
    for (const TAltCase& c : kCases) {
        TInputParser parser(ExtraKeySequences());
        std::vector<TInputEvent> events;
        parser.Feed(std::string{'\x1B', c.Shifted}, 0, events);
        parser.Expire(TInputParser::kDefaultEscapeDelayMs, events);
        ASSERT_EQ(events.size(), 1u) << Named(c.Shifted);
        EXPECT_EQ(events[0].KeyCode, c.Code) << Named(c.Shifted);
        EXPECT_EQ(events[0].ShiftState, kbAltShift | kbLeftShift) << Named(c.Shifted);
    }
}

} // namespace
