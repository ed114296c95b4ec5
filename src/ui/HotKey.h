#pragma once

#include "ui/TEvent.h"

#include <string_view>

// Hot letters of control texts: the character after the first '~' ("~O~K" has 'O').

// The hot character of a text, upper-cased (a to z only), or 0 when it has none.
char HotKey(std::string_view text);

// The character a key press chooses with Alt: the letter (upper case), digit or punctuation
// character, or 0 when the key is no Alt key of a character.
char AltHotChar(const TKeyDownEvent& key);

// Whether a key press chooses the hot character c: Alt+c always (c a letter, digit or
// punctuation character), c alone (either case) when letterAlone is set. A zero c never
// matches.
bool HotKeyPressed(const TKeyDownEvent& key, char c, bool letterAlone);

// Whether a key code is Alt with a letter A to Z. In a dialog running modally these keys go to
// the dialog's captions and controls before the status line (TStatusLine, TDialog).
bool IsAltLetter(uint16_t keyCode);
