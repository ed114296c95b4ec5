#pragma once

#include "output/TOutputBuffer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

// CP437 texts written as UTF-8 straight into an output buffer, a byte at a time.

// The most UTF-8 bytes the glyph of one CP437 byte takes.
inline constexpr size_t MostGlyphBytes = 3;

// The UTF-8 bytes of each CP437 byte's glyph (host::Cp437Utf8), kept four to an entry so that
// one copy of four bytes writes any of them.
struct TGlyph {
    char Bytes[4];
    uint8_t Length;
};
extern const std::array<TGlyph, 256> Utf8Glyphs;

// Writes the glyph of `byte` at `out` and moves `out` past it.
inline void PutGlyph(char*& out, uint8_t byte) {
    const TGlyph& glyph = Utf8Glyphs[byte];
    std::memcpy(out, glyph.Bytes, sizeof glyph.Bytes);
    out += glyph.Length;
}

// Writes a CP437 text at `out` as a line is printed or written to a text file (PrintedLineText):
// each byte as its glyph, except the tab, which stays a tab. Takes at most MostGlyphBytes a
// byte; gives the end.
char* PutPrintedText(char* out, std::string_view cp437);

// A line of the printed form: the text as PutPrintedText writes it, then LF.
void AddPrintedLine(TOutputBuffer& out, std::string_view cp437);
