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
    for (const char c : cp437) {
        const auto byte = static_cast<uint8_t>(c);
        if ((byte >= ' ' && byte < 0x7F) || byte == '\t') {
            *out++ = c;
        } else {
            PutGlyph(out, byte);
        }
    }
    return out;
}

void AddPrintedLine(TOutputBuffer& out, std::string_view cp437) {
    while (!cp437.empty()) {
        const size_t count = std::min(cp437.size(), TOutputBuffer::MostRoom / MostGlyphBytes);
        char* at = out.Room(count * MostGlyphBytes);
        out.Advance(PutPrintedText(at, cp437.substr(0, count)));
        cp437.remove_prefix(count);
    }
    out.Add('\n');
}
