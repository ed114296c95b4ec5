#pragma once

#include "model/ByteBlocks.h"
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

// Copies the bytes of `text` from `at` on, as they are, up to the first that is not printable
// ASCII (space to tilde) or is `stopA` or `stopB` (a byte outside space to tilde adds no stop);
// moves `at` to that byte, or to the end, and gives the end of what was written. Most of a
// title is such a run, copied a block at a time. `out` must have room for MostGlyphBytes a byte
// of the text from `at` on: whole blocks are stored there before their end is known.
inline char* PutPlainRun(char* out, std::string_view text, size_t& at, char stopA, char stopB) {
    const char* bytes = text.data();
    const size_t size = text.size();
#if DUVIZO_BYTE_BLOCKS
    const __m128i a = _mm_set1_epi8(stopA);
    const __m128i b = _mm_set1_epi8(stopB);
    // Bit i: byte i of the block ends the run.
    const auto stops = [&a, &b](__m128i block) {
        const __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(block, a), _mm_cmpeq_epi8(block, b));
        return ~BlockBits(_mm_andnot_si128(stop, PrintableBytes(block))) & 0xFFFF;
    };
    for (; size - at >= BlockBytes; at += BlockBytes, out += BlockBytes) {
        const __m128i block = LoadBlock(bytes + at);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (const uint32_t found = stops(block); found != 0) {
            const unsigned plain = LowestBit(found);
            at += plain;
            return out + plain;
        }
    }
    const size_t rest = size - at;
    if (rest == 0) {
        return out;
    }
    // The rest, fewer than a block: the text's last block, or the whole text if shorter.
    const uint32_t found = size >= BlockBytes
                               ? stops(LoadBlock(bytes + size - BlockBytes)) >> (BlockBytes - rest)
                               : stops(LoadFewBytes(bytes + at, rest));
    const unsigned plain = LowestBit(found | (uint32_t{1} << rest));
    CopyFewBytes(out, bytes + at, plain);
    at += plain;
    return out + plain;
#else
    for (; at < size; ++at) {
        const char c = bytes[at];
        if (c < ' ' || c > '~' || c == stopA || c == stopB) {
            break;
        }
        *out++ = c;
    }
    return out;
#endif
}

// Writes a CP437 text at `out` as a line is printed or written to a text file (PrintedLineText):
// each byte as its glyph, except the tab, which stays a tab. Takes at most MostGlyphBytes a
// byte; gives the end.
char* PutPrintedText(char* out, std::string_view cp437);

// A line of the printed form: the text as PutPrintedText writes it, then LF.
void AddPrintedLine(TOutputBuffer& out, std::string_view cp437);
