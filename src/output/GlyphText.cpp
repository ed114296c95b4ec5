/*
 * Turns CP437 text into UTF-8 through a table built once from the host's glyph for each byte.
 * PutPrintedText alternates plain runs, copied unchanged, with single tabs or glyphs, and
 * AddPrintedLine feeds it slices that fit the output buffer.
 */
#include "output/GlyphText.h"

#include "host/Cp437.h"

#include <algorithm>

const std::array<TGlyph, 256> Utf8Glyphs = [] {
    std::array<TGlyph, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        const std::string_view glyph = host::Cp437Utf8(static_cast<uint8_t>(byte));
        std::copy(glyph.begin(), glyph.end(), table[byte].Bytes);
        table[byte].Length = static_cast<uint8_t>(glyph.size());
    }
    return table;
}();

char* PutPrintedText(char* out, std::string_view cp437) {
    // This byte lies outside space to tilde and ends a run anyway, so passing it for both stops
    // adds none.
    constexpr char NoStop = '\x7F';
    for (size_t at = 0;; ++at) {
        out = PutPlainRun(out, cp437, at, NoStop, NoStop);
        if (at == cp437.size()) {
            return out;
        }
        const auto byte = static_cast<uint8_t>(cp437[at]);
        if (byte == '\t') {
            *out++ = '\t';
        } else {
            PutGlyph(out, byte);
        }
    }
}

void AddPrintedLine(TOutputBuffer& out, std::string_view cp437) {
    while (!cp437.empty()) {
        // With MostRoom at 8192, a slice is at most 2730 bytes of text and asks for 8190. Each
        // byte converts on its own, so a cut can fall anywhere.
        const size_t count = std::min(cp437.size(), TOutputBuffer::MostRoom / MostGlyphBytes);
        char* at = out.Room(count * MostGlyphBytes);
        out.Advance(PutPrintedText(at, cp437.substr(0, count)));
        cp437.remove_prefix(count);
    }
    out.Add('\n');
}
