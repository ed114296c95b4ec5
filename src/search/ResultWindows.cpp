#include "search/ResultWindows.h"

#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "records/TRecordWindow.h"
#include "search/SearchCommands.h"
#include "search/TFoundListWindow.h"
#include "search/TSearchControlWindow.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

namespace {

// The desktop holding this window, or none (asked by address, so that a window already gone is
// never touched).
TDeskTop* DesktopHolding(const TView* window) {
    TDeskTop* desktop = TProgram::Application != nullptr ? TProgram::Application->DeskTop : nullptr;
    if (window == nullptr || desktop == nullptr || !desktop->Contains(window)) {
        return nullptr;
    }
    return desktop;
}

} // namespace

void DestroyResultWindow(TView* window) {
    if (TDeskTop* desktop = DesktopHolding(window)) {
        desktop->Destroy(window);
    }
}

void CloseResultWindow(TView* window) {
    TDeskTop* desktop = DesktopHolding(window);
    if (desktop == nullptr) {
        return;
    }
    // The result window is destroyed only once no event is being handled, and with it the
    // record view window it keeps; closed now, each tells the result window to forget it, and
    // nothing of the ended search stays on the screen meanwhile (a question asked next runs its
    // own loop first). Only one search runs at a time: every linked window is this one's.
    for (TView* view : desktop->Children()) {
        auto* recordWindow = dynamic_cast<TRecordWindow*>(view);
        if (recordWindow != nullptr && recordWindow->Linked) {
            recordWindow->Close();
        }
    }
    desktop->Destroy(window);
}

TView* FindResultWindow() {
    TDeskTop* desktop = TProgram::Application != nullptr ? TProgram::Application->DeskTop : nullptr;
    if (desktop == nullptr) {
        return nullptr;
    }
    for (TView* view : desktop->Children()) {
        if (dynamic_cast<TSearchControlWindow*>(view) != nullptr ||
            dynamic_cast<TFoundListWindow*>(view) != nullptr) {
            return view;
        }
    }
    return nullptr;
}

void ClearSearch(std::shared_ptr<TRecordResultSet>& recordResults,
                 std::shared_ptr<TTrackResultSet>& trackResults) {
    // The window goes before the sets it shows.
    CloseResultWindow(FindResultWindow());
    if (recordResults != nullptr) {
        recordResults.reset();
        TView::EnableCommands(SearchCommands);
    }
    trackResults.reset();
}
