#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One character cell of the text screen: a CP437 character byte and a DOS text attribute
// (foreground in bits 0-3, background in bits 4-6, bit 7 bright background or blink).
struct TScreenCell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;

    friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

// The whole screen as the framework composed it; the back ends show it.
class TScreenBuffer {
public:
    TScreenBuffer() = default;
    TScreenBuffer(int width, int height) { Resize(width, height); }

    int Width() const { return width; }
    int Height() const { return height; }

    // Changes the size; every cell becomes a blank in light gray on black.
    void Resize(int newWidth, int newHeight) {
        width = newWidth < 0 ? 0 : newWidth;
        height = newHeight < 0 ? 0 : newHeight;
        cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), TScreenCell{});
    }

    TScreenCell& At(int x, int y) { return cells[Index(x, y)]; }
    const TScreenCell& At(int x, int y) const { return cells[Index(x, y)]; }

    // The cells of row y, Width() of them.
    TScreenCell* Row(int y) { return cells.data() + Index(0, y); }
    const TScreenCell* Row(int y) const { return cells.data() + Index(0, y); }

    friend bool operator==(const TScreenBuffer&, const TScreenBuffer&) = default;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }

    int width = 0;
    int height = 0;
    std::vector<TScreenCell> cells;
};
