#pragma once

#include "model/TTrackList.h"
#include "query/TCompiledQuery.h"

class TRecord;
class TTrack;

// Whether the record satisfies every condition wanted: the texts as contiguous pieces of the
// record's title and artist (only a to z folded), the medium exactly. The time bound is not
// a record's condition.
bool RecordMatches(const TRecord& record, const TCompiledQuery& query);

// Whether the track satisfies every condition wanted: its record's medium, its title and its
// artist (its own on a compilation, the record's otherwise) holding the texts, and a known time
// shorter than, equal to or longer than the reference time.
bool TrackMatches(const TTrack& track, const TCompiledQuery& query);

// The same, for a track of `record`, whose medium is then not asked of the track.
bool TrackOfRecordMatches(const TRecord& record, const TTrack& track, const TCompiledQuery& query);
// The same, for a track of `record` read in place (TTrackList::TextAt).
bool TrackTextOfRecordMatches(const TRecord& record, const TTrackList::TTrackText& track,
                              const TCompiledQuery& query);
