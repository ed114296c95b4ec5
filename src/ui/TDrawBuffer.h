#pragma once

#include "term/ScreenBuffer.h"

#include <array>
#include <cstdint>
#include <string_view>

// Two attributes in one value: the normal one in the low byte, the highlighted one (the text
// between `~` marks) in the high byte. TView::GetColor returns these.
using TAttrPair = uint16_t;

inline constexpr int kMaxViewWidth = 512;

// One line of cells that a view composes before writing it with WriteLine/WriteBuf.
// Writes past the end of the buffer are cut off.
class TDrawBuffer {
public:
    TDrawBuffer();

    // count copies of c in attr from indent on. A zero c keeps the characters, a zero attr the
    // attributes.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    // The text from indent on; a zero attr keeps the attributes. Returns the cells written.
    int MoveStr(int indent, std::string_view text, uint8_t attr);
    // The text with `~` toggling between the low (normal) and high (highlighted) attribute;
    // the marks themselves are not shown. Returns the cells written.
    int MoveCStr(int indent, std::string_view text, TAttrPair attrs);
    // Characters of text, each in attr (zero keeps the attribute), count of them at most.
    void MoveBuf(int indent, const uint8_t* chars, uint8_t attr, int count);
    void MoveCells(int indent, const TScreenCell* cells, int count);
    void PutChar(int indent, uint8_t c);
    void PutAttribute(int indent, uint8_t attr);

    const TScreenCell* Data() const { return cells.data(); }
    TScreenCell& operator[](int index) { return cells[static_cast<size_t>(index)]; }
    const TScreenCell& operator[](int index) const { return cells[static_cast<size_t>(index)]; }

private:
    std::array<TScreenCell, kMaxViewWidth> cells;
};

// The number of cells a `~`-marked text shows.
int CStrLen(std::string_view text);
