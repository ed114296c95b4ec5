#pragma once

#include "records/TRecordSearchDialog.h"
#include "search/QueryCommon.h"

#include <optional>

class TRecord;
struct TSearchContext;

// A record query prepared for one search.
using TRecordCriteria = TQueryConditions;

// The criteria of a complete query; for an incomplete one (no condition, or the title or artist
// condition without its text) "Incomplete query." is shown and nothing is given back.
std::optional<TRecordCriteria> ValidateRecordQuery(const TRecordSearchData& query);

// Whether the record satisfies every condition wanted: the texts as contiguous pieces of the
// record's title and artist (only a to z folded), the medium exactly.
bool RecordMatches(const TRecord& record, const TRecordCriteria& criteria);

// cmSearchRecord (allRecords false): asks for the query until it is complete or cancelled;
// cmAllRecords: every record. The records found replace the record results, no track stays
// flagged as found, and the results are delivered as the output mode says.
void SearchRecords(bool allRecords, TSearchContext& context);
