#pragma once

#include "records/TTrackSearchDialog.h"
#include "search/QueryCommon.h"

#include <cstdint>
#include <optional>

class TMusicCollection;
class TRecordResultSet;
class TTrack;
class TTrackResultSet;
struct TSearchContext;

// How a track's time is compared with the reference time.
enum class TTimeComparison : uint8_t { Shorter, Equal, Longer };

// A track query prepared for one search: the shared conditions and the time condition.
struct TTrackCriteria : TQueryConditions {
    bool TimeWanted = false;
    TTimeComparison Comparison = TTimeComparison::Shorter;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
};

// The criteria of a complete query; for an incomplete one "Incomplete query." is shown and
// nothing is given back. The medium and time conditions never make a query incomplete.
std::optional<TTrackCriteria> ValidateTrackQuery(const TTrackSearchData& query);

// Whether the track satisfies every condition wanted: its record's medium, its title and its
// artist (its own on a compilation, the record's otherwise) holding the texts, and a known time
// shorter than, equal to or longer than the reference time.
bool TrackMatches(const TTrack& track, const TTrackCriteria& criteria);

// Offers the tracks the criteria find to `tracks`, and each record holding one to `records`,
// visiting the catalogue in its order; without criteria every track is offered, and no record.
// Every track of the catalogue leaves flagged as found exactly when the criteria found it.
void CollectTracks(const TMusicCollection& catalogue, const TTrackCriteria* criteria,
                   TRecordResultSet& records, TTrackResultSet& tracks);

// cmSearchTrack (allTracks false): asks for the query until it is complete or cancelled, then
// collects the tracks found, flags them, and collects the records holding them; cmAllTracks:
// every track, no record, no flag. Both result sets are replaced and delivered as the output
// mode says.
void SearchTracks(bool allTracks, TSearchContext& context);
