#pragma once

#include "model/TRecord.h"
#include "objects/TSortedCollection.h"

#include <string_view>

// The records of one catalogue in byte order of their keys, at most one record per key.
class TRecordCollection : public TSortedCollection<TRecord, std::string_view> {
public:
    TRecordCollection(int limit, int delta);
    explicit TRecordCollection(TStream& stream);

    std::string_view KeyOf(const TRecord& item) const override { return item.Key(); }
    int Compare(std::string_view a, std::string_view b) const override;
};
