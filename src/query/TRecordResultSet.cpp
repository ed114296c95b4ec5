/*
 * Gathers shared references to records in the order they are offered, then sorts them and drops
 * duplicates in one step. Until Sort runs, positions follow the offering order and equal records
 * are all held. Sorting works on separate entries that point back into the list by offering place,
 * so the list itself stays unchanged until the kept records are moved out.
 */
#include "query/TRecordResultSet.h"

#include "host/ParallelRanges.h"
#include "model/SortOrders.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "query/TSortEntry.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Below this many entries one thread does all the work.
constexpr size_t kEntriesPerThread = 2000;

using TEntry = TSortEntry<TRecordSortValue>;

} // namespace

TRecordResultSet::TRecordResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    // A negative room counts as 0; cast directly it would become a huge size.
    entries.reserve(static_cast<size_t>(std::max(room, 0)));
}

const std::shared_ptr<TRecord>& TRecordResultSet::At(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return entries[static_cast<size_t>(position - 1)];
}

bool TRecordResultSet::Delete(const TRecord& record) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&record](const auto& held) { return held.get() == &record; });
    if (found == entries.end()) {
        return false;
    }
    // Later entries move down, so their positions drop by one.
    entries.erase(found);
    return true;
}

bool TRecordResultSet::Insert(std::shared_ptr<TRecord> record) {
    if (SortKey == skPlayTime && !PlayTimeKnown(record->TotalTime())) {
        return false;
    }
    entries.push_back(std::move(record));
    return true;
}

void TRecordResultSet::Sort(const TPreferences& preferences) {
    std::vector<TEntry> sortEntries(entries.size());
    // Each range fills only its own slots and merely reads the records, so the threads need no
    // lock.
    ForEachRange(entries.size(), kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t i = from; i < to; ++i) {
            TEntry& entry = sortEntries[i];
            entry.Value = RecordSortValue(*entries[i], SortKey);
            entry.Prefix = TTextPrefix(entry.Value.Text);
            entry.Offered = static_cast<uint32_t>(i);
        }
    });
    const int16_t direction = preferences.SortDirection;
    SortInParallel(sortEntries, kEntriesPerThread, [direction](const TEntry& a, const TEntry& b) {
        // The offering place is compared outside Directed, so ties keep their order in either
        // direction.
        const int order = Directed(a.Compare(b), direction);
        // Equal records keep the order they were offered in.
        return order != 0 ? order < 0 : a.Offered < b.Offered;
    });
    // Of equal records the first offered is kept.
    std::vector<std::shared_ptr<TRecord>> kept;
    kept.reserve(entries.size());
    for (size_t i = 0; i < sortEntries.size(); ++i) {
        // Equal entries are neighbours by now, the first offered in front. If places 1 and 2 are
        // equal and sort before place 0, the order 1, 2, 0 keeps 1 and 0.
        if (i == 0 || sortEntries[i - 1].Compare(sortEntries[i]) != 0) {
            kept.push_back(std::move(entries[sortEntries[i].Offered]));
        }
    }
    entries = std::move(kept);
}
