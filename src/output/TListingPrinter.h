#pragma once

#include "model/TPlayTime.h"

#include <cstddef>
#include <memory>
#include <string_view>

class TMusicCollection;
class TOutputBuffer;
class TRecord;
class TTrack;

// What a listing starts with: the catalogue it comes from (none when it does not matter),
// how many entries follow and of which kind.
struct TListingHead {
    const TMusicCollection* Catalogue = nullptr;
    size_t Count = 0;
    bool OfTracks = false;
};

// A track as a listing writes it: its title, artist and time, the record it is on (nullptr
// for a track on none) and its number there, from 1 (0 when it is not there). A listing of
// a result set reads these in place, without making the track.
struct TListedTrack {
    std::string_view Title;
    std::string_view Artist;
    TPlayTime Time;
    const TRecord* Record = nullptr;
    int Number = 0;
};

// Writes a listing as it goes, in one of its forms (text lines, CSV, JSON): Begin, then each
// record or each track in the listing's order, then End. What is written goes to an output
// buffer (TOutputBuffer) that hands it on in bounded pieces, so a listing of any size takes
// the same memory.
class TListingPrinter {
public:
    virtual ~TListingPrinter() = default;

    virtual void Begin(const TListingHead& head) = 0;
    virtual void Record(const TRecord& record) = 0;
    virtual void Track(const TListedTrack& track) = 0;
    // A track as Track(TListedTrack) writes it, its fields taken from the track and its owner.
    void Track(const TTrack& track);
    virtual void End() = 0;

    // A printer of the same form for the entries from the `first` of the listing on, written
    // into `out`, so that parts of a large listing can be made side by side, each in a buffer
    // of its own, and written in order between this printer's Begin and End.
    virtual std::unique_ptr<TListingPrinter> Part(TOutputBuffer& out, size_t first) const = 0;
};
