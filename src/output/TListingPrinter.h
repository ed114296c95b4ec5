#pragma once

#include <cstddef>

class TMusicCollection;
class TRecord;
class TTrack;

// What a listing starts with: the catalogue it comes from (none when it does not matter),
// how many entries follow and of which kind.
struct TListingHead {
    const TMusicCollection* Catalogue = nullptr;
    size_t Count = 0;
    bool OfTracks = false;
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
    virtual void Track(const TTrack& track) = 0;
    virtual void End() = 0;
};
