#pragma once

#include "query/TCompiledQuery.h"

class TMusicCollection;
class TRecordResultSet;
class TTrackResultSet;

// Offers the records of the catalogue that the query finds to `records`, in catalogue order;
// without a query every record. A new search begins: no track stays flagged as found.
void CollectRecords(const TMusicCollection& catalogue, const TCompiledQuery* query,
                    TRecordResultSet& records);

// Offers the tracks the query finds to `tracks`, and each record holding one to `records`,
// visiting the catalogue in its order; without a query every track is offered, and no record.
// A new search begins: every track of the catalogue leaves flagged as found exactly when the
// query found it.
void CollectTracks(const TMusicCollection& catalogue, const TCompiledQuery* query,
                   TRecordResultSet& records, TTrackResultSet& tracks);
