#include "search/TrackQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TRecordResultSet.h"
#include "search/TSearchContext.h"
#include "search/TTrackResultSet.h"

namespace {

bool TimeMatches(TPlayTime time, const TTrackCriteria& criteria) {
    if (!PlayTimeKnown(time)) {
        return false;
    }
    const int32_t minutes = time.Minutes;
    const int32_t seconds = time.Seconds;
    switch (criteria.Comparison) {
    case TTimeComparison::Shorter:
        return minutes < criteria.Minutes ||
               (minutes == criteria.Minutes && seconds < criteria.Seconds);
    case TTimeComparison::Equal:
        return minutes == criteria.Minutes && seconds == criteria.Seconds;
    case TTimeComparison::Longer:
        return minutes > criteria.Minutes ||
               (minutes == criteria.Minutes && seconds > criteria.Seconds);
    }
    return false;
}

bool MediumMatches(const TTrack& track, uint8_t mediumCode) {
    const std::shared_ptr<TRecord> owner = track.Owner();
    return owner != nullptr && owner->Medium() == mediumCode;
}

} // namespace

std::optional<TTrackCriteria> ValidateTrackQuery(const TTrackSearchData& query) {
    TTrackCriteria criteria;
    if (!PrepareConditions(query.Criteria, query.MediumIndex, query.Title, query.Artist,
                           criteria)) {
        return std::nullopt;
    }
    criteria.TimeWanted = (query.Criteria & kTimeCondition) != 0;
    criteria.Comparison = query.Comparison == 1   ? TTimeComparison::Equal
                          : query.Comparison == 2 ? TTimeComparison::Longer
                                                  : TTimeComparison::Shorter;
    criteria.Minutes = query.Minutes;
    criteria.Seconds = query.Seconds;
    return criteria;
}

bool TrackMatches(const TTrack& track, const TTrackCriteria& criteria) {
    return (!criteria.MediumWanted || MediumMatches(track, criteria.MediumCode)) &&
           (!criteria.TitleWanted || ContainsUpperCased(track.Title(), criteria.Title)) &&
           (!criteria.ArtistWanted || ContainsUpperCased(track.Artist(), criteria.Artist)) &&
           (!criteria.TimeWanted || TimeMatches(track.Time(), criteria));
}

void CollectTracks(const TMusicCollection& catalogue, const TTrackCriteria* criteria,
                   TRecordResultSet& records, TTrackResultSet& tracks) {
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        int found = 0;
        const int count = record->TrackCount();
        for (int n = 1; n <= count; ++n) {
            const std::shared_ptr<TTrack>& track = record->Tracks()->At(n - 1);
            if (criteria == nullptr) {
                track->SetFound(false);
                tracks.Insert(record->Track(n));
            } else if (TrackMatches(*track, *criteria)) {
                // Flagged and counted even when the set leaves it out.
                track->SetFound(true);
                tracks.Insert(record->Track(n));
                ++found;
            } else {
                track->SetFound(false);
            }
        }
        if (found > 0) {
            records.Insert(record);
        }
    }
}

void SearchTracks(bool allTracks, TSearchContext& context) {
    std::optional<TTrackCriteria> criteria;
    if (!allTracks) {
        criteria =
            AskQuery<TTrackSearchDialog>(context.View.ExecuteDialog, context.TrackQuery,
                                         TrackSearchRecord, ReadTrackSearch, ValidateTrackQuery);
        if (!criteria) {
            return;
        }
    }
    TMusicCollection& catalogue = context.Catalogue;
    const uint8_t sortKey = context.Model.Preferences.SortKey;
    context.RecordResults.reset();
    context.TrackResults.reset();
    context.RecordResults = std::make_shared<TRecordResultSet>(sortKey, catalogue.RecordCount());
    context.TrackResults = std::make_shared<TTrackResultSet>(sortKey, catalogue.RecordCount());
    CollectTracks(catalogue, criteria ? &*criteria : nullptr, *context.RecordResults,
                  *context.TrackResults);
    context.RecordResults->Sort(context.Model.Preferences);
    context.TrackResults->Sort(context.Model);
    RouteTrackResults(allTracks, context);
}
