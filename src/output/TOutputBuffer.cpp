#include "output/TOutputBuffer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Beyond the room given: a glyph is copied four bytes at a time, its last byte or two unused.
constexpr size_t Spare = 8;

} // namespace

TOutputBuffer::TOutputBuffer(TByteSink sink)
    : sink(std::move(sink)), memory(new char[PieceSize + MostRoom + Spare]) {}

void TOutputBuffer::AddLong(std::string_view bytes) {
    // The piece being made is filled up and written; the whole pieces that follow go to the sink
    // straight from `bytes`, not copied (a listing made in parts adds each part so); the rest
    // stays. The pieces are cut where they would be cut if each byte came through the buffer.
    const size_t filling = std::min(bytes.size(), PieceSize - used);
    std::memcpy(memory.get() + used, bytes.data(), filling);
    used += filling;
    bytes.remove_prefix(filling);
    if (used < PieceSize) {
        return;
    }
    WritePiece();
    for (; bytes.size() >= PieceSize; bytes.remove_prefix(PieceSize)) {
        Write(bytes.substr(0, PieceSize));
    }
    std::memcpy(memory.get(), bytes.data(), bytes.size());
    used = bytes.size();
}

void TOutputBuffer::AddNumber(uint64_t number) {
    constexpr size_t MostDigits = 20;
    char* at = Room(MostDigits);
    Advance(std::to_chars(at, at + MostDigits, number).ptr);
}

void TOutputBuffer::Write(std::string_view piece) {
    if (!failed && !sink(piece)) {
        failed = true;
    }
}

void TOutputBuffer::WritePiece() {
    const size_t piece = std::min(used, PieceSize);
    Write(std::string_view(memory.get(), piece));
    std::memmove(memory.get(), memory.get() + piece, used - piece);
    used -= piece;
}

bool TOutputBuffer::Finish() {
    while (used > 0) {
        WritePiece();
    }
    return !failed;
}
