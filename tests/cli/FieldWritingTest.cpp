#include "cli/CsvListing.h"
#include "cli/JsonListing.h"
#include "host/CaseText.h"
#include "host/Cp437.h"
#include "output/GlyphText.h"
#include "output/TOutputBuffer.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool Printable(char c) {
    return c >= ' ' && c <= '~';
}

std::string Glyph(char c) {
    return std::string(host::Cp437Utf8(static_cast<uint8_t>(c)));
}

// The fields written a byte at a time, as plainly as the rules say.
std::string ReferenceCsvField(std::string_view cp437) {
    bool quoted = false;
    std::string bytes;
    for (const char c : cp437) {
        quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
        if (c == '"') {
            bytes += "\"\"";
        } else if (Printable(c) || c == '\r' || c == '\n' || c == '\t') {
            bytes += c;
        } else {
            bytes += Glyph(c);
        }
    }
    return quoted ? '"' + bytes + '"' : bytes;
}

std::string ReferenceJsonString(std::string_view cp437) {
    std::string json = "\"";
    for (const char c : cp437) {
        const auto byte = static_cast<uint8_t>(c);
        const std::string_view named = c == '\b'   ? "\\b"
                                       : c == '\f' ? "\\f"
                                       : c == '\n' ? "\\n"
                                       : c == '\r' ? "\\r"
                                       : c == '\t' ? "\\t"
                                                   : "";
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (!named.empty()) {
            json += named;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else if (Printable(c)) {
            json += c;
        } else {
            json += Glyph(c);
        }
    }
    return json + '"';
}

std::string ReferencePrintedLine(std::string_view cp437) {
    std::string line;
    for (const char c : cp437) {
        line += Printable(c) || c == '\t' ? std::string(1, c) : Glyph(c);
    }
    return line + '\n';
}

// Each writer given the text in memory of exactly its size, so that the address sanitizer sees
// a byte read past its end.
template <typename TWrite>
std::string WrittenFromExactMemory(std::string_view text, TWrite write) {
    const std::unique_ptr<char[]> bytes(new char[text.size()]);
    std::copy(text.begin(), text.end(), bytes.get());
    std::string written;
    TOutputBuffer out(AppendingTo(written));
    write(out, std::string_view(bytes.get(), text.size()));
    out.Finish();
    return written;
}

void ExpectAsTheReference(std::string_view text) {
    EXPECT_EQ(WrittenFromExactMemory(text, AddCsvField), ReferenceCsvField(text))
        << QuotedCaseText(text);
    EXPECT_EQ(WrittenFromExactMemory(text, AddJsonString), ReferenceJsonString(text))
        << QuotedCaseText(text);
    EXPECT_EQ(WrittenFromExactMemory(text, AddPrintedLine), ReferencePrintedLine(text))
        << QuotedCaseText(text);
}

// Texts with each kind of byte at the start, in the middle and at the end of plain runs of
// lengths around the blocks, and fields longer than is written at once.
std::vector<std::string> TrickyTexts() {
    using namespace std::literals;
    const std::vector<std::string_view> specials = {
        ","sv,    "\""sv, "\"\""sv, "\r\n"sv, "\n"sv,   "\t"sv,     "\\"sv,
        "\x01"sv, "\0"sv, "\x1F"sv, "\x7F"sv, "\x80"sv, "\x82"sv,   "\xFF"sv,
        "~"sv,    " "sv,  "{"sv,    "`"sv,    "@"sv,    "Caf\x82"sv};
    const std::vector<size_t> runs = {0,  1,  7,  8,  15, 16,   17,   31,   32,
                                      33, 47, 48, 63, 64, 2729, 2730, 2731, 9000};
    std::vector<std::string> texts = {"", "Blue Night", "Night, Day", "The \"Best\""};
    for (const size_t run : runs) {
        const std::string plain(run, 'a');
        texts.push_back(plain);
        for (const std::string_view special : specials) {
            texts.push_back(std::string(special) + plain);
            texts.push_back(plain + std::string(special));
            texts.push_back(plain + std::string(special) + plain + std::string(special) + "z");
        }
    }
    return texts;
}

TEST(FieldWritingTest, TrickyTextsAreWrittenAsByteByByte) {
    for (const std::string& text : TrickyTexts()) {
        ExpectAsTheReference(text);
    }
}

// Titles of plain words with now and then a byte that asks for quotes, an escape or a glyph.
TEST(FieldWritingTest, ManyTitlesAreWrittenAsByteByByte) {
    using namespace std::literals;
    static constexpr std::string_view Bytes = "Road Night \x82\x94\xE1,\"\\\r\n\t\x01\0\x7F\xFF~"sv;
    std::mt19937 random(4180);
    const auto pick = [&random](size_t below) {
        return std::uniform_int_distribution<size_t>(0, below - 1)(random);
    };
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const size_t length = pick(90);
        // Mostly letters and spaces, as titles are.
        const size_t kinds = pick(4) == 0 ? Bytes.size() : 11;
        for (size_t i = 0; i < length; ++i) {
            text += Bytes[pick(kinds)];
        }
        ExpectAsTheReference(text);
    }
}

} // namespace
