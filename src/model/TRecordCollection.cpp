/*
 * Orders records by the raw bytes of their keys, reducing a string comparison to -1, 0 or 1.
 */
#include "model/TRecordCollection.h"

TRecordCollection::TRecordCollection(int limit, int delta) : TSortedCollection(limit, delta) {}

TRecordCollection::TRecordCollection(TStream& stream) : TSortedCollection(stream) {}

int TRecordCollection::Compare(std::string_view a, std::string_view b) const {
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}
