#pragma once

#include "search/TResultSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRecord;
struct TPreferences;

// The records a search found, in the order of a sort key. A record deleted from the catalogue
// stays alive while the set still holds it. The order is fixed once the set is sorted: editing a
// record does not move it, and records added to the catalogue later are not in it.
class TRecordResultSet : public TResultSet<TRecord> {
public:
    // room: the entries to make room for (the catalogue's record count).
    TRecordResultSet(uint8_t sortKey, int room);
    // With its window gone, the search commands are enabled again.
    ~TRecordResultSet();

    // Offers a record found. Under the play time key a record without any time is left out
    // (false).
    bool Insert(std::shared_ptr<TRecord> record);
    // Puts the records offered into the order of the sort key and the sort direction; of
    // records that compare equal only the first offered stays.
    void Sort(const TPreferences& preferences);

    const std::vector<std::shared_ptr<TRecord>>& Records() const { return entries; }
};
