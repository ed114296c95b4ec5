/*
 * Turns objects into bytes and back through the registry, which maps type numbers to loaders and
 * classes to type numbers. Get and Put recurse when an object's load or Store handles inner
 * objects. They share one status, and the first failure stops both directions.
 */
#include "objects/TStream.h"

#include <algorithm>
#include <cstring>

TStream::TStream(const TStreamRegistry& registry) : registry(registry) {}

TStream::TStream(const TStreamRegistry& registry, std::string bytes) : registry(registry) {
    SetInput(std::move(bytes));
}

TStream::TStream(const TStreamRegistry& registry, TSharedBytes bytes) : registry(registry) {
    SetInput(std::move(bytes));
}

void TStream::SetInput(std::string bytes) {
    SetInput(TSharedBytes(std::move(bytes)));
}

void TStream::SetInput(TSharedBytes bytes) {
    input = std::move(bytes);
    inputBytes = input.data();
    position = 0;
    // A stream that has already failed stays unreadable even with new input.
    end = status == stOk ? input.size() : 0;
}

void TStream::Error(int failure) {
    if (status == stOk && failure != stOk) {
        status = failure;
        // With no bytes left, the inline readers need only their length check and no test of
        // status.
        end = position;
    }
}

void TStream::ReadBytes(void* data, size_t size) {
    if (Available(size)) {
        std::memcpy(data, inputBytes + position, size);
        position += size;
    } else if (size > 0) {
        std::memset(data, 0, size);
    }
}

std::shared_ptr<TObject> TStream::Get() {
    return Get(ReadUInt16());
}

std::shared_ptr<TObject> TStream::Get(uint16_t typeNumber) {
    if (typeNumber == 0 || status != stOk) {
        return nullptr;
    }
    const TStreamRegistry::LoadFunction load = registry.LoaderOf(typeNumber);
    if (load == nullptr) {
        Error(stUnknownType);
        return nullptr;
    }
    // With 32 loads in progress the next one fails, so damaged data cannot exhaust the call stack.
    if (nesting >= MaxNesting) {
        Error(stReadError);
        return nullptr;
    }
    ++nesting;
    std::shared_ptr<TObject> object = load(*this);
    --nesting;
    // An object whose load failed part-way is dropped here, so callers never see one half filled.
    return status == stOk ? object : nullptr;
}

void TStream::WriteString(std::string_view text) {
    const size_t length = std::min<size_t>(text.size(), 255);
    WriteByte(static_cast<uint8_t>(length));
    WriteBytes(text.substr(0, length));
}

void TStream::Put(const TObject* object) {
    if (object == nullptr) {
        WriteUInt16(0);
        return;
    }
    const uint16_t typeNumber = registry.TypeNumberOf(typeid(*object));
    if (typeNumber == 0) {
        Error(stUnregisteredType);
        return;
    }
    WriteUInt16(typeNumber);
    object->Store(*this);
    // Inner objects pass here too, so a large collection goes out between its items, before its
    // own Store returns. A piece can exceed pieceSize, as the size is tested only after a whole
    // object.
    if (buffer.size() >= pieceSize && status == stOk) {
        WritePiece(buffer);
        buffer.clear();
    }
}

void TStream::WritePiece(std::string_view) {}

std::string TStream::TakeBytes() {
    std::string bytes = std::move(buffer);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    buffer.clear();
    return bytes;
}
