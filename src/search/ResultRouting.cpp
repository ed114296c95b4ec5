#include "search/ResultRouting.h"

#include "model/TPreferences.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "search/ResultOutput.h"
#include "search/SearchCommands.h"
#include "search/TFoundListWindow.h"
#include "search/TSearchContext.h"
#include "search/TSearchControlWindow.h"
#include "ui/MessageBox.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

namespace {

enum TOutputMode : uint8_t { omWindowed = 0, omListed = 1, omTextFile = 2, omPrinted = 3 };

void ShowError(std::string_view centredText) {
    MessageBox(centredText, mfError | mfOKButton);
}

// Opens a result window for a set; no other search may start while it is open.
// The window observes the set it shows; ending the search closes it before the set goes.
template <class TWindowType>
void OpenResultWindow(std::unique_ptr<TWindowType> window) {
    TView::DisableCommands(SearchCommands);
    TProgram::Application->DeskTop->Insert(std::move(window));
}

void ReleaseBoth(TSearchContext& context) {
    context.TrackResults.reset();
    context.RecordResults.reset();
}

} // namespace

void ShowRecordResults(TSearchContext& context) {
    TRecordResultSet& results = *context.RecordResults;
    if (results.Count() == 0) {
        ShowError("\x03No records found.");
        context.EndSearch(nullptr);
        return;
    }
    switch (context.Model.Preferences.OutputMode) {
    case omWindowed:
        OpenResultWindow(std::make_unique<TSearchControlWindow>(results, context));
        break;
    case omListed:
        OpenResultWindow(std::make_unique<TFoundListWindow>(results, context));
        break;
    case omTextFile:
        // The set stays held without a window, whatever became of the file.
        WriteRecordListing(results, context);
        break;
    case omPrinted:
        PrintRecordListing(results, context);
        break;
    default:
        break;
    }
}

void RouteTrackResults(bool allTracks, TSearchContext& context) {
    switch (context.Model.Preferences.OutputMode) {
    case omWindowed:
        if (allTracks) {
            ShowError("\x03Not compatible with this kind of output.");
            ReleaseBoth(context);
        } else {
            ShowRecordResults(context);
        }
        break;
    case omListed:
        ShowTrackResults(context);
        break;
    case omTextFile:
        // A cancelled dialog or a file that could not be written keeps both sets.
        if (WriteTrackListing(*context.TrackResults, context) == TListingResult::Written) {
            ReleaseBoth(context);
        }
        break;
    case omPrinted:
        PrintTrackListing(*context.TrackResults, context);
        ReleaseBoth(context);
        break;
    default:
        break;
    }
}

void ShowTrackResults(TSearchContext& context) {
    TTrackResultSet& results = *context.TrackResults;
    if (results.Count() == 0) {
        ShowError("\x03No tracks found.");
        context.EndSearch(nullptr);
        return;
    }
    if (context.Model.Preferences.OutputMode == omListed) {
        OpenResultWindow(std::make_unique<TFoundListWindow>(results, context));
    }
}
