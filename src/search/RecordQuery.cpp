/*
 * Runs a record search from the query to the showing of the sorted results. Cancelling the dialog
 * returns before the old results are touched.
 */
#include "search/RecordQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "query/FoundEntries.h"
#include "query/TRecordResultSet.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TSearchContext.h"

void SearchRecords(bool allRecords, TSearchContext& context) {
    std::optional<TCompiledQuery> query;
    if (!allRecords) {
        query = AskQuery<TRecordSearchDialog>(context.View.ExecuteDialog, context.RecordQuery,
                                              RecordSearchRecord, ReadRecordSearch);
        if (!query) {
            return;
        }
    }
    TMusicCollection& catalogue = context.Catalogue;
    // Lets go of the old set before the new one is built; the assignment alone would release it
    // only afterwards.
    context.RecordResults.reset();
    context.RecordResults = std::make_shared<TRecordResultSet>(context.Model.Preferences.SortKey,
                                                               catalogue.RecordCount());
    // A null query stands for no conditions: every record is collected.
    CollectRecords(catalogue, query ? &*query : nullptr, *context.RecordResults);
    context.RecordResults->Sort(context.Model.Preferences);
    ShowRecordResults(context);
}
