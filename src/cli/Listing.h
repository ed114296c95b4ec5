#pragma once

#include "query/TTrackResultSet.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TListingPrinter;
class TMusicCollection;
class TOutputBuffer;
class TRecord;

// What a listing writes: the catalogue it comes from, its records or (OfTracks) its tracks in
// the order found (the tracks as the result set the search left, none meaning no track), the sort
// key the search ran under (the text lines depend on it) and the separator of the text lines.
struct TListing {
    const TMusicCollection& Catalogue;
    uint8_t SortKey = 0;
    std::string_view Separator;
    bool OfTracks = false;
    std::vector<std::shared_ptr<TRecord>> Records;
    std::unique_ptr<const TTrackResultSet> Tracks;

    size_t Count() const {
        return OfTracks ? (Tracks ? static_cast<size_t>(Tracks->Count()) : 0) : Records.size();
    }
    bool Empty() const { return Count() == 0; }
};

// Writes the listing through `printer`, which writes into `out`, in one of its forms; a large
// listing's entries are made in parts side by side (PrintInParts).
void PrintListing(TListingPrinter& printer, TOutputBuffer& out, const TListing& listing);
