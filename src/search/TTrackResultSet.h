#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTrack;
class TView;
struct TModelContext;

// The tracks a search found, in the order of a sort key; tracks that compare equal come out in
// the reverse of the order they were offered in. The set refers to tracks of the catalogue's
// records and owns none of them: each entry keeps its track, and so its record, alive. It has
// no limit of its own: a full catalogue's tracks all fit. Positions count from 1.
class TTrackResultSet {
public:
    TTrackResultSet(uint8_t sortKey, int room);
    // Destroys the window showing the set.
    ~TTrackResultSet();
    TTrackResultSet(const TTrackResultSet&) = delete;
    TTrackResultSet& operator=(const TTrackResultSet&) = delete;

    // Offers a track found. Under the play time key a track without a time is left out (false).
    bool Insert(std::shared_ptr<TTrack> track);
    // Puts the tracks offered into the order of the sort key and the sort direction. Under the
    // artist key each artist is looked up in the artist code table in the order the tracks
    // were offered (a new one is added, and may be shown to the user); an empty artist has the
    // empty code.
    void Sort(TModelContext& context);

    int Count() const { return static_cast<int>(tracks.size()); }
    // The track at a position from 1 to Count.
    const std::shared_ptr<TTrack>& At(int position) const;
    const std::vector<std::shared_ptr<TTrack>>& Tracks() const { return tracks; }
    // Takes this very track out (by identity); false when the set does not hold it.
    bool Delete(const TTrack& track);

    const uint8_t SortKey;
    // The result window showing the set, or none; destroyed with the set.
    TView* Window = nullptr;

private:
    // The artist codes of the tracks, in offering order; empty texts unless sorting by artist.
    std::vector<std::string> ArtistCodes(TModelContext& context) const;

    std::vector<std::shared_ptr<TTrack>> tracks;
};
