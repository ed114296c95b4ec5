#include "search/RecordQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TRecordResultSet.h"
#include "search/TSearchContext.h"

std::optional<TRecordCriteria> ValidateRecordQuery(const TRecordSearchData& query) {
    TRecordCriteria criteria;
    if (!PrepareConditions(query.Criteria, query.MediumIndex, query.Title, query.Artist,
                           criteria)) {
        return std::nullopt;
    }
    return criteria;
}

bool RecordMatches(const TRecord& record, const TRecordCriteria& criteria) {
    return (!criteria.TitleWanted || ContainsUpperCased(record.Title(), criteria.Title)) &&
           (!criteria.ArtistWanted || ContainsUpperCased(record.Artist(), criteria.Artist)) &&
           (!criteria.MediumWanted || record.Medium() == criteria.MediumCode);
}

void SearchRecords(bool allRecords, TSearchContext& context) {
    std::optional<TRecordCriteria> criteria;
    if (!allRecords) {
        criteria = AskQuery<TRecordSearchDialog>(context.View.ExecuteDialog, context.RecordQuery,
                                                 RecordSearchRecord, ReadRecordSearch,
                                                 ValidateRecordQuery);
        if (!criteria) {
            return;
        }
    }
    TMusicCollection& catalogue = context.Catalogue;
    context.RecordResults.reset();
    context.RecordResults = std::make_shared<TRecordResultSet>(context.Model.Preferences.SortKey,
                                                               catalogue.RecordCount());
    catalogue.ClearFound();
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        if (allRecords || RecordMatches(*record, *criteria)) {
            context.RecordResults->Insert(record);
        }
    }
    context.RecordResults->Sort(context.Model.Preferences);
    ShowRecordResults(context);
}
