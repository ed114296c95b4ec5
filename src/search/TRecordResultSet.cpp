#include "search/TRecordResultSet.h"

#include "model/SortOrders.h"
#include "model/TRecord.h"
#include "search/SearchCommands.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

#include <algorithm>
#include <stdexcept>

TRecordResultSet::TRecordResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    records.reserve(static_cast<size_t>(std::max(room, 0)));
}

TRecordResultSet::~TRecordResultSet() {
    DestroyResultWindow(Window);
    TView::EnableCommands(SearchCommands);
}

bool TRecordResultSet::Insert(std::shared_ptr<TRecord> record) {
    if (SortKey == skPlayTime && !PlayTimeKnown(record->TotalTime())) {
        return false;
    }
    records.push_back(std::move(record));
    return true;
}

void TRecordResultSet::Sort(const TPreferences& preferences) {
    const TRecordOrder order(SortKey, preferences);
    auto before = [&order](const std::shared_ptr<TRecord>& a, const std::shared_ptr<TRecord>& b) {
        return order.Compare(*a, *b) < 0;
    };
    // Stable, so that of equal records the first offered comes first and is the one kept.
    std::stable_sort(records.begin(), records.end(), before);
    auto same = [&order](const std::shared_ptr<TRecord>& a, const std::shared_ptr<TRecord>& b) {
        return order.Compare(*a, *b) == 0;
    };
    records.erase(std::unique(records.begin(), records.end(), same), records.end());
}

const std::shared_ptr<TRecord>& TRecordResultSet::At(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no record at this position of the results");
    }
    return records[static_cast<size_t>(position - 1)];
}

bool TRecordResultSet::Delete(const TRecord& record) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&record](const auto& entry) { return entry.get() == &record; });
    if (found == records.end()) {
        return false;
    }
    records.erase(found);
    return true;
}

void DestroyResultWindow(TView* window) {
    // Asked of the desktop by address, so that a window already gone is never touched.
    TDeskTop* desktop = TProgram::Application != nullptr ? TProgram::Application->DeskTop : nullptr;
    if (window != nullptr && desktop != nullptr && desktop->Contains(window)) {
        desktop->Destroy(window);
    }
}
