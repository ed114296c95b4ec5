#include "search/RecordQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TextFunctions.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TRecordResultSet.h"
#include "search/TSearchContext.h"

namespace {

// Asks for a record query until it is complete; nothing when the dialog was cancelled. What
// the user confirmed is kept as the query even when it is refused.
std::optional<TRecordCriteria> AskRecordQuery(TSearchContext& context) {
    for (;;) {
        TDataRecord data = RecordSearchRecord(context.RecordQuery);
        if (context.View.ExecuteDialog(std::make_unique<TRecordSearchDialog>(), &data) ==
            cmCancel) {
            return std::nullopt;
        }
        context.RecordQuery = ReadRecordSearch(data);
        if (std::optional<TRecordCriteria> criteria = ValidateRecordQuery(context.RecordQuery)) {
            return criteria;
        }
    }
}

} // namespace

std::optional<TRecordCriteria> ValidateRecordQuery(const TRecordSearchData& query) {
    TRecordCriteria criteria;
    criteria.TitleWanted = (query.Criteria & kTitleCondition) != 0;
    criteria.ArtistWanted = (query.Criteria & kArtistCondition) != 0;
    criteria.MediumWanted = (query.Criteria & kMediumCondition) != 0;
    if (!QueryComplete(query.Criteria, query.Title, query.Artist)) {
        ShowIncompleteQuery();
        return std::nullopt;
    }
    criteria.Title = UpperCase(query.Title);
    criteria.Artist = UpperCase(query.Artist);
    criteria.MediumCode = WantedMediumCode(query.MediumIndex);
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
        criteria = AskRecordQuery(context);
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
