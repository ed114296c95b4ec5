#pragma once

#include "model/TextFunctions.h"
#include "output/GlyphText.h"
#include "output/TOutputBuffer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

// One line of a listing as it is printed or written to a text file, written into the output
// buffer as its parts are given: in the printed form (PutPrintedText), cut as texts are to
// MaxTextLength characters of CP437, ended by LF.
class TPrintedLine {
public:
    explicit TPrintedLine(TOutputBuffer& out) : out(out) {}

    TPrintedLine& operator+=(std::string_view cp437) {
        const size_t count = std::min(cp437.size(), left);
        left -= count;
        char* at = out.Room(count * MostGlyphBytes);
        out.Advance(PutPrintedText(at, cp437.substr(0, count)));
        return *this;
    }
    TPrintedLine& operator+=(char c) { return *this += std::string_view(&c, 1); }
    void AddNumber(uint64_t number) {
        char digits[20];
        *this +=
            std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    void End() { out.Add('\n'); }

private:
    TOutputBuffer& out;
    size_t left = MaxTextLength;
};
