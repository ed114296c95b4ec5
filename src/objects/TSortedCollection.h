#pragma once

#include "objects/TCollection.h"

#include <memory>
#include <utility>

// A collection kept in the order of Compare applied to the items' keys (KeyOf). K is what
// KeyOf gives: cheap to pass by value, such as std::string_view or a reference.
//
// Stream form: as a plain collection, then one byte, duplicates allowed (0 = no). Loading
// keeps the stored order (nothing is sorted again); an absent item makes the data damaged.
template <class T, class K>
class TSortedCollection : public TCollection<T> {
public:
    using typename TCollection<T>::ItemPointer;

    TSortedCollection(int limit, int delta, bool duplicates = false)
        : TCollection<T>(limit, delta), duplicates(duplicates) {}

    explicit TSortedCollection(TStream& stream) : TCollection<T>(stream) {
        for (const ItemPointer& item : *this) {
            if (!item) {
                stream.Error(stReadError);
            }
        }
        duplicates = stream.ReadBool();
    }

    bool Duplicates() const { return duplicates; }
    void SetDuplicates(bool allowed) { duplicates = allowed; }

    // The key by which an item is ordered.
    virtual K KeyOf(const T& item) const = 0;
    // Negative, 0 or positive as a orders before, equal to or after b.
    virtual int Compare(K a, K b) const = 0;

    // Binary search for the first position whose item compares greater than or equal to key;
    // true when the item there compares equal.
    bool Search(K key, int& index) const {
        int low = 0;
        int high = this->Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Compare(KeyOf(*this->At(middle)), key) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        index = low;
        return low < this->Count() && Compare(KeyOf(*this->At(low)), key) == 0;
    }

    // Inserts in order: before every equal item when duplicates are allowed; not at all (the
    // list unchanged) when they are not and an equal item is there. The item must not be null.
    TInsertResult Insert(ItemPointer item) override {
        int index = 0;
        if (Search(KeyOf(*item), index) && !duplicates) {
            return TInsertResult::Duplicate;
        }
        return this->AtInsert(index, std::move(item));
    }

    // Finds this very item among the items equal to it; falls back to a scan of the whole list
    // when its key no longer leads to it (a key changed while the item was in the list, or a
    // loaded list out of order).
    int IndexOf(const T* item) const override {
        if (item == nullptr) {
            return -1;
        }
        int index = 0;
        const K key = KeyOf(*item);
        if (Search(key, index)) {
            for (; index < this->Count() && Compare(KeyOf(*this->At(index)), key) == 0; ++index) {
                if (this->At(index).get() == item) {
                    return index;
                }
            }
        }
        return TCollection<T>::IndexOf(item);
    }

    void Store(TStream& stream) const override {
        TCollection<T>::Store(stream);
        stream.WriteBool(duplicates);
    }

private:
    bool duplicates = false;
};
