/*
 * Tests one record or one track against a compiled query. A condition the query does not want
 * counts as met, and the first wanted one that fails settles the answer. The track tests differ in
 * where the medium comes from, the track's owner or the record passed in, and all end in the same
 * comparison of title, artist and time. Records are tested without the time bound.
 */
#include "query/QueryMatching.h"

#include "model/TPlayTime.h"
#include "model/TRecord.h"
#include "model/TTrack.h"

namespace {

// An unknown time meets no comparison, not even Shorter. Seconds decide only between equal
// minutes: against a Longer bound of 3:30, 4:05 passes on its minutes and 3:45 on its seconds.
bool TimeMatches(TPlayTime time, const TTimeBound& bound) {
    if (!PlayTimeKnown(time)) {
        return false;
    }
    const int32_t minutes = time.Minutes;
    const int32_t seconds = time.Seconds;
    switch (bound.Comparison) {
    case TTimeComparison::Shorter:
        return minutes < bound.Minutes || (minutes == bound.Minutes && seconds < bound.Seconds);
    case TTimeComparison::Equal:
        return minutes == bound.Minutes && seconds == bound.Seconds;
    case TTimeComparison::Longer:
        return minutes > bound.Minutes || (minutes == bound.Minutes && seconds > bound.Seconds);
    }
    return false;
}

// The conditions a track answers itself: title, artist and time.
bool TrackConditionsMatch(std::string_view title, std::string_view artist, TPlayTime time,
                          const TCompiledQuery& query) {
    // The query's texts must be upper-cased already, as CompileQuery leaves them; only the track's
    // side is folded here.
    return (!query.TitleWanted || ContainsUpperCased(title, query.Title)) &&
           (!query.ArtistWanted || ContainsUpperCased(artist, query.Artist)) &&
           (!query.TimeWanted || TimeMatches(time, query.Time));
}

bool TrackConditionsMatch(const TTrack& track, const TCompiledQuery& query) {
    return TrackConditionsMatch(track.Title(), track.Artist(), track.Time(), query);
}

} // namespace

bool RecordMatches(const TRecord& record, const TCompiledQuery& query) {
    return (!query.TitleWanted || ContainsUpperCased(record.Title(), query.Title)) &&
           (!query.ArtistWanted || ContainsUpperCased(record.Artist(), query.Artist)) &&
           (!query.MediumWanted || record.Medium() == query.MediumCode);
}

bool TrackMatches(const TTrack& track, const TCompiledQuery& query) {
    if (query.MediumWanted) {
        // The owner is looked up only when a medium is wanted, so a track without a record can
        // still match on its other conditions.
        const std::shared_ptr<TRecord> owner = track.Owner();
        if (owner == nullptr || owner->Medium() != query.MediumCode) {
            return false;
        }
    }
    return TrackConditionsMatch(track, query);
}

bool TrackOfRecordMatches(const TRecord& record, const TTrack& track, const TCompiledQuery& query) {
    return (!query.MediumWanted || record.Medium() == query.MediumCode) &&
           TrackConditionsMatch(track, query);
}

bool TrackTextOfRecordMatches(const TRecord& record, const TTrackList::TTrackText& track,
                              const TCompiledQuery& query) {
    return (!query.MediumWanted || record.Medium() == query.MediumCode) &&
           TrackConditionsMatch(track.Title, track.Artist, track.Time, query);
}
