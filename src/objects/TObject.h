#pragma once

class TStream;

// Base of every object that can be written to and read from an object stream. A persistent
// class also has a load constructor `T(TStream&)` and is registered with a TStreamRegistry
// under its type number.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    // Writes the object's own fields (not its type number, which TStream::Put writes first).
    virtual void Store(TStream& stream) const;
};
