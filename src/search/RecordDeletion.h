#pragma once

#include <memory>

class TMusicCollection;
class TRecord;
class TRecordResultSet;

// Deletes a record shown by a result window once the user confirms: it leaves the set and the
// catalogue (which is then modified), but stays alive for the windows and the track results
// that still refer to it. False when the user said no.
bool DeleteFoundRecord(const std::shared_ptr<TRecord>& record, TRecordResultSet& results,
                       TMusicCollection& catalogue);
