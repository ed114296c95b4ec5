#pragma once

#include "host/TPrinter.h"
#include "model/ModelFixture.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "records/HeadlessDialogFixture.h"
#include "search/ResultWindows.h"
#include "search/TSearchContext.h"

#include <memory>
#include <vector>

// A small catalogue on a headless screen, with the search state a program keeps and a context
// that records what the search asks of the application: the edits and the ends of the search
// (which release the sets, as the application does).
class SearchFixture : public ModelFixture {
protected:
    explicit SearchFixture(int lines = 25) : ui(lines) {
        catalogue = std::make_shared<TMusicCollection>("ROCK", "Rock records");
    }

    void Add(std::shared_ptr<TRecord> record) {
        ASSERT_EQ(catalogue->AddRecord(std::move(record)), TRecordChange::Done);
    }

    TSearchContext Context() {
        TRecordViewContext view{
            Preferences, ui.Runner(), [] { return false; },
            [this](const std::shared_ptr<TRecord>& record) { edited.push_back(record); }};
        return TSearchContext{*catalogue,
                              context,
                              std::move(view),
                              printer,
                              recordResults,
                              trackResults,
                              recordQuery,
                              trackQuery,
                              [this](TView* window) {
                                  endedBy.push_back(window);
                                  ClearSearch(recordResults, trackResults);
                              }};
    }

    // A record result set of every record in catalogue order, sorted by title.
    std::shared_ptr<TRecordResultSet> AllRecords() {
        auto set = std::make_shared<TRecordResultSet>(0, catalogue->RecordCount());
        for (const auto& record : catalogue->Records()) {
            set->Insert(record);
        }
        set->Sort(Preferences);
        return set;
    }

    // The record view windows on the desktop, back to front.
    std::vector<TRecordWindow*> RecordWindows() const {
        std::vector<TRecordWindow*> windows;
        for (TView* view : ui.app->DeskTop->Stacking()) {
            if (auto* window = dynamic_cast<TRecordWindow*>(view)) {
                windows.push_back(window);
            }
        }
        return windows;
    }

    HeadlessDialogFixture ui;
    std::shared_ptr<TMusicCollection> catalogue;
    host::TPrinter printer;
    std::shared_ptr<TRecordResultSet> recordResults;
    std::shared_ptr<TTrackResultSet> trackResults;
    TRecordSearchData recordQuery;
    TTrackSearchData trackQuery;
    std::vector<TView*> endedBy;
    std::vector<std::shared_ptr<TRecord>> edited;
};
