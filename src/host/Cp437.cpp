/*
 * Converts text between code page 437 and UTF-8 with tables computed at compile time. The glyph
 * arrays are the one source: GlyphOf reads them to build the byte-to-UTF-8 table, and the reverse
 * table is made from the same arrays, so a byte survives the trip out and back, except 0x00, which
 * returns as the space 0x20. UTF-8 input is walked with DecodeUtf8, whose length is at least 1
 * even for bad bytes, so the loops over it always advance.
 */
#include "host/Cp437.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>

namespace host {
namespace {

// The glyphs of the control range 0x00-0x1F (0x00 as a space).
constexpr char32_t kControlPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t kHouse = 0x2302; // 0x7F

// The glyphs of 0x80-0xFF.
constexpr char32_t kUpperHalf[128] = {
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// The argument must be below 256, since it indexes the arrays unchecked. Printable ASCII needs no
// table because both sets agree there.
constexpr char32_t GlyphOf(unsigned byte) {
    if (byte < 0x20) {
        return kControlPictures[byte];
    }
    if (byte == 0x7F) {
        return kHouse;
    }
    if (byte < 0x80) {
        return byte;
    }
    return kUpperHalf[byte - 0x80];
}

// Bytes has no guaranteed terminator to rely on, so readers must go by Length.
struct TEncodedGlyph {
    char Bytes[4] = {};
    uint8_t Length = 0;
};

// Splits the code point into groups of six bits from the low end, the lead byte taking what is
// left. U+00E9 becomes C3 A9, and U+263A becomes E2 98 BA.
constexpr TEncodedGlyph EncodeUtf8(char32_t c) {
    TEncodedGlyph g;
    if (c < 0x80) {
        g.Bytes[0] = static_cast<char>(c);
        g.Length = 1;
    } else if (c < 0x800) {
        g.Bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        g.Bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        g.Length = 2;
    } else {
        // Every glyph of the table lies in the Basic Multilingual Plane.
        g.Bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        g.Bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        g.Bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        g.Length = 3;
    }
    return g;
}

constexpr std::array<TEncodedGlyph, 256> kUtf8Glyphs = [] {
    std::array<TEncodedGlyph, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = EncodeUtf8(GlyphOf(b));
    }
    return table;
}();

// Unicode -> CP437 for everything outside ASCII, sorted by code point.
using TReverseEntry = std::pair<char32_t, uint8_t>;

// The size must match what the loops add: 31 control pictures, 1 for 0x7F and 128 for the upper
// half make 160. Byte 0x00 is left out because its glyph is the space, which belongs to 0x20.
constexpr std::array<TReverseEntry, 160> kReverse = [] {
    std::array<TReverseEntry, 160> table{};
    size_t n = 0;
    for (unsigned b = 1; b < 0x20; ++b) {
        table[n++] = {kControlPictures[b], static_cast<uint8_t>(b)};
    }
    table[n++] = {kHouse, 0x7F};
    for (unsigned b = 0x80; b < 0x100; ++b) {
        table[n++] = {kUpperHalf[b - 0x80], static_cast<uint8_t>(b)};
    }
    // The binary search in UnicodeToCp437 depends on this order.
    std::sort(table.begin(), table.end());
    return table;
}();

} // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
    return GlyphOf(byte);
}

// The view points into the static table, so it stays valid for the whole run.
std::string_view Cp437Utf8(uint8_t byte) {
    const TEncodedGlyph& g = kUtf8Glyphs[byte];
    return {g.Bytes, g.Length};
}

std::optional<uint8_t> UnicodeToCp437(char32_t character) {
    if (character < 0x80) {
        return static_cast<uint8_t>(character);
    }
    // Pairs compare by code point first, and 0 is the lowest byte, so the search lands on the
    // character's own entry if there is one: U+00E9 finds 0x82.
    auto it = std::lower_bound(kReverse.begin(), kReverse.end(), TReverseEntry{character, 0});
    if (it != kReverse.end() && it->first == character) {
        return it->second;
    }
    return std::nullopt;
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        out += Cp437Utf8(static_cast<uint8_t>(c));
    }
    return out;
}

TUtf8Char DecodeUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    auto lead = static_cast<unsigned char>(utf8[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t value = 0;
    // The lowest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to 0,
    // below 0x80, and is refused.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    // Keeps the loop below from reading past the end of a cut-off sequence.
    if (utf8.size() < length) {
        return {};
    }
    for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Surrogates are halves of UTF-16 pairs and are not valid in UTF-8.
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > 0x10FFFF || surrogate) {
        return {};
    }
    return {value, length};
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        TUtf8Char c = DecodeUtf8(utf8);
        std::optional<uint8_t> byte;
        if (c.CodePoint) {
            byte = UnicodeToCp437(*c.CodePoint);
        }
        // A malformed sequence is stepped over bytewise, so the cut-off E2 98 gives two
        // replacements.
        out += byte ? static_cast<char>(*byte) : replacement;
        utf8.remove_prefix(c.Length);
    }
    return out;
}

std::string PrintableUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const TUtf8Char c = DecodeUtf8(utf8);
        const bool control = c.CodePoint && (*c.CodePoint < 0x20 || *c.CodePoint == 0x7F ||
                                             (*c.CodePoint >= 0x80 && *c.CodePoint <= 0x9F));
        if (!c.CodePoint || control) {
            // A control character uses its code point as the byte, not its encoded bytes: U+001B
            // shows as the left arrow U+2190. A malformed byte stands for itself.
            const auto byte = c.CodePoint ? *c.CodePoint : static_cast<unsigned char>(utf8[0]);
            out += Cp437Utf8(static_cast<uint8_t>(byte));
        } else {
            out.append(utf8.substr(0, c.Length));
        }
        utf8.remove_prefix(c.Length);
    }
    return out;
}

void WriteConsoleMessage(std::ostream& console, std::string_view utf8) {
    // The line end is added after the conversion, which would otherwise turn it into a glyph.
    console << PrintableUtf8(utf8) + '\n' << std::flush;
}

std::string PrintedLineText(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size());
    for (const char byte : cp437) {
        // The table would turn a tab into the circle U+25CB.
        if (byte == '\t') {
            utf8 += byte;
        } else {
            utf8 += Cp437Utf8(static_cast<uint8_t>(byte));
        }
    }
    return utf8;
}

} // namespace host
