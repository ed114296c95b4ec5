#pragma once

#include "search/TAttachedRecordWindow.h"
#include "search/TSearchContext.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <memory>

class TButton;
class TPositionGauge;
class TRecord;
class TRecordResultSet;

// "Search control": browses a record result set one record at a time, the record shown in an
// attached record view window behind it. Arrow buttons step through the set, a gauge shows the
// position, and the record shown can be edited, inspected, printed, deleted or kept open on its
// own. It sits against the right edge of the desktop and never closes itself: closing it, or
// deleting its last record, asks the application to end the search.
class TSearchControlWindow : public TDialog {
public:
    // Shows the first record at once, before the caller inserts the window into the desktop.
    TSearchControlWindow(TRecordResultSet& results, TSearchContext context);

    void HandleEvent(TEvent& event) override;
    void Close() override;

    // Shows the record at Current in a fresh attached record view window.
    void ShowCurrent();
    TRecordWindow* RecordWindow() const { return recordWindow.Window(); }
    TPositionGauge* Gauge() const { return gauge; }

    // The position shown, from 1 to Total. (It hides the group's focused child, TGroup::Current,
    // from code that names this window's type.)
    uint16_t Current = 1;
    uint16_t Total = 0;
    TRecordResultSet* const Results;

private:
    void InsertButtons();
    void InsertGauge();
    const std::shared_ptr<TRecord>& CurrentRecord() const;
    // The position a stepping command leads to (Current when it leads nowhere).
    uint16_t StepTarget(uint16_t command) const;
    void StepTo(uint16_t position);
    void EditCurrent();
    void DeleteCurrent();
    void EndSearch();

    TSearchContext context;
    TAttachedRecordWindow recordWindow;
    TPositionGauge* gauge = nullptr;
};
