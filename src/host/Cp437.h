#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The character set of every text the program keeps: code page 437. The control range 0x01-0x1F
// and 0x7F stand for the pictures the PC showed for them (☺ ☻ ♥ ... ⌂), so no byte of a text ever
// reaches a terminal as a control character; 0x00 shows as a space.
namespace host {

// The Unicode character shown for a CP437 byte.
char32_t Cp437ToUnicode(uint8_t byte);

// The UTF-8 bytes of the glyph shown for a CP437 byte (precomputed; never empty).
std::string_view Cp437Utf8(uint8_t byte);

// The CP437 byte of a Unicode character: ASCII (controls included) as itself, the pictures of
// the control range, the letters, box drawing, shades and symbols of 0x80-0xFF. nullopt when the
// character has no place in CP437.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

// A CP437 text as UTF-8, each byte as its glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// A UTF-8 text as CP437. Characters that CP437 lacks, and malformed UTF-8 sequences, become
// `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

// Decodes the UTF-8 character at the start of `utf8`: its code point and its length in bytes.
// A malformed or cut-off sequence gives nullopt (its length is then 1, so that the caller can
// step over it).
struct TUtf8Char {
    std::optional<char32_t> CodePoint;
    size_t Length = 1;
};
TUtf8Char DecodeUtf8(std::string_view utf8);

// A UTF-8 text as it may be shown on a terminal (a command-line argument, an environment
// variable echoed in a message): its characters as they are, except the control characters
// (U+0000-U+001F, U+007F and U+0080-U+009F), each shown as the CP437 glyph of its value, and
// malformed bytes, each shown as its CP437 glyph. So nothing in it can act on the terminal.
std::string PrintableUtf8(std::string_view utf8);

// Writes a line of a message to the console (standard error): the UTF-8 text as PrintableUtf8
// shows it, followed by a line end. Every message the program writes to the console goes
// through here, so no text it quotes (an option, a file name, a system's reason) can act on the
// terminal, nor even break the line.
void WriteConsoleMessage(std::ostream& console, std::string_view utf8);

// A CP437 line as it is printed or written to a text file: UTF-8, each byte as its glyph, except
// the tab, which stays a tab so that fields separated by tabs line up at the tab stops.
std::string PrintedLineText(std::string_view cp437);

} // namespace host
