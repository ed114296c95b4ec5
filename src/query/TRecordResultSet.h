#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TRecord;
struct TPreferences;

// The records a search found, in the order of a sort key, found by position (counted from 1)
// and taken out by identity. A record deleted from the catalogue stays alive while the set
// still holds it. The order is fixed once the set is sorted: editing a record does not move
// it, and records added to the catalogue later are not in it. The set knows nothing of the
// windows that show it.
class TRecordResultSet {
public:
    // room: the entries to make room for (the catalogue's record count).
    TRecordResultSet(uint8_t sortKey, int room);
    TRecordResultSet(const TRecordResultSet&) = delete;
    TRecordResultSet& operator=(const TRecordResultSet&) = delete;

    int Count() const { return static_cast<int>(entries.size()); }
    // The entry at a position from 1 to Count (std::out_of_range otherwise).
    const std::shared_ptr<TRecord>& At(int position) const;
    // Takes this very record out (by identity, whatever the order has become); false when the
    // set does not hold it.
    bool Delete(const TRecord& record);

    // Offers a record found. Under the play time key a record without any time is left out
    // (false).
    bool Insert(std::shared_ptr<TRecord> record);
    // Puts the records offered into the order of the sort key and the sort direction; of
    // records that compare equal only the first offered stays.
    void Sort(const TPreferences& preferences);

    const std::vector<std::shared_ptr<TRecord>>& Records() const { return entries; }

    const uint8_t SortKey;

private:
    // A record set holds at most the catalogue's records: one reference each is cheap.
    std::vector<std::shared_ptr<TRecord>> entries;
};
