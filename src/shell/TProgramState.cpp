/*
 * Resets the shared state, ends searches and hands the model its context. SetSharedDefaults
 * assigns only the preferences it lists; the others keep their values.
 */
#include "shell/TProgramState.h"

#include "model/TArtistCodeTable.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "search/ResultWindows.h"

#include <stdexcept>

void TProgramState::SetSharedDefaults() {
    RecordQuery = TRecordSearchData{};
    TrackQuery = TTrackSearchData{};
    RecordEntryData = TRecordEntryData{};
    Preferences.OutputMode = 0;
    Preferences.SortKey = 0;
    Preferences.SortDirection = 1;
    Preferences.VerifyMode = 1;
    RecordResults.reset();
    TrackResults.reset();
}

// The leading :: in the call reaches the free function, which this member's name would otherwise
// hide.
void TProgramState::ClearSearch() {
    ::ClearSearch(RecordResults, TrackResults);
}

TModelContext TProgramState::ModelContext() {
    if (ArtistCodes == nullptr) {
        throw std::logic_error("the artist code table is not there yet");
    }
    return TModelContext{*ArtistCodes, Preferences, VerifyArtistCode};
}
