/*
 * Turns the options of a listing into a query and a sort order, and runs the search over a
 * catalogue. Both searches take the same path: ListQuery gathers the conditions, CompiledQuery
 * compiles them, a collect call fills a result set, and that set is sorted last. ListedRecords and
 * ListedTracks do not look at the options' sort key or direction, so the caller has to pass
 * preferences that ListingPreferences has already adjusted.
 */
#include "cli/ListSelection.h"

#include "cli/ListOptions.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "query/FoundEntries.h"
#include "query/TCompiledQuery.h"
#include "query/TQuery.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"

namespace {

// The comparison an option's time condition names (0 shorter, 1 equal, 2 longer).
TTimeComparison ComparisonOf(uint16_t comparison) {
    return comparison == 1   ? TTimeComparison::Equal
           : comparison == 2 ? TTimeComparison::Longer
                             : TTimeComparison::Shorter;
}

// The compiled query, or none when the options want every entry. A query with conditions is
// always complete here: the options refuse empty texts.
std::optional<TCompiledQuery> CompiledQuery(const TQuery& query) {
    // The empty case reaches the collect calls as a null query pointer.
    return query.Empty() ? std::nullopt : CompileQuery(query).Query;
}

} // namespace

TQuery ListQuery(const TListOptions& options) {
    TQuery query;
    query.Title = options.Title;
    query.Artist = options.Artist;
    if (options.MediumIndex) {
        query.Medium = WantedMediumCode(*options.MediumIndex);
    }
    // A time without Tracks is dropped here, as if none had been given. With Tracks, a comparison
    // of 2 with 5 minutes and 30 seconds becomes the bound "longer than 5:30".
    if (options.Tracks && options.Time) {
        query.Time = TTimeBound{ComparisonOf(options.Time->Comparison), options.Time->Minutes,
                                options.Time->Seconds};
    }
    return query;
}

TPreferences ListingPreferences(const TListOptions& options, TPreferences preferences) {
    if (options.SortKey) {
        preferences.SortKey = *options.SortKey;
    }
    // Without Reverse the direction given stays, so a -1 already in the preferences is kept.
    if (options.Reverse) {
        preferences.SortDirection = -1;
    }
    return preferences;
}

std::vector<std::shared_ptr<TRecord>> ListedRecords(const TMusicCollection& catalogue,
                                                    const TListOptions& options,
                                                    const TPreferences& preferences) {
    const std::optional<TCompiledQuery> query = CompiledQuery(ListQuery(options));
    TRecordResultSet results(preferences.SortKey, catalogue.RecordCount());
    CollectRecords(catalogue, query ? &*query : nullptr, results);
    results.Sort(preferences);
    return results.Records();
}

std::unique_ptr<TTrackResultSet> ListedTracks(const TMusicCollection& catalogue,
                                              const TListOptions& options, TModelContext& context) {
    const std::optional<TCompiledQuery> query = CompiledQuery(ListQuery(options));
    const uint8_t sortKey = context.Preferences.SortKey;
    // The collect call wants a record set as well; it serves this search only and goes when the
    // function returns.
    TRecordResultSet records(sortKey, catalogue.RecordCount());
    auto tracks = std::make_unique<TTrackResultSet>(sortKey, catalogue.RecordCount());
    CollectTracks(catalogue, query ? &*query : nullptr, records, *tracks);
    // The sort is most of a large listing's memory: it takes the least it can.
    tracks->Sort(context, TTrackResultSet::TSortMemory::Least);
    return tracks;
}
