/*
 * Converts between characters and BIOS key codes for a US keyboard, using small tables of scan
 * codes. ScanCodeOf is the basic lookup; AltCodeOf builds on it for punctuation, and AltKeyCharOf
 * inverts AltCodeOf by trying each printable character. The character strings and scan tables are
 * matched by position, so they must be edited together.
 */
#include "term/KeyCodes.h"

#include <cctype>
#include <cstring>

namespace keys {
namespace {

// Scan codes of the letter keys A..Z, in alphabetical order.
constexpr uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the digit keys 1..9, 0.
constexpr uint8_t kDigitScans[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};

constexpr const char* kPunctuation = "-=[];'`\\,./ ";
constexpr uint8_t kPunctuationScans[] = {0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28,
                                         0x29, 0x2B, 0x33, 0x34, 0x35, 0x39};
// Same order as kPunctuation, so both share kPunctuationScans: '>' and '.' are each at index 9 and
// give 0x34. The space has no shifted partner and comes last there.
constexpr const char* kShiftedPunctuation = "_+{}:\"~|<>?";
constexpr const char* kShiftedDigits = "!@#$%^&*()";

} // namespace

uint16_t AltCodeOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Keeps the letter index within the table, as a locale may count bytes from 0x80 up as
    // letters.
    if (u >= 0x80) {
        return 0;
    }
    if (std::isalpha(u)) {
        return static_cast<uint16_t>(kLetterScans[std::toupper(u) - 'A'] << 8);
    }
    static constexpr const char* kDigits = "1234567890";
    // strchr also finds the terminator, hence the test for '\0'. Alt codes of the digit row rise
    // by 0x100 per key: '3' is at index 2, giving 0x7800 + 0x200 = kbAlt3, and '0' at index 9
    // gives kbAlt0.
    if (const char* p = std::strchr(kDigits, c); p != nullptr && c != '\0') {
        return static_cast<uint16_t>(kbAlt1 + ((p - kDigits) << 8));
    }
    if (const char* p = std::strchr(kShiftedDigits, c); p != nullptr && c != '\0') {
        return static_cast<uint16_t>(kbAlt1 + ((p - kShiftedDigits) << 8));
    }
    if (c == '-' || c == '_') {
        return kbAltMinus;
    }
    if (c == '=' || c == '+') {
        return kbAltEqual;
    }
    // The other punctuation keys: their scan code alone, for either character of the key.
    if (c != ' ') {
        if (uint8_t scan = ScanCodeOf(c)) {
            return static_cast<uint16_t>(scan << 8);
        }
    }
    return 0;
}

bool IsShiftedCharacter(char c) {
    return c != '\0' && (std::strchr(kShiftedDigits, c) != nullptr ||
                         std::strchr(kShiftedPunctuation, c) != nullptr);
}

char AltKeyCharOf(uint16_t keyCode, uint16_t shiftState) {
    if ((keyCode & 0xFF) != 0) {
        return 0;
    }
    const bool shifted = (shiftState & kbShift) != 0;
    // Tries every printable character but the space. For 0x3400 both '.' and '>' match, and the
    // shift state decides between them.
    for (char c = '!'; c <= '~'; ++c) {
        if (AltCodeOf(c) != keyCode) {
            continue;
        }
        // A letter is the same key with Shift or without; punctuation tells them apart.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (IsShiftedCharacter(c) == shifted) {
            return c;
        }
    }
    return 0;
}

char AltCharOf(uint16_t keyCode) {
    if ((keyCode & 0xFF) != 0) {
        return 0;
    }
    for (int i = 0; i < 26; ++i) {
        if (keyCode == (kLetterScans[i] << 8)) {
            return static_cast<char>('A' + i);
        }
    }
    // The codes run from 1 to 9 and then 0, so 0 needs its own test: kbAlt9 - kbAlt1 is 0x800,
    // which gives '1' + 8.
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9) {
        return static_cast<char>('1' + ((keyCode - kbAlt1) >> 8));
    }
    if (keyCode == kbAlt0) {
        return '0';
    }
    return 0;
}

uint8_t ScanCodeOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // The zero test matters for the searches below: strchr would find the terminator and index
    // past the end of a scan table.
    if (u >= 0x80 || u == 0) {
        return 0;
    }
    if (std::isalpha(u)) {
        return kLetterScans[std::toupper(u) - 'A'];
    }
    if (c >= '1' && c <= '9') {
        return kDigitScans[c - '1'];
    }
    if (c == '0') {
        return kDigitScans[9];
    }
    if (const char* p = std::strchr(kShiftedDigits, c)) {
        return kDigitScans[p - kShiftedDigits];
    }
    if (const char* p = std::strchr(kPunctuation, c)) {
        return kPunctuationScans[p - kPunctuation];
    }
    if (const char* p = std::strchr(kShiftedPunctuation, c)) {
        return kPunctuationScans[p - kShiftedPunctuation];
    }
    return 0;
}

} // namespace keys
