/*
 * Runs a track search from query to output: both result sets are filled in one pass over the
 * catalogue, sorted, then routed.
 */
#include "search/TrackQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "query/FoundEntries.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TSearchContext.h"

void SearchTracks(bool allTracks, TSearchContext& context) {
    std::optional<TCompiledQuery> query;
    if (!allTracks) {
        query = AskQuery<TTrackSearchDialog>(context.View.ExecuteDialog, context.TrackQuery,
                                             TrackSearchRecord, ReadTrackSearch);
        if (!query) {
            return;
        }
    }
    TMusicCollection& catalogue = context.Catalogue;
    const uint8_t sortKey = context.Model.Preferences.SortKey;
    // Reached only with a complete query or none needed, so cancelling keeps the earlier results.
    // The old sets are let go before new ones are made, since destroying a set closes its window.
    context.RecordResults.reset();
    context.TrackResults.reset();
    context.RecordResults = std::make_shared<TRecordResultSet>(sortKey, catalogue.RecordCount());
    context.TrackResults = std::make_shared<TTrackResultSet>(sortKey, catalogue.RecordCount());
    CollectTracks(catalogue, query ? &*query : nullptr, *context.RecordResults,
                  *context.TrackResults);
    // Sorting comes before routing because it also drops records that compare equal, which can
    // shorten the set.
    context.RecordResults->Sort(context.Model.Preferences);
    context.TrackResults->Sort(context.Model);
    RouteTrackResults(allTracks, context);
}
