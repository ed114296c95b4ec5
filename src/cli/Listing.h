#pragma once

#include "output/PrintListing.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TMusicCollection;
class TRecord;
class TTrack;

// What a listing writes: the catalogue it comes from, its records or (OfTracks) its tracks in
// the order found, the sort key the search ran under (the text lines depend on it) and the
// separator of the text lines.
struct TListing {
    const TMusicCollection& Catalogue;
    uint8_t SortKey = 0;
    std::string_view Separator;
    bool OfTracks = false;
    std::vector<std::shared_ptr<TRecord>> Records;
    std::vector<std::shared_ptr<TTrack>> Tracks;

    bool Empty() const { return OfTracks ? Tracks.empty() : Records.empty(); }
};

// Writes the listing through `printer`, in one of its forms.
inline void PrintListing(TListingPrinter& printer, const TListing& listing) {
    if (listing.OfTracks) {
        PrintTracks(printer, &listing.Catalogue, listing.Tracks);
    } else {
        PrintRecords(printer, &listing.Catalogue, listing.Records);
    }
}
