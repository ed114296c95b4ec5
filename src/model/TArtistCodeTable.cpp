/*
 * Keeps artist codes sorted by name and remembers which names were inserted, so that they can be
 * carried into another table. Insert records them, TakeAddedFrom goes through them, and
 * SetModified(false) clears the list together with the flag.
 */
#include "model/TArtistCodeTable.h"

#include "model/TextFunctions.h"

#include <utility>

TArtistCodeTable::TArtistCodeTable(int limit, int delta) : TSortedCollection(limit, delta) {}

TArtistCodeTable::TArtistCodeTable(TStream& stream) : TSortedCollection(stream) {}

TInsertResult TArtistCodeTable::Insert(ItemPointer item) {
    // A second pointer, since item is moved away before the entry's name is needed.
    const ItemPointer entry = item;
    const TInsertResult result = TSortedCollection::Insert(std::move(item));
    if (result == TInsertResult::Inserted) {
        modified = true;
        added.push_back(entry->Name());
    } else if (result == TInsertResult::Full && notKept) {
        notKept(*entry);
    }
    return result;
}

void TArtistCodeTable::SetModified(bool value) {
    modified = value;
    if (!value) {
        added.clear();
    }
}

bool TArtistCodeTable::TakeAddedFrom(const TArtistCodeTable& other) {
    bool tookAll = true;
    for (const std::string& name : other.added) {
        int theirs = 0;
        if (!other.Search(name, theirs)) {
            continue;
        }
        int ours = 0;
        // The old entry goes first, as the table holds one entry per name.
        if (Search(name, ours)) {
            AtRemove(ours);
        }
        // Insert stands left of the &&, so the remaining names are still tried after one has
        // failed.
        tookAll = Insert(other.At(theirs)) == TInsertResult::Inserted && tookAll;
    }
    return tookAll;
}

int TArtistCodeTable::Compare(std::string_view a, std::string_view b) const {
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

const TArtistCode* TArtistCodeTable::FindArtist(std::string_view artist) const {
    // Names are stored upper-cased and compared byte by byte, so the key must be upper-cased too.
    const std::string name = UpperCase(artist);
    int index = 0;
    return Search(name, index) ? At(index).get() : nullptr;
}
