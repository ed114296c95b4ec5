#pragma once

#include "term/InputEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turning what a keyboard or a terminal delivers into key events with BIOS codes. Pure functions,
// shared by the back ends and testable without a terminal.
namespace keys {

// A key event for a BIOS code; the character is the code's low byte.
TInputEvent KeyEvent(uint16_t keyCode, uint16_t shiftState = 0);

// A typed CP437 byte: the ASCII control bytes as their keys (Enter, Tab, Esc, Backspace from
// both 0x08 and 0x7F, Ctrl+letter), every other byte as a character with the scan code of its
// key on a US keyboard (0 where it has none).
TInputEvent CharEvent(uint8_t cp437);

// The keys of a character typed or pasted at a terminal, in order: an ASCII control as its key;
// a character CP437 has as itself; one it lacks as its nearest CP437 form, which may be several
// characters ("€" gives "EUR", "…" gives "...", see host::TransliterateToCp437), each a key of
// its own. What has no form, and a picture of the control range (typed, it would be taken for
// a control key), is typed as "?", so that nothing typed vanishes without a sign.
std::vector<TInputEvent> TypedCharEvents(char32_t character);

// Alt + the key that followed an Esc prefix: Alt with any printable ASCII character (letters,
// digits, punctuation; a shifted character with Shift in the shift state, see AltCodeOf),
// Alt-space, Alt-Backspace. nullopt for the other characters (the Esc then counts as a key of
// its own).
std::optional<TInputEvent> AltEvent(char32_t character);

// How a terminal numbers its shifted function keys.
enum class TFunctionKeyLayout : uint8_t {
    Xterm,        // 12 per modifier: F13.. Shift, F25.. Ctrl, F37.. Ctrl+Shift, F49.. Alt
    LinuxConsole, // Shift-F1..F10 arrive as F11..F20
};

// The key event of a curses key code (KEY_F(n), arrows, KEY_BTAB, ...), or nullopt.
std::optional<TInputEvent> CursesKeyEvent(int cursesKey,
                                          TFunctionKeyLayout layout = TFunctionKeyLayout::Xterm);

// The key event of an extended key known to terminfo by its name ("kLFT5", "kRIT5", "kDC5",
// ...), as keyname() reports the keys that curses numbers at run time, or nullopt. The digit is
// the xterm modifier: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift.
std::optional<TInputEvent> KeyNameEvent(std::string_view name);

// An escape sequence a terminal may send for a key, with the key's event.
struct TKeySequence {
    std::string Sequence;
    TInputEvent Event;
};

// The sequences xterm-like terminals send for F1..F12, the cursor and editing keys, plain and
// with Shift, Ctrl, Ctrl+Shift and Alt, in both cursor modes, and some emulators' and the Linux
// console's forms of F1..F5, Home and End. A terminal's own description comes on top of these
// (TerminfoKeySequences), so that a key its entry lacks still arrives.
const std::vector<TKeySequence>& ExtraKeySequences();

// The key sequences a terminal description names, with their events: the function keys
// kf1..kf60 (numbered as `layout` says), the cursor and editing keys and their shifted and
// modified forms. `capability` gives a string capability by its terminfo name, or nullptr when
// the description lacks it.
std::vector<TKeySequence>
TerminfoKeySequences(const std::function<const char*(const char* name)>& capability,
                     TFunctionKeyLayout layout);

// The shift state that goes with a BIOS code (Alt, Ctrl or Shift forms of keys).
uint16_t ShiftStateOf(uint16_t keyCode);

} // namespace keys
