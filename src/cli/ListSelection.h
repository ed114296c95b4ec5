#pragma once

#include <memory>
#include <vector>

class TMusicCollection;
class TRecord;
class TTrackResultSet;
struct TQuery;
struct TListOptions;
struct TModelContext;
struct TPreferences;

// The query the options ask for, as a search dialog would translate the same conditions; the
// time condition counts for track listings only.
TQuery ListQuery(const TListOptions& options);

// The preferences a listing is ordered by: those given (from duvizo.cfg, or the defaults) with
// the sort key and direction the options name put in their place.
TPreferences ListingPreferences(const TListOptions& options, TPreferences preferences);

// The records of the catalogue that match every condition of the options (every record when
// there is none), as the record search finds them: in the order of its result set under the
// preferences' sort key and direction, records without times left out under the play time key.
std::vector<std::shared_ptr<TRecord>> ListedRecords(const TMusicCollection& catalogue,
                                                    const TListOptions& options,
                                                    const TPreferences& preferences);

// The tracks of the catalogue that match every condition of the options (every track when
// there is none), as the track search finds them, in the order of its result set under the
// context's preferences, one compact reference each, for a listing that walks them in place.
// Sorting by artist looks the artists up in the context's table and adds the ones it lacks,
// with the code the context's verifier (if any) leaves: a context with a table of its own and
// no verifier computes them without asking and without keeping them. The catalogue's tracks
// are left flagged found as the search flags them.
std::unique_ptr<TTrackResultSet> ListedTracks(const TMusicCollection& catalogue,
                                              const TListOptions& options, TModelContext& context);
