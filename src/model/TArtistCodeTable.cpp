#include "model/TArtistCodeTable.h"

#include "model/TextFunctions.h"

#include <utility>

TArtistCodeTable::TArtistCodeTable(int limit, int delta) : TSortedCollection(limit, delta) {}

TArtistCodeTable::TArtistCodeTable(TStream& stream) : TSortedCollection(stream) {}

TInsertResult TArtistCodeTable::Insert(ItemPointer item) {
    const TInsertResult result = TSortedCollection::Insert(std::move(item));
    if (result == TInsertResult::Inserted) {
        modified = true;
    }
    return result;
}

int TArtistCodeTable::Compare(std::string_view a, std::string_view b) const {
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

const TArtistCode* TArtistCodeTable::FindArtist(std::string_view artist) const {
    const std::string name = UpperCase(artist);
    int index = 0;
    return Search(name, index) ? At(index).get() : nullptr;
}
