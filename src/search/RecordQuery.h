#pragma once

struct TSearchContext;

// cmSearchRecord (allRecords false): asks for the query until it is complete or cancelled;
// cmAllRecords: every record. The records found replace the record results, no track stays
// flagged as found, and the results are delivered as the output mode says.
void SearchRecords(bool allRecords, TSearchContext& context);
