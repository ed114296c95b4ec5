#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Where the bytes of a listing go, a piece at a time: standard output, a listing file being
// saved, a printout's job. False when the piece could not be written; the output has then
// failed.
using TByteSink = std::function<bool(std::string_view piece)>;

// The bytes of a listing on their way to a sink, in bounded pieces: they are made in a buffer
// and written to the sink whenever a whole piece of PieceSize bytes is there, so memory never
// grows with the listing. Formatting writes straight into the buffer: Room gives space for the
// most a field can take, Advance keeps what was written. Once the sink has failed, what follows
// is dropped.
class TOutputBuffer {
public:
    static constexpr size_t PieceSize = size_t{64} << 10;
    // The most that Room can give at once.
    static constexpr size_t MostRoom = size_t{8} << 10;

    explicit TOutputBuffer(TByteSink sink);
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    // Space for at least `bytes` bytes (at most MostRoom) at the end of what is held.
    char* Room(size_t bytes) {
        if (used + bytes > PieceSize + MostRoom) {
            WritePiece();
        }
        return memory.get() + used;
    }
    // Keeps what was written into Room up to `end`.
    void Advance(const char* end) {
        used = static_cast<size_t>(end - memory.get());
        if (used >= PieceSize) {
            WritePiece();
        }
    }

    void Add(char c) {
        char* at = Room(1);
        *at = c;
        Advance(at + 1);
    }
    void Add(std::string_view bytes) {
        if (bytes.size() > MostRoom) {
            AddLong(bytes);
            return;
        }
        char* at = Room(bytes.size());
        std::copy_n(bytes.data(), bytes.size(), at); // an empty view may have no data
        Advance(at + bytes.size());
    }
    // A number in decimal.
    void AddNumber(uint64_t number);

    // Writes what is held; true when every piece reached the sink.
    bool Finish();
    bool Failed() const { return failed; }

private:
    // Adds more than Room can give at once.
    void AddLong(std::string_view bytes);
    // Hands a piece to the sink, unless it has failed already.
    void Write(std::string_view piece);
    // Writes the first PieceSize bytes and moves the rest to the front.
    void WritePiece();

    TByteSink sink;
    std::unique_ptr<char[]> memory;
    size_t used = 0;
    bool failed = false;
};

// A sink that appends every piece to `text`, which must outlive it.
inline TByteSink AppendingTo(std::string& text) {
    return [&text](std::string_view piece) {
        text += piece;
        return true;
    };
}

// Writes a listing, or any text, into the output buffer given.
using TOutputFill = std::function<void(TOutputBuffer& out)>;
