/*
 * Collects the records a search finds, then orders them and drops duplicates. Insert only appends,
 * so order and uniqueness hold after Sort alone. Sort works on a separate array of sort values
 * that refer to the records by index, and rebuilds the entries from it at the end.
 */
#include "search/TRecordResultSet.h"

#include "model/SortOrders.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "search/ParallelRanges.h"
#include "search/SearchCommands.h"
#include "search/TTextPrefix.h"
#include "ui/TView.h"

#include <compare>
#include <vector>

namespace {

// Below this many entries one thread does all the work.
constexpr size_t kEntriesPerThread = 2000;

// A record with what it is sorted by, and its place among the records offered.
struct TSortEntry {
    TRecordSortValue Value;
    TTextPrefix Prefix;
    uint32_t Offered = 0;
};

// The number decides first, then the prefix; the full texts are compared only when both are equal.
int CompareEntries(const TSortEntry& a, const TSortEntry& b) {
    if (a.Value.Number != b.Value.Number) {
        return a.Value.Number < b.Value.Number ? -1 : 1;
    }
    if (a.Prefix != b.Prefix) {
        return a.Prefix < b.Prefix ? -1 : 1;
    }
    const int order = a.Value.Text.compare(b.Value.Text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

TRecordResultSet::TRecordResultSet(uint8_t sortKey, int room) : TResultSet(sortKey, room) {}

// The window goes first, while the entries it shows still exist: members are destroyed after this
// body.
TRecordResultSet::~TRecordResultSet() {
    DestroyResultWindow(Window);
    Window = nullptr;
    TView::EnableCommands(SearchCommands);
}

bool TRecordResultSet::Insert(std::shared_ptr<TRecord> record) {
    if (SortKey == skPlayTime && !PlayTimeKnown(record->TotalTime())) {
        return false;
    }
    entries.push_back(std::move(record));
    return true;
}

void TRecordResultSet::Sort(const TPreferences& preferences) {
    // Sized in advance, so that each thread fills its own range of slots and the array never grows
    // meanwhile.
    std::vector<TSortEntry> sortEntries(entries.size());
    ForEachRange(entries.size(), kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t i = from; i < to; ++i) {
            TSortEntry& entry = sortEntries[i];
            entry.Value = RecordSortValue(*entries[i], SortKey);
            entry.Prefix = TTextPrefix(entry.Value.Text);
            entry.Offered = static_cast<uint32_t>(i);
        }
    });
    const int16_t direction = preferences.SortDirection;
    SortInParallel(sortEntries, kEntriesPerThread,
                   [direction](const TSortEntry& a, const TSortEntry& b) {
                       const int order = Directed(CompareEntries(a, b), direction);
                       // Equal records keep the order they were offered in.
                       return order != 0 ? order < 0 : a.Offered < b.Offered;
                   });
    // Of equal records the first offered is kept.
    std::vector<std::shared_ptr<TRecord>> kept;
    kept.reserve(entries.size());
    for (size_t i = 0; i < sortEntries.size(); ++i) {
        // Sorting has made equal entries neighbours. Numbers 7, 9, 7 with equal texts, offered as
        // 0, 1, 2, sort ascending to 0, 2, 1; entry 2 equals its predecessor and is dropped.
        if (i == 0 || CompareEntries(sortEntries[i - 1], sortEntries[i]) != 0) {
            kept.push_back(std::move(entries[sortEntries[i].Offered]));
        }
    }
    // Dropped records are released here, with the old vector.
    entries = std::move(kept);
}
