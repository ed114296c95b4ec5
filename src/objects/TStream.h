#pragma once

#include "objects/TObject.h"
#include "objects/TSharedBytes.h"
#include "objects/TStreamRegistry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

// Stream status values. The first failure sticks: afterwards reads deliver zero bytes (and
// absent objects, empty strings) and writes are dropped.
inline constexpr int stOk = 0;
inline constexpr int stAccessError = -1;      // the file could not be read
inline constexpr int stOpenError = -2;        // the file cannot be opened or created
inline constexpr int stReadError = -3;        // read past the end, or damaged data
inline constexpr int stWriteError = -4;       // the file could not be written
inline constexpr int stUnknownType = -5;      // get of a type number with no registration
inline constexpr int stUnregisteredType = -6; // put of an object whose class has no registration

// The object stream: objects, strings and little-endian integers in the byte form the
// catalogue files use, decoded from and encoded into a memory buffer.
//
// A reading stream holds the whole input, shared with the objects that keep texts read from it
// in place; a writing stream collects its output, which the caller (or TBufStream) then saves
// in one go. Nothing here calls a virtual function per byte.
class TStream {
public:
    // Objects nested deeper than this (counting every Get in progress) make the data damaged.
    static constexpr int MaxNesting = 32;

    // A stream that writes into an empty buffer.
    explicit TStream(const TStreamRegistry& registry);
    // A stream that reads `bytes`.
    TStream(const TStreamRegistry& registry, std::string bytes);
    // A stream that reads bytes held by someone else, sharing them.
    TStream(const TStreamRegistry& registry, TSharedBytes bytes);
    // The stream keeps a reference to its registry, which must outlive it.
    explicit TStream(const TStreamRegistry&& registry) = delete;
    TStream(const TStreamRegistry&& registry, std::string bytes) = delete;

    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    const TStreamRegistry& Registry() const { return registry; }

    int Status() const { return status; }
    // Records a failure (a non-zero status); only the first one is kept.
    void Error(int failure);

    // --- Reading -----------------------------------------------------------------------------

    // Bytes left to read (0 once the stream has failed).
    size_t Remaining() const { return end - position; }
    // Where the next byte is read from, counted from the start of the input.
    size_t Position() const { return position; }
    // The bytes being read, shared: objects read from them may keep texts in place instead of
    // copying them (SharedInput().data() + Position() is the next byte).
    const TSharedBytes& SharedInput() const { return input; }

    uint8_t ReadByte() {
        if (!Available(1)) {
            return 0;
        }
        return static_cast<uint8_t>(inputBytes[position++]);
    }
    // Any non-zero byte is true.
    bool ReadBool() { return ReadByte() != 0; }
    uint16_t ReadUInt16() {
        if (!Available(2)) {
            return 0;
        }
        const auto low = static_cast<uint8_t>(inputBytes[position]);
        const auto high = static_cast<uint8_t>(inputBytes[position + 1]);
        position += 2;
        return static_cast<uint16_t>(low | (high << 8));
    }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    // Fills `data` with `size` bytes (zeros when they are not there).
    void ReadBytes(void* data, size_t size);
    // Passes over `count` bytes.
    void Skip(size_t count) {
        if (Available(count)) {
            position += count;
        }
    }

    // A string: length byte, then that many bytes.
    std::string ReadString() { return std::string(ReadStringView()); }
    // The same without a copy: the view points into the stream's input and is valid as long
    // as the stream lives (or SharedInput() is held).
    std::string_view ReadStringView() {
        const size_t length = ReadByte();
        if (!Available(length)) {
            return {};
        }
        std::string_view text(inputBytes + position, length);
        position += length;
        return text;
    }

    // Reads one object: its type number, then its registered load routine. Type number 0 gives
    // nullptr; so does any failure (status -5 for a number with no registration).
    std::shared_ptr<TObject> Get();
    // The same for an object whose type number has been read already.
    std::shared_ptr<TObject> Get(uint16_t typeNumber);

    // How many objects are being read, one inside the other. A load routine that reads the
    // objects inside it in place, without Get, counts them as this deep plus one, and fails
    // the stream (status -3) beyond MaxNesting.
    int Nesting() const { return nesting; }

    // Get of an object that must be a T (or absent). An object of another class makes the data
    // damaged (status -3) and gives nullptr.
    template <class T>
    std::shared_ptr<T> GetAs() {
        return As<T>(Get());
    }
    // The same for an object whose type number has been read already.
    template <class T>
    std::shared_ptr<T> GetAs(uint16_t typeNumber) {
        return As<T>(Get(typeNumber));
    }

    // --- Writing -----------------------------------------------------------------------------

    // Makes room for `count` more bytes at once, so that writing a large object does not grow
    // the output again and again (room for a piece at most, when written in pieces).
    void Reserve(size_t count) { buffer.reserve(buffer.size() + std::min(count, pieceSize)); }

    void WriteByte(uint8_t value) {
        if (status == stOk) {
            buffer.push_back(static_cast<char>(value));
        }
    }
    // Written as 0 or 1.
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteUInt16(uint16_t value) {
        if (status == stOk) {
            const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
            buffer.append(bytes, 2);
        }
    }
    void WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }
    void WriteBytes(std::string_view bytes) {
        if (status == stOk) {
            buffer.append(bytes);
        }
    }
    // Length byte, then the bytes; a text longer than 255 bytes is cut to its first 255.
    void WriteString(std::string_view text);

    // Writes an object: the type number of its class, then its Store. nullptr is written as type
    // number 0. An object whose class has no registration fails the stream (status -6).
    void Put(const TObject* object);
    void Put(const TObject& object) { Put(&object); }

    // What has been written so far (and not handed over as a piece).
    const std::string& Bytes() const { return buffer; }
    // Hands the written bytes over, leaving the stream's buffer empty.
    std::string TakeBytes();

    // --- State of the code that loads objects ------------------------------------------------

    // Lets the load routines of a higher layer share state for one reading (for instance a
    // flag saying that the record being read is a compilation) without any global. The
    // context is not owned; Context<C>() gives it back only when asked for the same type C.
    template <class C>
    void SetContext(C* value) {
        context = value;
        contextType = &typeid(C);
    }
    template <class C>
    C* Context() const {
        return context != nullptr && *contextType == typeid(C) ? static_cast<C*>(context) : nullptr;
    }

protected:
    // From now on, whenever an object written leaves at least `size` bytes written, hands them
    // to WritePiece and starts again with the same memory: a large output need not be held
    // whole.
    void WriteInPieces(size_t size) { pieceSize = size; }
    virtual void WritePiece(std::string_view piece);

    // Replaces the stream's input with `bytes`, to be read from the start.
    void SetInput(std::string bytes);
    void SetInput(TSharedBytes bytes);

private:
    // The object as a T; an object of another class makes the data damaged.
    template <class T>
    std::shared_ptr<T> As(std::shared_ptr<TObject> object) {
        if (!object) {
            return nullptr;
        }
        const TObject& loaded = *object;
        if (typeid(loaded) == typeid(T)) {
            return std::static_pointer_cast<T>(std::move(object));
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(std::move(object));
        if (!typed) {
            Error(stReadError);
        }
        return typed;
    }

    // True when `count` more bytes can be read; otherwise fails the stream (status -3).
    bool Available(size_t count) {
        if (end - position >= count) {
            return true;
        }
        Error(stReadError);
        return false;
    }

    const TStreamRegistry& registry;
    TSharedBytes input;
    const char* inputBytes = nullptr; // the first byte of input
    std::string buffer;               // what is written
    size_t pieceSize = SIZE_MAX;
    size_t position = 0;
    size_t end = 0; // end of the readable bytes; pulled back to `position` on failure
    int status = stOk;
    int nesting = 0;
    void* context = nullptr;
    const std::type_info* contextType = nullptr;
};
