/*
 * Pins down the conversions between CP437 bytes, Unicode and UTF-8 in both directions. A table
 * samples single glyphs, then loops over the byte values check that none shows as a control
 * character and that the mapping can be reversed except at byte 0. The remaining tests cover
 * characters without a CP437 byte, malformed UTF-8 and text prepared for printing.
 */
#include "host/Cp437.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using host::Cp437ToUnicode;
using host::Cp437ToUtf8;
using host::Cp437Utf8;
using host::PrintableUtf8;
using host::UnicodeToCp437;
using host::Utf8ToCp437;

struct TGlyphCase {
    uint8_t byte;
    const char* utf8;
};

TEST(Cp437Test, ShowsEachByteAsItsGlyph) {
    const TGlyphCase cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x07, "•"}, {0x0D, "♪"},      {0x10, "►"}, {0x11, "◄"},
        {0x17, "↨"}, {0x1B, "←"}, {0x1F, "▼"}, {0x20, " "},      {'A', "A"},  {'~', "~"},
        {0x7F, "⌂"}, {0x80, "Ç"}, {0x8D, "ì"}, {0x95, "ò"},      {0x97, "ù"}, {0x9E, "₧"},
        {0xA9, "⌐"}, {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"},      {0xC9, "╔"}, {0xCD, "═"},
        {0xDA, "┌"}, {0xDB, "█"}, {0xDF, "▀"}, {0xE1, "ß"},      {0xE6, "µ"}, {0xF0, "≡"},
        {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    for (const TGlyphCase& c : cases) {
        EXPECT_EQ(Cp437Utf8(c.byte), c.utf8) << "byte " << int(c.byte);
    }
}

TEST(Cp437Test, NoByteShowsAsATerminalControlCharacter) {
    // The counter is an int because a uint8_t wraps from 255 to 0 and would never reach 256.
    for (int b = 0; b < 256; ++b) {
        char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0)) << "byte " << b;
    }
}

TEST(Cp437Test, EveryByteButZeroMapsBackToItself) {
    std::set<char32_t> seen;
    // Starts at 1 because byte 0 shows as a space, like 0x20, and a space can map back to only one
    // of them.
    for (int b = 1; b < 256; ++b) {
        char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(seen.insert(u).second) << "glyph of byte " << b << " appears twice";
        EXPECT_EQ(UnicodeToCp437(u), b) << "byte " << b;
        host::TUtf8Char decoded = host::DecodeUtf8(Cp437Utf8(static_cast<uint8_t>(b)));
        EXPECT_EQ(decoded.CodePoint, u);
        EXPECT_EQ(decoded.Length, Cp437Utf8(static_cast<uint8_t>(b)).size());
    }
}

// Two code points can lead to one byte: U+000D gives 0x0D, and so does the note that byte 0x0D is
// shown as.
TEST(Cp437Test, AsciiControlsMapToThemselves) {
    EXPECT_EQ(UnicodeToCp437(U'\x03'), 0x03);
    EXPECT_EQ(UnicodeToCp437(U'\r'), 0x0D);
    EXPECT_EQ(UnicodeToCp437(U'\0'), 0x00);
}

TEST(Cp437Test, RefusesCharactersOutsideTheCodePage) {
    for (char32_t u : {U'€', U'ł', U'\u0080', U'\u00C0', U'\U0001F600', U'\uFFFD'}) {
        EXPECT_EQ(UnicodeToCp437(u), std::nullopt) << "U+" << std::hex << uint32_t(u);
    }
}

TEST(Cp437Test, ConvertsWholeTexts) {
    EXPECT_EQ(Utf8ToCp437("Attenzione! ì"), "Attenzione! \x8D");
    // The euro sign is three bytes of UTF-8 but one character, so it gives a single question mark.
    EXPECT_EQ(Utf8ToCp437("╔═╗ €"), "\xC9\xCD\xBB ?");
    EXPECT_EQ(Utf8ToCp437("a€b", '_'), "a_b");
    EXPECT_EQ(Cp437ToUtf8("\x01\x8D\xB0x"), "☺ì░x");
    // The length is passed because a plain C string would end at the leading zero byte.
    EXPECT_EQ(Cp437ToUtf8(std::string("\0A", 2)), " A");
}

TEST(Cp437Test, MalformedUtf8BecomesTheReplacement) {
    // Each rejected byte gives one question mark and decoding goes on with the next byte, which is
    // why the parenthesis after a lone 0xC3 survives.
    EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?");         // cut off
    EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "??");      // overlong '/'
    EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_EQ(Utf8ToCp437("\x80x"), "?x");         // stray continuation byte
    EXPECT_EQ(Utf8ToCp437("\xC3\x28"), "?(");      // lead without continuation
}

TEST(Cp437Test, PrintableTextShowsControlsAndBrokenBytesAsGlyphs) {
    EXPECT_EQ(PrintableUtf8("città ║ €"), "città ║ €") << "characters stay as they are";
    // A title-setting sequence, DEL, an 8-bit CSI (U+009B) and a lone invalid byte.
    EXPECT_EQ(PrintableUtf8("\x1B]0;x\x07\x7F\xC2\x9B[2J\x85"), "←]0;x•⌂¢[2Jà");
    for (char c = 1; c < 0x20; ++c) {
        EXPECT_EQ(PrintableUtf8(std::string(1, c)), Cp437Utf8(static_cast<uint8_t>(c)));
    }
}

} // namespace
