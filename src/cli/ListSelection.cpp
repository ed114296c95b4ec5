#include "cli/ListSelection.h"

#include "cli/ListOptions.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "search/QueryCommon.h"
#include "search/RecordQuery.h"
#include "search/TRecordResultSet.h"
#include "search/TTrackResultSet.h"
#include "search/TrackQuery.h"

namespace {

// The conditions record and track queries share, as the search dialogs would have left them.
template <class TQuery>
TQuery SharedConditions(const TListOptions& options) {
    TQuery query;
    query.Criteria = 0;
    if (options.Title) {
        query.Criteria |= kTitleCondition;
        query.Title = *options.Title;
    }
    if (options.Artist) {
        query.Criteria |= kArtistCondition;
        query.Artist = *options.Artist;
    }
    if (options.MediumIndex) {
        query.Criteria |= kMediumCondition;
        query.MediumIndex = *options.MediumIndex;
    }
    return query;
}

TTrackSearchData TrackConditions(const TListOptions& options) {
    TTrackSearchData query = SharedConditions<TTrackSearchData>(options);
    if (options.Time) {
        query.Criteria |= kTimeCondition;
        query.Comparison = options.Time->Comparison;
        query.Minutes = options.Time->Minutes;
        query.Seconds = options.Time->Seconds;
    }
    return query;
}

} // namespace

TPreferences ListingPreferences(const TListOptions& options, TPreferences preferences) {
    if (options.SortKey) {
        preferences.SortKey = *options.SortKey;
    }
    if (options.Reverse) {
        preferences.SortDirection = -1;
    }
    return preferences;
}

std::vector<std::shared_ptr<TRecord>> ListedRecords(const TMusicCollection& catalogue,
                                                    const TListOptions& options,
                                                    const TPreferences& preferences) {
    // A query with conditions is always complete here: the options refuse empty texts.
    const TRecordSearchData query = SharedConditions<TRecordSearchData>(options);
    const std::optional<TRecordCriteria> criteria =
        query.Criteria != 0 ? ValidateRecordQuery(query) : std::nullopt;
    TRecordResultSet results(preferences.SortKey, catalogue.RecordCount());
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        if (!criteria || RecordMatches(*record, *criteria)) {
            results.Insert(record);
        }
    }
    results.Sort(preferences);
    return results.Records();
}

std::vector<std::shared_ptr<TTrack>> ListedTracks(const TMusicCollection& catalogue,
                                                  const TListOptions& options,
                                                  TModelContext& context) {
    const TTrackSearchData query = TrackConditions(options);
    const std::optional<TTrackCriteria> criteria =
        query.Criteria != 0 ? ValidateTrackQuery(query) : std::nullopt;
    const uint8_t sortKey = context.Preferences.SortKey;
    TRecordResultSet records(sortKey, catalogue.RecordCount());
    TTrackResultSet tracks(sortKey, catalogue.RecordCount());
    CollectTracks(catalogue, criteria ? &*criteria : nullptr, records, tracks);
    tracks.Sort(context);
    return tracks.Tracks();
}
