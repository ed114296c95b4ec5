/*
 * Translates what a terminal delivers into key events with BIOS codes. Typed characters, Alt
 * characters, curses key codes and terminfo's extended key names each have their own translator,
 * and all of them end in KeyEvent, which adds the shift state that the code itself implies. The
 * two sequence tables at the end are built largely by calling those same translators, so a key
 * gives the same event whether curses recognised it or its bytes were matched against a table.
 */
#include "term/KeyTranslation.h"

// Has to be defined before curses.h is included, since that header checks it to decide whether to
// declare the wide-character interface.
#define NCURSES_WIDECHAR 1
#include "host/Transliteration.h"
#include "term/KeyCodes.h"

#include <curses.h>
#include <string>

namespace keys {
namespace {

// BIOS codes of F1..F12 without and with Shift, Ctrl and Alt.
constexpr uint16_t kPlainF[12] = {kbF1, kbF2, kbF3, kbF4,  kbF5,  kbF6,
                                  kbF7, kbF8, kbF9, kbF10, kbF11, kbF12};
// KeyCodes.h names the modified function keys only up to F10, so the last two entries are plain
// numbers here and in the Ctrl and Alt tables.
constexpr uint16_t kShiftF[12] = {kbShiftF1, kbShiftF2, kbShiftF3, kbShiftF4,  kbShiftF5, kbShiftF6,
                                  kbShiftF7, kbShiftF8, kbShiftF9, kbShiftF10, 0x8700,    0x8800};
constexpr uint16_t kCtrlF[12] = {kbCtrlF1, kbCtrlF2, kbCtrlF3, kbCtrlF4,  kbCtrlF5, kbCtrlF6,
                                 kbCtrlF7, kbCtrlF8, kbCtrlF9, kbCtrlF10, 0x8900,   0x8A00};
constexpr uint16_t kAltF[12] = {kbAltF1, kbAltF2, kbAltF3, kbAltF4,  kbAltF5, kbAltF6,
                                kbAltF7, kbAltF8, kbAltF9, kbAltF10, 0x8B00,  0x8C00};

// The cursor keypad: plain, Ctrl and Alt codes (Shift keeps the plain code and adds the state).
struct TPadKey {
    const char* name; // terminfo's extended name stem, as in "kLFT5"
    uint16_t plain;
    uint16_t ctrl;
    uint16_t alt;
};
constexpr TPadKey kPadKeys[] = {
    {"kUP", kbUp, kbCtrlUp, 0x9800},      {"kDN", kbDown, kbCtrlDown, 0xA000},
    {"kLFT", kbLeft, kbCtrlLeft, 0x9B00}, {"kRIT", kbRight, kbCtrlRight, 0x9D00},
    {"kHOM", kbHome, kbCtrlHome, 0x9700}, {"kEND", kbEnd, kbCtrlEnd, 0x9F00},
    {"kPRV", kbPgUp, kbCtrlPgUp, 0x9900}, {"kNXT", kbPgDn, kbCtrlPgDn, 0xA100},
    {"kIC", kbIns, kbCtrlIns, 0xA200},    {"kDC", kbDel, kbCtrlDel, 0xA300},
};

// Ctrl + the punctuation keys that have a control character.
struct TControlKey {
    uint8_t byte;
    uint16_t code;
};
// CharEvent searches this after the control letters. The low byte of each code is the control
// character itself; for Ctrl-2 that is 0.
constexpr TControlKey kControlPunctuation[] = {
    {0x00, 0x0300}, // Ctrl-2 (Ctrl-Space, Ctrl-@)
    {0x1C, 0x2B1C}, // Ctrl-backslash
    {0x1D, 0x1B1D}, // Ctrl-]
    {0x1E, 0x071E}, // Ctrl-6
    {0x1F, 0x0C1F}, // Ctrl-minus
};

// Compares the scan code as well as the character, because other keys share the control
// characters: kbTab (0x0F09) and kbCtrlI (0x1709) both end in 9, but only the second has the scan
// code of I.
bool IsCtrlLetterCode(uint16_t code) {
    uint8_t ch = code & 0xFF;
    return ch >= 1 && ch <= 26 && (code >> 8) == ScanCodeOf(static_cast<char>('A' + ch - 1));
}

template <size_t N>
bool Contains(const uint16_t (&codes)[N], uint16_t code) {
    for (uint16_t c : codes) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

// The member pointer chooses the column to search, so one loop serves both the Ctrl and the Alt
// codes.
bool IsPadCode(uint16_t code, uint16_t TPadKey::*which) {
    for (const TPadKey& key : kPadKeys) {
        if (key.*which == code) {
            return true;
        }
    }
    return false;
}

// For keys whose code is the same with and without Shift: ShiftStateOf cannot see the Shift in
// such a code, so it is passed explicitly.
TInputEvent WithShift(uint16_t code) {
    return KeyEvent(code, kbLeftShift);
}

// The UTF-8 bytes of a character; a value that is no character gives U+FFFD, which has no
// CP437 form.
std::string Utf8Of(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        character = 0xFFFD;
    }
    std::string utf8;
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
    } else if (character < 0x800) {
        // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. The
        // longer forms below add further groups of 6 bits.
        utf8 += static_cast<char>(0xC0 | (character >> 6));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (character >> 12));
        utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (character >> 18));
        utf8 += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
    return utf8;
}

} // namespace

// Works out the modifiers from the code alone, for input that does not report them. The first
// match wins, and a code that implies no modifier gives 0. Of the typed characters, only the
// capitals A to Z imply Shift.
uint16_t ShiftStateOf(uint16_t keyCode) {
    if (keyCode == kbShiftTab || keyCode == kbShiftIns || keyCode == kbShiftDel ||
        Contains(kShiftF, keyCode)) {
        return kbLeftShift;
    }
    uint8_t ch = keyCode & 0xFF;
    if (ch >= 'A' && ch <= 'Z') {
        return kbLeftShift;
    }
    if (IsCtrlLetterCode(keyCode) || Contains(kCtrlF, keyCode) ||
        IsPadCode(keyCode, &TPadKey::ctrl)) {
        return kbCtrlShift;
    }
    // Alt codes have no character, so a low byte other than 0 rules them out. Alt with other
    // punctuation is not recognised here, which is why AltEvent passes the Alt bit itself.
    if (ch == 0 && keyCode != 0 &&
        (AltCharOf(keyCode) != 0 || Contains(kAltF, keyCode) || IsPadCode(keyCode, &TPadKey::alt) ||
         keyCode == kbAltMinus || keyCode == kbAltEqual || keyCode == kbAltSpace)) {
        return kbAltShift;
    }
    return 0;
}

TInputEvent KeyEvent(uint16_t keyCode, uint16_t shiftState) {
    TInputEvent event;
    event.kind = TInputEvent::Kind::Key;
    event.KeyCode = keyCode;
    event.CharCode = static_cast<uint8_t>(keyCode & 0xFF);
    // The caller's bits are added to the derived ones, so a caller can add a modifier but not
    // remove one.
    event.ShiftState = static_cast<uint16_t>(ShiftStateOf(keyCode) | shiftState);
    return event;
}

TInputEvent CharEvent(uint8_t cp437) {
    // These keys come first because most of their bytes are also control letters: 0x0D would
    // otherwise become Ctrl-M (0x320D) instead of kbEnter (0x1C0D). Both 0x08 and 0x7F count as
    // Backspace, as terminals differ in which one they send.
    switch (cp437) {
    case 0x1B:
        return KeyEvent(kbEsc);
    case 0x0D:
        return KeyEvent(kbEnter);
    case 0x09:
        return KeyEvent(kbTab);
    case 0x08:
    case 0x7F:
        return KeyEvent(kbBack);
    default:
        break;
    }
    // Byte 1 is 'A' with scan code 0x1E, giving 0x1E01, kbCtrlA. A line feed (0x0A) is not among
    // the cases above, so it arrives as Ctrl-J.
    if (cp437 >= 1 && cp437 <= 26) {
        char letter = static_cast<char>('A' + cp437 - 1);
        return KeyEvent(static_cast<uint16_t>(ScanCodeOf(letter) << 8 | cp437));
    }
    for (const TControlKey& key : kControlPunctuation) {
        if (key.byte == cp437) {
            return KeyEvent(key.code);
        }
    }
    // 'a' gives 0x1E61. Bytes from 0x80 up have no scan code, so their key code is the character
    // alone.
    uint8_t scan = ScanCodeOf(static_cast<char>(cp437));
    return KeyEvent(static_cast<uint16_t>(scan << 8 | cp437));
}

std::vector<TInputEvent> TypedCharEvents(char32_t character) {
    // Control characters skip the transliteration, so CharEvent sees the raw byte and can turn it
    // into Enter, Tab or a Ctrl key.
    if (character < 0x20 || character == 0x7F) {
        return {CharEvent(static_cast<uint8_t>(character))};
    }
    std::vector<TInputEvent> events;
    // The CP437 form is a string and may be longer than one byte; each byte becomes a key press of
    // its own, in order.
    for (const char byte :
         host::TransliterateToCp437(Utf8Of(character), host::TControlPictures::Replaced)) {
        events.push_back(CharEvent(static_cast<uint8_t>(byte)));
    }
    return events;
}

std::optional<TInputEvent> AltEvent(char32_t character) {
    // Must come before the cast, which would cut a larger value down to an unrelated key: U+0141
    // would become 0x41, 'A'.
    if (character >= 0x80) {
        return std::nullopt;
    }
    char c = static_cast<char>(character);
    switch (c) {
    case ' ':
        // AltCodeOf gives 0 for a space, so it needs its own case.
        return KeyEvent(kbAltSpace);
    case 0x7F:
    case 0x08:
        return KeyEvent(0x0E00, kbAltShift); // Alt-Backspace
    default:
        break;
    }
    // Every printable character has an Alt key, so that Esc and the character never arrive as
    // an Esc of its own (which cancels a dialog) followed by typing. A shifted character is the
    // Alt code of its key with Shift held, as the BIOS reports it.
    if (uint16_t code = AltCodeOf(c)) {
        // '>' gives 0x3400 with the Alt and left Shift bits. Capitals do not count as shifted, so
        // Alt with 'a' and with 'A' give the same event.
        const uint16_t shift = IsShiftedCharacter(c) ? kbLeftShift : 0;
        return KeyEvent(code, static_cast<uint16_t>(kbAltShift | shift));
    }
    return std::nullopt;
}

// Translates a curses key code, or gives nothing when the key has no BIOS equivalent. The layout
// matters only for function keys, because terminals number the shifted ones differently.
std::optional<TInputEvent> CursesKeyEvent(int key, TFunctionKeyLayout layout) {
    if (key >= KEY_F(1) && key <= KEY_F(60)) {
        int n = key - KEY_F(1); // 0-based
        if (layout == TFunctionKeyLayout::LinuxConsole) {
            // The console sends Shift-F1 and Shift-F2 as F11 and F12, and Shift-F3..F10 as the
            // next eight.
            if (n >= 10 && n < 20) {
                // KEY_F(12) has n = 11 and gives kShiftF[1], Shift-F2.
                return KeyEvent(kShiftF[n - 10]);
            }
            if (n < 10) {
                return KeyEvent(kPlainF[n]);
            }
            return std::nullopt;
        }
        // Here each modifier has a block of twelve numbers: KEY_F(29) has n = 28, so block 2 and
        // index 4, Ctrl-F5. Block 4, from KEY_F(49) on, is Alt.
        int modifier = n / 12;
        int index = n % 12;
        switch (modifier) {
        case 0:
            return KeyEvent(kPlainF[index]);
        case 1:
            return KeyEvent(kShiftF[index]);
        case 2:
            return KeyEvent(kCtrlF[index]);
        case 4:
            return KeyEvent(kAltF[index]);
        default:
            return std::nullopt; // Ctrl+Shift has no BIOS code
        }
    }
    switch (key) {
    case KEY_UP:
        return KeyEvent(kbUp);
    case KEY_DOWN:
        return KeyEvent(kbDown);
    case KEY_LEFT:
        return KeyEvent(kbLeft);
    case KEY_RIGHT:
        return KeyEvent(kbRight);
    case KEY_HOME:
    // Terminals name the same key differently: A1, C1, A3 and C3 are the corners of the keypad,
    // and Find and Select are reported by some for Home and End.
    case KEY_A1:
    case KEY_FIND:
        return KeyEvent(kbHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
    case KEY_LL:
        return KeyEvent(kbEnd);
    case KEY_PPAGE:
    case KEY_A3:
        return KeyEvent(kbPgUp);
    case KEY_NPAGE:
    case KEY_C3:
        return KeyEvent(kbPgDn);
    case KEY_IC:
        return KeyEvent(kbIns);
    case KEY_DC:
        return KeyEvent(kbDel);
    case KEY_BACKSPACE:
        return KeyEvent(kbBack);
    case KEY_ENTER:
        return KeyEvent(kbEnter);
    case KEY_BTAB:
        return KeyEvent(kbShiftTab);
    // curses has no separate codes for Shift with Up and Down; terminfo entries commonly describe
    // them as scroll reverse and scroll forward.
    case KEY_SR:
        return WithShift(kbUp);
    case KEY_SF:
        return WithShift(kbDown);
    case KEY_SLEFT:
        return WithShift(kbLeft);
    case KEY_SRIGHT:
        return WithShift(kbRight);
    case KEY_SHOME:
        return WithShift(kbHome);
    case KEY_SEND:
        return WithShift(kbEnd);
    case KEY_SPREVIOUS:
        return WithShift(kbPgUp);
    case KEY_SNEXT:
        return WithShift(kbPgDn);
    case KEY_SIC:
        // Unlike the keys above, Shift-Ins and Shift-Del have BIOS codes of their own, from which
        // ShiftStateOf derives the Shift.
        return KeyEvent(kbShiftIns);
    case KEY_SDC:
        return KeyEvent(kbShiftDel);
    default:
        return std::nullopt;
    }
}

std::optional<TInputEvent> KeyNameEvent(std::string_view name) {
    for (const TPadKey& key : kPadKeys) {
        std::string_view stem = key.name;
        // The name must be the stem and exactly one more character: "kLFT5" matches "kLFT" and
        // gives kbCtrlLeft, while "kLFT" alone gives nothing.
        if (name.size() != stem.size() + 1 || name.substr(0, stem.size()) != stem) {
            continue;
        }
        // The digit is xterm's modifier number: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift.
        switch (name.back()) {
        case '2':
            return WithShift(key.plain);
        case '3':
            return KeyEvent(key.alt, kbAltShift);
        case '5':
            return KeyEvent(key.ctrl);
        case '6':
            // Ctrl+Shift has no code of its own on these keys, so it is the Ctrl code with the
            // Shift bit added.
            return KeyEvent(key.ctrl, kbLeftShift);
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift.
struct TModifier {
    char digit;
    int functionKeyOffset; // the curses numbering: F13.. Shift, F25.. Ctrl, ...
    int padSuffix;         // the digit of terminfo's extended names (kLFT5)
};
// The offsets are the blocks of twelve that CursesKeyEvent expects. It gives nothing for the
// Ctrl+Shift block at 36, so that modifier adds entries for the cursor keypad only.
constexpr TModifier kModifiers[] = {{'2', 12, 2}, {'3', 48, 3}, {'5', 24, 5}, {'6', 36, 6}};

// What xterm sends for F1..F12: "ESC [ 1 ; m P" for F1..F4, "ESC [ n ; m ~" for the others.
constexpr const char* kFunctionKeyForms[12] = {"1;%P",  "1;%Q",  "1;%R",  "1;%S",
                                               "15;%~", "17;%~", "18;%~", "19;%~",
                                               "20;%~", "21;%~", "23;%~", "24;%~"};

struct TPadForm {
    const char* form; // '%' stands for the modifier digit
    const char* name; // terminfo stem
};
constexpr TPadForm kPadForms[] = {
    {"1;%A", "kUP"},  {"1;%B", "kDN"},  {"1;%C", "kRIT"}, {"1;%D", "kLFT"}, {"1;%H", "kHOM"},
    {"1;%F", "kEND"}, {"5;%~", "kPRV"}, {"6;%~", "kNXT"}, {"2;%~", "kIC"},  {"3;%~", "kDC"}};

// Completes a form from the tables above: "15;%~" with '5' becomes ESC [15;5~, which is Ctrl-F5.
std::string Csi(const char* form, char digit) {
    std::string sequence = "\033[";
    for (const char* p = form; *p != '\0'; ++p) {
        sequence += *p == '%' ? digit : *p;
    }
    return sequence;
}

std::vector<TKeySequence> BuildExtraKeySequences() {
    std::vector<TKeySequence> table;
    for (const TModifier& modifier : kModifiers) {
        for (int n = 0; n < 12; ++n) {
            // Asks the translator instead of listing events: n = 4 with the Ctrl offset is
            // KEY_F(29), Ctrl-F5, paired with the form "15;%~".
            auto event = CursesKeyEvent(KEY_F(1 + n + modifier.functionKeyOffset));
            if (event) {
                table.push_back({Csi(kFunctionKeyForms[n], modifier.digit), *event});
            }
        }
        for (const TPadForm& pad : kPadForms) {
            auto event = KeyNameEvent(std::string(pad.name) + std::to_string(modifier.padSuffix));
            if (event) {
                table.push_back({Csi(pad.form, modifier.digit), *event});
            }
        }
    }
    // Unmodified keys, plus Shift-Tab. Several sequences lead to one key because terminals and
    // their modes differ: Up is ESC [A in normal and ESC OA in application cursor mode, and Home
    // has four forms.
    const std::pair<const char*, uint16_t> plain[] = {
        {"\033OP", kbF1},    {"\033OQ", kbF2},       {"\033OR", kbF3},    {"\033OS", kbF4},
        {"\033[15~", kbF5},  {"\033[17~", kbF6},     {"\033[18~", kbF7},  {"\033[19~", kbF8},
        {"\033[20~", kbF9},  {"\033[21~", kbF10},    {"\033[23~", kbF11}, {"\033[24~", kbF12},
        {"\033[11~", kbF1},  {"\033[12~", kbF2},     {"\033[13~", kbF3},  {"\033[14~", kbF4},
        {"\033[[A", kbF1},   {"\033[[B", kbF2},      {"\033[[C", kbF3},   {"\033[[D", kbF4},
        {"\033[[E", kbF5},   {"\033[A", kbUp},       {"\033[B", kbDown},  {"\033[C", kbRight},
        {"\033[D", kbLeft},  {"\033OA", kbUp},       {"\033OB", kbDown},  {"\033OC", kbRight},
        {"\033OD", kbLeft},  {"\033[H", kbHome},     {"\033[F", kbEnd},   {"\033OH", kbHome},
        {"\033OF", kbEnd},   {"\033[1~", kbHome},    {"\033[4~", kbEnd},  {"\033[7~", kbHome},
        {"\033[8~", kbEnd},  {"\033[2~", kbIns},     {"\033[3~", kbDel},  {"\033[5~", kbPgUp},
        {"\033[6~", kbPgDn}, {"\033[Z", kbShiftTab}, {"\033OM", kbEnter},
    };
    for (const auto& [sequence, code] : plain) {
        table.push_back({sequence, KeyEvent(code)});
    }
    return table;
}

} // namespace

const std::vector<TKeySequence>& ExtraKeySequences() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TKeySequence> table = BuildExtraKeySequences();
    return table;
}

namespace {

// The terminfo names of the cursor and editing keys, with their curses key codes.
struct TCapabilityKey {
    const char* name;
    int cursesKey;
};
// Names in capitals without a digit are the Shift forms, so kLFT is Shift-Left. The forms with a
// modifier digit are added from kPadKeys in TerminfoKeySequences.
constexpr TCapabilityKey kCapabilityKeys[] = {
    {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT},     {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME}, {"kend", KEY_END},   {"kpp", KEY_PPAGE},      {"knp", KEY_NPAGE},
    {"kich1", KEY_IC},   {"kdch1", KEY_DC},   {"kbs", KEY_BACKSPACE},  {"kent", KEY_ENTER},
    {"kcbt", KEY_BTAB},  {"ka1", KEY_A1},     {"ka3", KEY_A3},         {"kc1", KEY_C1},
    {"kc3", KEY_C3},     {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT},    {"kll", KEY_LL},
    {"kri", KEY_SR},     {"kind", KEY_SF},    {"kLFT", KEY_SLEFT},     {"kRIT", KEY_SRIGHT},
    {"kHOM", KEY_SHOME}, {"kEND", KEY_SEND},  {"kPRV", KEY_SPREVIOUS}, {"kNXT", KEY_SNEXT},
    {"kIC", KEY_SIC},    {"kDC", KEY_SDC},
};

} // namespace

// Builds the table for the current terminal by asking `capability` for the byte sequence of each
// known key name.
std::vector<TKeySequence>
TerminfoKeySequences(const std::function<const char*(const char* name)>& capability,
                     TFunctionKeyLayout layout) {
    std::vector<TKeySequence> table;
    auto add = [&](const std::string& name, std::optional<TInputEvent> event) {
        const char* sequence = capability(name.c_str());
        // A key is left out when it has no event or the terminal does not define it. An empty
        // sequence must not get in either, as it would match at any point of the input.
        if (event && sequence != nullptr && *sequence != '\0') {
            table.push_back({sequence, *event});
        }
    };
    for (int n = 1; n <= 60; ++n) {
        // The layout decides what the number means: kf11 is F11 in the usual numbering but
        // Shift-F1 on the Linux console.
        add("kf" + std::to_string(n), CursesKeyEvent(KEY_F(n), layout));
    }
    for (const TCapabilityKey& key : kCapabilityKeys) {
        add(key.name, CursesKeyEvent(key.cursesKey, layout));
    }
    for (const TPadKey& key : kPadKeys) {
        // The digits are the ones KeyNameEvent understands; any other would give no event and be
        // dropped by add.
        for (char digit : {'2', '3', '5', '6'}) {
            std::string name = std::string(key.name) + digit;
            add(name, KeyNameEvent(name));
        }
    }
    return table;
}

} // namespace keys
