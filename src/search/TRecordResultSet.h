#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TRecord;
class TView;
struct TPreferences;

// The records a search found, in the order of a sort key. The set refers to records of the
// catalogue and owns none of them: a record deleted from the catalogue stays alive while the
// set still holds it. Positions count from 1. The order is fixed once the set is sorted:
// editing a record does not move it, and records added to the catalogue later are not in it.
class TRecordResultSet {
public:
    // room: the entries to make room for (the catalogue's record count).
    TRecordResultSet(uint8_t sortKey, int room);
    // Destroys the window showing the set (and with it its record view window) and enables
    // the search commands again.
    ~TRecordResultSet();
    TRecordResultSet(const TRecordResultSet&) = delete;
    TRecordResultSet& operator=(const TRecordResultSet&) = delete;

    // Offers a record found. Under the play time key a record without any time is left out
    // (false).
    bool Insert(std::shared_ptr<TRecord> record);
    // Puts the records offered into the order of the sort key and the sort direction; of
    // records that compare equal only the first offered stays.
    void Sort(const TPreferences& preferences);

    int Count() const { return static_cast<int>(records.size()); }
    // The record at a position from 1 to Count.
    const std::shared_ptr<TRecord>& At(int position) const;
    const std::vector<std::shared_ptr<TRecord>>& Records() const { return records; }
    // Takes this very record out (by identity, whatever the order has become); false when the
    // set does not hold it.
    bool Delete(const TRecord& record);

    const uint8_t SortKey;
    // The result window showing the set, or none; destroyed with the set.
    TView* Window = nullptr;

private:
    std::vector<std::shared_ptr<TRecord>> records;
};

// Removes a window from the desktop and destroys it, unless the desktop no longer holds it.
void DestroyResultWindow(TView* window);
