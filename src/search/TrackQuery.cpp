#include "search/TrackQuery.h"

#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TRecordCollection.h"
#include "model/TTrack.h"
#include "host/ParallelRanges.h"
#include "search/QueryCommon.h"
#include "search/ResultRouting.h"
#include "search/TRecordResultSet.h"
#include "search/TSearchContext.h"
#include "search/TTrackResultSet.h"

#include <vector>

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

namespace {

// Below this many records a catalogue is searched by one thread: starting more costs more than
// they save.
constexpr size_t kRecordsPerThread = 300;

// What one range of records gave: its tracks found and the records holding them, in order.
struct TFoundPart {
    std::vector<std::shared_ptr<TTrack>> Tracks;
    std::vector<std::shared_ptr<TRecord>> Records;
};

// Flags every track of records [from, to) as found exactly when it matches, and keeps what
// matched.
void MarkRange(const TRecordCollection& records, const TTrackCriteria& criteria, size_t from,
               size_t to, TFoundPart& part) {
    for (size_t r = from; r < to; ++r) {
        const std::shared_ptr<TRecord>& record = records.At(static_cast<int>(r));
        bool any = false;
        for (int n = 1; n <= record->TrackCount(); ++n) {
            TTrack& track = *record->Tracks()->At(n - 1);
            const bool matches = TrackMatches(track, criteria);
            track.SetFound(matches);
            if (matches) {
                part.Tracks.push_back(record->Track(n));
                any = true;
            }
        }
        if (any) {
            part.Records.push_back(record);
        }
    }
}

} // namespace

void CollectTracks(const TMusicCollection& catalogue, const TTrackCriteria* criteria,
                   TRecordResultSet& records, TTrackResultSet& tracks) {
    if (criteria == nullptr) {
        for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                record->Tracks()->At(n - 1)->SetFound(false);
                tracks.Insert(record->Track(n));
            }
        }
        return;
    }
    // Matching is the whole cost of searching a large catalogue, and each track is looked at
    // on its own: the records are shared out among threads, each writing only its own tracks'
    // flags and its own part. The parts are offered in catalogue order.
    const TRecordCollection& all = catalogue.Records();
    const auto count = static_cast<size_t>(all.Count());
    std::vector<TFoundPart> parts(RangeCount(count, kRecordsPerThread));
    ForEachRange(count, kRecordsPerThread, [&](size_t from, size_t to, size_t part) {
        MarkRange(all, *criteria, from, to, parts[part]);
    });
    for (TFoundPart& part : parts) {
        for (std::shared_ptr<TTrack>& track : part.Tracks) {
            // Offered even when the set leaves it out: it was flagged and counted.
            tracks.Insert(std::move(track));
        }
        for (std::shared_ptr<TRecord>& record : part.Records) {
            records.Insert(std::move(record));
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
