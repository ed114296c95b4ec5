/*
 * Checks how key input becomes key events with BIOS-style codes: curses key numbers, typed
 * characters, the character after an Esc, terminfo names of modified keys, and the byte sequences
 * sent for special keys. Most tests hold a table of inputs with the expected code and shift state
 * and pass each row to one shared check, where a code of 0 means that no event may come back.
 * Typed characters are returned as a list, since one character can become several events. The last
 * two tests look at whole sequence tables, one built in and one made from a terminal's
 * description.
 */
#include "term/KeyTranslation.h"

// Has to be defined before curses.h is included, because that header reads it to decide whether to
// declare its wide-character part.
#define NCURSES_WIDECHAR 1
#include "term/KeyCodes.h"

#include <algorithm>
#include <curses.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using keys::TFunctionKeyLayout;

struct TKeyCase {
    int cursesKey;
    uint16_t code; // 0: no event
    // Compared only when code is not 0.
    uint16_t shift;
};

// Takes an optional so that one check serves both the translators that can refuse a key and the
// plain event of a typed character, which converts to a filled optional. A failed ASSERT returns
// from this function only, so the caller's loop still goes on to its next row.
void ExpectKey(const std::optional<TInputEvent>& event, uint16_t code, uint16_t shift,
               const std::string& what) {
    if (code == 0) {
        EXPECT_FALSE(event.has_value()) << what;
        return;
    }
    // Must be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(event.has_value()) << what;
    EXPECT_EQ(event->kind, TInputEvent::Kind::Key) << what;
    EXPECT_EQ(event->KeyCode, code) << what << std::hex << " got " << event->KeyCode;
    // The character is the low byte of the code: 0x1E61 must carry 0x61, 'a', and 0x9800 must
    // carry 0.
    EXPECT_EQ(event->CharCode, code & 0xFF) << what;
    EXPECT_EQ(event->ShiftState, shift) << what;
}

TEST(KeyTranslationTest, CursesKeysOfAnXtermLikeTerminal) {
    using namespace keys;
    // Function keys are numbered in groups of twelve: plain, Shift from 13, Ctrl from 25,
    // Ctrl+Shift from 37, Alt from 49. So KEY_F(29) is 29 - 24 = 5, Ctrl+F5, and KEY_F(51) is 51 -
    // 48 = 3, Alt+F3.
    const TKeyCase cases[] = {
        {KEY_F(1), kbF1, 0},
        {KEY_F(10), kbF10, 0},
        {KEY_F(12), kbF12, 0},
        {KEY_F(13), kbShiftF1, kbLeftShift},
        {KEY_F(16), kbShiftF4, kbLeftShift},
        {KEY_F(22), kbShiftF10, kbLeftShift},
        {KEY_F(25), kbCtrlF1, kbCtrlShift},
        {KEY_F(29), kbCtrlF5, kbCtrlShift},
        {KEY_F(37), 0, 0}, // Ctrl+Shift has no BIOS code
        {KEY_F(49), kbAltF1, kbAltShift},
        {KEY_F(51), kbAltF3, kbAltShift},
        {KEY_F(58), kbAltF10, kbAltShift},
        {KEY_UP, kbUp, 0},
        {KEY_DOWN, kbDown, 0},
        {KEY_LEFT, kbLeft, 0},
        {KEY_RIGHT, kbRight, 0},
        {KEY_HOME, kbHome, 0},
        {KEY_FIND, kbHome, 0},
        {KEY_END, kbEnd, 0},
        {KEY_SELECT, kbEnd, 0},
        {KEY_PPAGE, kbPgUp, 0},
        {KEY_NPAGE, kbPgDn, 0},
        {KEY_IC, kbIns, 0},
        {KEY_DC, kbDel, 0},
        {KEY_BACKSPACE, kbBack, 0},
        {KEY_ENTER, kbEnter, 0},
        {KEY_BTAB, kbShiftTab, kbLeftShift},
        {KEY_SLEFT, kbLeft, kbLeftShift},
        {KEY_SDC, kbShiftDel, kbLeftShift},
        {KEY_MOUSE, 0, 0},
        {KEY_RESIZE, 0, 0},
    };
    // No layout is passed, so these rows also pin down which numbering is the default.
    for (const TKeyCase& c : cases) {
        ExpectKey(keys::CursesKeyEvent(c.cursesKey), c.code, c.shift,
                  "curses key " + std::to_string(c.cursesKey));
    }
}

TEST(KeyTranslationTest, ShiftedFunctionKeysOfTheLinuxConsole) {
    using namespace keys;
    // Here the shifted keys start right after F10: KEY_F(13) is 13 - 10 = 3, Shift+F3, where the
    // table above has Shift+F1. KEY_F(20) is the last one with a meaning, and 21 gives no event.
    const TKeyCase cases[] = {
        {KEY_F(1), kbF1, 0},
        {KEY_F(10), kbF10, 0},
        {KEY_F(11), kbShiftF1, kbLeftShift},
        {KEY_F(12), kbShiftF2, kbLeftShift},
        {KEY_F(13), kbShiftF3, kbLeftShift},
        {KEY_F(20), kbShiftF10, kbLeftShift},
        {KEY_F(21), 0, 0},
    };
    for (const TKeyCase& c : cases) {
        // KEY_F(n) is KEY_F0 + n, so the subtraction gives back the key's number for the message.
        ExpectKey(keys::CursesKeyEvent(c.cursesKey, TFunctionKeyLayout::LinuxConsole), c.code,
                  c.shift, "console key F" + std::to_string(c.cursesKey - KEY_F0));
    }
}

// Shared by the tests for typed characters and for Alt keys. Only the Alt table has rows with a
// code of 0.
struct TCharCase {
    char32_t character;
    uint16_t code; // 0: refused
    uint16_t shift;
};

TEST(KeyTranslationTest, TypedCharactersAndControlKeys) {
    using namespace keys;
    // Control bytes become Ctrl with a letter, except those that have a key of their own: 0x08,
    // 0x09, 0x0D and 0x1B. 0x0A stays Ctrl+J, so only 0x0D is Enter. For other characters the high
    // byte is the key and the low byte the CP437 character: 'a' and 'A' share 0x1E and differ in
    // 0x61 and 0x41. A character without a key has a high byte of 0, as ì with 0x008D.
    const TCharCase cases[] = {
        {0x1B, kbEsc, 0},
        {0x0D, kbEnter, 0},
        {0x09, kbTab, 0},
        {0x7F, kbBack, 0},
        {0x08, kbBack, 0},
        {0x01, kbCtrlA, kbCtrlShift},
        {0x03, kbCtrlC, kbCtrlShift},
        {0x0A, kbCtrlJ, kbCtrlShift},
        {0x11, kbCtrlQ, kbCtrlShift},
        {0x1A, kbCtrlZ, kbCtrlShift},
        {0x00, 0x0300, 0},
        {U'a', 0x1E61, 0},
        {U'A', 0x1E41, kbLeftShift},
        {U' ', kbSpace, 0},
        {U'5', 0x0635, 0},
        {U'?', 0x353F, 0},
        {U'ì', 0x008D, 0},
        {U'ò', 0x0095, 0},
        {U'░', 0x00B0, 0},
    };
    for (const TCharCase& c : cases) {
        const std::vector<TInputEvent> events = keys::TypedCharEvents(c.character);
        const std::string what = "character U+" + std::to_string(uint32_t(c.character));
        // Asserted before events[0] is read, which an empty list would not have.
        ASSERT_EQ(events.size(), 1u) << what;
        ExpectKey(events[0], c.code, c.shift, what);
    }
}

// The characters the keys type, in CP437.
std::string TypedText(const std::vector<TInputEvent>& events) {
    std::string text;
    for (const TInputEvent& event : events) {
        // Only EXPECT fits here: a failing ASSERT returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(event.kind, TInputEvent::Kind::Key);
        EXPECT_EQ(event.KeyCode & 0xFF, event.CharCode) << "a character, not a control key";
        text += static_cast<char>(event.CharCode);
    }
    return text;
}

TEST(KeyTranslationTest, ACharacterCp437LacksIsTypedAsItsNearestForm) {
    // The expected text is in CP437 bytes, one event for each byte and in typing order: Œ must
    // give two events, 'O' then 'E', and € three.
    const std::pair<char32_t, std::string> cases[] = {
        {U'ð', "d"},   {U'ř', "r"},   {U'Ł', "L"}, {U'Œ', "OE"},   {U'—', "-"}, {U'€', "EUR"},
        {U'…', "..."}, {U'Ж', "Z"},   {U'ξ', "x"}, {U'é', "\x82"}, // CP437 has it: kept as it is
        {U'😀', "?"},                                               // no form at all
        {U'☺', ":)"}, // CP437's picture of 0x01 would be Ctrl-A: its plain form instead
        {U'⌂', "?"},  // and this one Backspace
        {U'→', "->"}, // a picture of the control range with a plain form gets that form
        {U'‼', "!!"},  {0xD800, "?"}, // no character
    };
    for (const auto& [character, expected] : cases) {
        EXPECT_EQ(TypedText(keys::TypedCharEvents(character)), expected)
            << "U+" << std::hex << uint32_t(character);
    }
}

TEST(KeyTranslationTest, AltWithTheKeyAfterAnEscPrefix) {
    using namespace keys;
    // The case of a letter is dropped, so x and X both give kbAltX with Alt alone. '!' shares its
    // key with 1 and therefore has the code of Alt+1, told apart by the Shift flag. A character
    // without an Alt code, such as ì or Enter, is refused.
    const TCharCase cases[] = {
        {U'x', kbAltX, kbAltShift},
        {U'X', kbAltX, kbAltShift},
        {U't', kbAltT, kbAltShift},
        {U'a', kbAltA, kbAltShift},
        {U'1', kbAlt1, kbAltShift},
        {U'9', kbAlt9, kbAltShift},
        {U'0', kbAlt0, kbAltShift},
        {U'-', kbAltMinus, kbAltShift},
        {U' ', kbAltSpace, kbAltShift},
        {0x7F, 0x0E00, kbAltShift},
        {U',', 0x3300, kbAltShift},
        {U'!', kbAlt1, kbAltShift | kbLeftShift},
        {U'ì', 0, 0},
        {0x0D, 0, 0},
    };
    for (const TCharCase& c : cases) {
        ExpectKey(keys::AltEvent(c.character), c.code, c.shift,
                  "Alt + U+" + std::to_string(uint32_t(c.character)));
    }
}

TEST(KeyTranslationTest, ExtendedKeysByTheirTerminfoNames) {
    using namespace keys;
    struct TNameCase {
        const char* name;
        uint16_t code;
        uint16_t shift;
    };
    // The digit at the end is xterm's modifier number: less one, it is the sum of 1 for Shift, 2
    // for Alt and 4 for Ctrl. So 6 gives 5, Ctrl+Shift, which keeps the Ctrl code and adds the
    // Shift flag, and 7 gives 6, Ctrl+Alt, which is refused. A missing digit, an unknown key and a
    // second digit are refused too.
    const TNameCase cases[] = {
        {"kLFT5", kbCtrlLeft, kbCtrlShift},
        {"kRIT5", kbCtrlRight, kbCtrlShift},
        {"kUP5", kbCtrlUp, kbCtrlShift},
        {"kDN5", kbCtrlDown, kbCtrlShift},
        {"kHOM5", kbCtrlHome, kbCtrlShift},
        {"kEND5", kbCtrlEnd, kbCtrlShift},
        {"kPRV5", kbCtrlPgUp, kbCtrlShift},
        {"kNXT5", kbCtrlPgDn, kbCtrlShift},
        {"kDC5", kbCtrlDel, kbCtrlShift},
        {"kIC5", kbCtrlIns, kbCtrlShift},
        {"kLFT6", kbCtrlLeft, kbCtrlShift | kbLeftShift},
        {"kLFT2", kbLeft, kbLeftShift},
        {"kUP3", 0x9800, kbAltShift},
        {"kLFT7", 0, 0},
        {"kLFT", 0, 0},
        {"kFOO5", 0, 0},
        {"kLFT55", 0, 0},
    };
    for (const TNameCase& c : cases) {
        ExpectKey(keys::KeyNameEvent(c.name), c.code, c.shift, c.name);
    }
}

} // namespace

namespace {

TEST(KeyTranslationTest, ExtraSequencesOfModifiedKeys) {
    using namespace keys;
    // Has no shift column, because this test compares only the key codes.
    struct TSequenceCase {
        const char* sequence;
        uint16_t code;
    };
    // The number after the semicolon is the same modifier number as in the names above: in
    // "[15;5~" the 5 stands for Ctrl. Home, End and F1 are listed in forms that differ between
    // terminals.
    const TSequenceCase cases[] = {
        {"\033[1;2P", kbShiftF1},  {"\033[1;2S", kbShiftF4},   {"\033[21;2~", kbShiftF10},
        {"\033[15;5~", kbCtrlF5},  {"\033[1;3R", kbAltF3},     {"\033[21;3~", kbAltF10},
        {"\033[1;5D", kbCtrlLeft}, {"\033[1;5C", kbCtrlRight}, {"\033[3;5~", kbCtrlDel},
        {"\033[1;5H", kbCtrlHome}, {"\033[11~", kbF1},         {"\033[Z", kbShiftTab},
        {"\033OH", kbHome},        {"\033[4~", kbEnd},
    };
    const std::vector<TKeySequence>& table = ExtraKeySequences();
    for (const TSequenceCase& c : cases) {
        auto found = std::find_if(table.begin(), table.end(),
                                  [&](const TKeySequence& k) { return k.Sequence == c.sequence; });
        // Stops before found is dereferenced. The + 1 skips the Esc, so a failure message prints
        // "[Z" and does not send the sequence itself to the terminal showing the test results.
        ASSERT_NE(found, table.end()) << c.sequence + 1;
        EXPECT_EQ(found->Event.KeyCode, c.code) << c.sequence + 1;
    }
    // Each entry is counted against the whole table, itself included, so 1 means it has no
    // duplicate. Two entries with the same bytes could give one sequence two meanings.
    for (const TKeySequence& k : table) {
        EXPECT_EQ(std::count_if(table.begin(), table.end(),
                                [&](const TKeySequence& o) { return o.Sequence == k.Sequence; }),
                  1)
            << k.Sequence.substr(1);
    }
}

TEST(KeyTranslationTest, SequencesOfATerminalDescription) {
    using namespace keys;
    // Plays the part of a terminfo entry: capability names and the bytes the terminal sends for
    // them.
    const std::map<std::string, std::string> description = {{"kf1", "\033[[A"},
                                                            {"kf11", "\033[23~"},
                                                            {"kcuu1", "\033OA"},
                                                            {"kLFT5", "\033[1;5D"},
                                                            {"kDC", "\033[3;2~"}};
    // Answers null for a capability the terminal lacks. The pointers it returns point into
    // description, which has to outlive the calls that use them.
    auto capability = [&](const char* name) -> const char* {
        auto found = description.find(name);
        return found == description.end() ? nullptr : found->second.c_str();
    };
    // Keyed by sequence, so the comparison does not depend on the order of the table.
    auto codes = [](const std::vector<TKeySequence>& table) {
        std::map<std::string, uint16_t> byName;
        for (const TKeySequence& k : table) {
            byName[k.Sequence] = k.Event.KeyCode;
        }
        return byName;
    };
    const std::map<std::string, uint16_t> console =
        codes(TerminfoKeySequences(capability, TFunctionKeyLayout::LinuxConsole));
    // Compares the whole map, so an entry made up for a missing capability would fail as well.
    // kf11 is Shift+F1 in this layout, 11 - 10 = 1, and kDC means Shift+Del without any digit.
    EXPECT_EQ(console, (std::map<std::string, uint16_t>{{"\033[[A", kbF1},
                                                        {"\033[23~", kbShiftF1},
                                                        {"\033OA", kbUp},
                                                        {"\033[1;5D", kbCtrlLeft},
                                                        {"\033[3;2~", kbShiftDel}}));
    // The same kf11 with the other layout is plain F11. at() throws if the sequence is missing,
    // which also fails the test.
    EXPECT_EQ(codes(TerminfoKeySequences(capability, TFunctionKeyLayout::Xterm)).at("\033[23~"),
              kbF11);
}

} // namespace
