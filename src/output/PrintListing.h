/*
 * Drives a listing printer over a range of records or tracks: Begin with the entry count, one call
 * per item, then End. The count is needed before the first item, so the range may be walked twice,
 * which the forward range demanded by SharedItemRange allows.
 */
#pragma once

#include "model/TRecord.h"
#include "model/TTrack.h"
#include "output/SharedItemRange.h"
#include "output/TListingPrinter.h"

#include <iterator>

// Writes a whole listing through `printer`: its head, each entry of the range in order, its end.

template <SharedItemRange<TRecord> Records>
void PrintRecords(TListingPrinter& printer, const TMusicCollection* catalogue,
                  const Records& records) {
    printer.Begin({catalogue, static_cast<size_t>(std::ranges::distance(records)), false});
    for (const auto& record : records) {
        printer.Record(*record);
    }
    printer.End();
}

template <SharedItemRange<TTrack> Tracks>
void PrintTracks(TListingPrinter& printer, const TMusicCollection* catalogue,
                 const Tracks& tracks) {
    printer.Begin({catalogue, static_cast<size_t>(std::ranges::distance(tracks)), true});
    for (const auto& track : tracks) {
        // Binding to a const TTrack& first settles which overload is called: the one that looks up
        // the owner and the number.
        const TTrack& item = *track;
        printer.Track(item);
    }
    printer.End();
}
