#pragma once

#include "objects/TObject.h"

#include <cstddef>
#include <cstdint>

class TStream;

// The most items a collection holds.
inline constexpr int MaxCollectionSize = 16380;

// Stream type number of a plain collection.
inline constexpr uint16_t CollectionStreamType = 50;

// What an insertion did.
enum class TInsertResult : uint8_t {
    Inserted,
    Duplicate, // a sorted collection without duplicates already holds an equal item
    Full,      // the collection cannot grow (MaxCollectionSize reached, or Delta 0 and full)
};

// What every collection shares, whatever its items: the capacity `Limit` as the file records
// it, the growth step `Delta`, and the stream form: `Count`, `Limit`, `Delta` as 16-bit signed
// numbers, then `Count` objects. The items themselves live in TCollection<T>.
class TCollectionCore : public TObject {
public:
    virtual int Count() const = 0;
    int Limit() const { return limit; }
    int Delta() const { return delta; }

    // Header, then every item put as an object (absent items as type number 0).
    void Store(TStream& stream) const override;

    // The bytes the header takes in the stream form.
    static constexpr size_t HeaderSize = 6;

protected:
    // limit is clamped to 0..MaxCollectionSize, delta to 0 and above.
    TCollectionCore(int limit, int delta);

    // Writes the header: Count, Limit, Delta.
    void StoreHeader(TStream& stream) const;

    // Reads and checks a header; returns the number of items that follow, 0 on failure. A
    // header with a negative `Count` or `Delta`, `Count` above `Limit`, `Limit` above
    // MaxCollectionSize, or more items than the remaining bytes can hold (each needs at least
    // its 2-byte type number) is damaged: the stream fails with status -3.
    int LoadHeader(TStream& stream);

    // Makes room for one more item beyond `count`: grows Limit by Delta (up to
    // MaxCollectionSize) when the collection is full. False when it cannot grow.
    bool MakeRoom(int count);

    // The item at index for Store (nullptr for an absent one).
    virtual const TObject* ItemObject(int index) const = 0;

private:
    int limit = 0;
    int delta = 0;
};
