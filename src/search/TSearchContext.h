#pragma once

#include "model/TModelContext.h"
#include "records/TRecordSearchDialog.h"
#include "records/TRecordWindow.h"
#include "records/TTrackSearchDialog.h"

#include <functional>
#include <memory>

namespace host {
class TPrinter;
}
class TMusicCollection;
class TRecordResultSet;
class TTrackResultSet;
class TView;

// What a search needs of the application, which sits above this layer and hands its state in.
// Result windows keep a copy for as long as the search runs; the catalogue is never replaced
// while one is open (loading and creating end the search first).
struct TSearchContext {
    TMusicCollection& Catalogue;
    // Artist codes and preferences: the sort direction, the output mode, the separator.
    TModelContext Model;
    // What the record view windows need: display preferences, the dialog runner, the screen
    // mode and the record editor.
    TRecordViewContext View;
    host::TPrinter& Printer;
    // The search state: the current result sets (none when idle) and the last queries.
    std::shared_ptr<TRecordResultSet>& RecordResults;
    std::shared_ptr<TTrackResultSet>& TrackResults;
    TRecordSearchData& RecordQuery;
    TTrackSearchData& TrackQuery;
    // Asks the application to end the search (cmEndSearch, the window as its info).
    std::function<void(TView* window)> EndSearch;
};
