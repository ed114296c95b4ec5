/*
 * Finds the marked letter of a control's text and matches key presses against it, comparing in
 * upper case.
 */
#include "ui/HotKey.h"

#include "term/KeyCodes.h"

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

char HotKey(std::string_view text) {
    size_t mark = text.find('~');
    // A mark at the very end or directly followed by another gives no hot key: "Save~" and "~~S"
    // both return 0.
    if (mark == std::string_view::npos || mark + 1 >= text.size() || text[mark + 1] == '~') {
        return 0;
    }
    return UpperAscii(text[mark + 1]);
}

bool HotKeyPressed(const TKeyDownEvent& key, char c, bool letterAlone) {
    if (c == 0) {
        return false;
    }
    if (AltHotChar(key) == c) {
        return true;
    }
    // Only the typed character is upper-cased, so c must already be upper case, as HotKey returns
    // it.
    return letterAlone && key.charCode != 0 && UpperAscii(static_cast<char>(key.charCode)) == c;
}

char AltHotChar(const TKeyDownEvent& key) {
    return keys::AltKeyCharOf(key.keyCode, key.shiftState);
}

bool IsAltLetter(uint16_t keyCode) {
    char c = keys::AltCharOf(keyCode);
    return c >= 'A' && c <= 'Z';
}
