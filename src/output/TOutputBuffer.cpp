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
    while (!bytes.empty()) {
        const size_t count = std::min(bytes.size(), MostRoom);
        char* at = Room(count);
        std::memcpy(at, bytes.data(), count);
        Advance(at + count);
        bytes.remove_prefix(count);
    }
}

void TOutputBuffer::AddNumber(uint64_t number) {
    constexpr size_t MostDigits = 20;
    char* at = Room(MostDigits);
    Advance(std::to_chars(at, at + MostDigits, number).ptr);
}

void TOutputBuffer::WritePiece() {
    const size_t piece = std::min(used, PieceSize);
    if (!failed && !sink(std::string_view(memory.get(), piece))) {
        failed = true;
    }
    std::memmove(memory.get(), memory.get() + piece, used - piece);
    used -= piece;
}

bool TOutputBuffer::Finish() {
    while (used > 0) {
        WritePiece();
    }
    return !failed;
}
