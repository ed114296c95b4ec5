#pragma once

#include "search/TResultSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTrack;
struct TModelContext;

// The tracks a search found, in the order of a sort key; tracks that compare equal come out in
// the reverse of the order they were offered in. Each entry keeps its track, and so its record,
// alive. The set has no limit of its own: a full catalogue's tracks all fit.
class TTrackResultSet : public TResultSet<TTrack> {
public:
    TTrackResultSet(uint8_t sortKey, int room);

    // Offers a track found. Under the play time key a track without a time is left out (false).
    bool Insert(std::shared_ptr<TTrack> track);
    // Puts the tracks offered into the order of the sort key and the sort direction. Under the
    // artist key each artist is looked up in the artist code table in the order the tracks
    // were offered (a new one is added, and may be shown to the user); an empty artist has the
    // empty code.
    void Sort(TModelContext& context);

    const std::vector<std::shared_ptr<TTrack>>& Tracks() const { return entries; }

private:
    // The artist codes of the tracks, in offering order; empty texts unless sorting by artist.
    std::vector<std::string> ArtistCodes(TModelContext& context) const;
};
