#pragma once

#include "objects/TCollectionCore.h"
#include "objects/TStream.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A list of shared items of type T (a TObject), in the order they were inserted. Items are
// shared because the same records and tracks are held by the catalogue, result sets and
// windows at once. A loaded collection may hold absent (nullptr) items where the file had
// type number 0; Pack removes them.
template <class T>
class TCollection : public TCollectionCore {
public:
    using ItemPointer = std::shared_ptr<T>;
    using const_iterator = typename std::vector<ItemPointer>::const_iterator;

    TCollection(int limit, int delta) : TCollectionCore(limit, delta) {}

    // Load constructor: header, then the items, each of which must be a T or absent.
    explicit TCollection(TStream& stream) : TCollectionCore(0, 0) {
        const int count = LoadHeader(stream);
        items.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count && stream.Status() == stOk; ++i) {
            items.push_back(stream.GetAs<T>());
        }
    }

    int Count() const override { return static_cast<int>(items.size()); }

    // The item at index (0 <= index < Count; std::out_of_range otherwise).
    const ItemPointer& At(int index) const { return items.at(static_cast<size_t>(index)); }

    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    // Appends the item (a sorted collection inserts it in order instead).
    virtual TInsertResult Insert(ItemPointer item) { return AtInsert(Count(), std::move(item)); }

    // Inserts the item before index (0 <= index <= Count; any other index appends), growing
    // Limit by Delta when full.
    TInsertResult AtInsert(int index, ItemPointer item) {
        if (index < 0 || index > Count()) {
            index = Count();
        }
        if (!MakeRoom(Count())) {
            return TInsertResult::Full;
        }
        items.insert(items.begin() + index, std::move(item));
        return TInsertResult::Inserted;
    }

    // The index of this very item, -1 when the collection does not hold it.
    virtual int IndexOf(const T* item) const {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == item) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Takes out the item at index and gives it back (0 <= index < Count).
    ItemPointer AtRemove(int index) {
        ItemPointer item = std::move(items.at(static_cast<size_t>(index)));
        items.erase(items.begin() + index);
        return item;
    }

    // Takes out this very item; false when the collection does not hold it.
    bool Remove(const T* item) {
        const int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        AtRemove(index);
        return true;
    }

    void RemoveAll() { items.clear(); }

    // Removes the absent items.
    void Pack() { std::erase(items, nullptr); }

protected:
    const TObject* ItemObject(int index) const override {
        return items[static_cast<size_t>(index)].get();
    }

private:
    std::vector<ItemPointer> items;
};
