#include "search/TRecordResultSet.h"

#include "model/SortOrders.h"
#include "model/TRecord.h"
#include "search/SearchCommands.h"
#include "ui/TView.h"

#include <algorithm>

TRecordResultSet::TRecordResultSet(uint8_t sortKey, int room) : TResultSet(sortKey, room) {}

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
    const TRecordOrder order(SortKey, preferences);
    auto before = [&order](const std::shared_ptr<TRecord>& a, const std::shared_ptr<TRecord>& b) {
        return order.Compare(*a, *b) < 0;
    };
    // Stable, so that of equal records the first offered comes first and is the one kept.
    std::stable_sort(entries.begin(), entries.end(), before);
    auto same = [&order](const std::shared_ptr<TRecord>& a, const std::shared_ptr<TRecord>& b) {
        return order.Compare(*a, *b) == 0;
    };
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
}
