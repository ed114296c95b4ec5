#pragma once

#include "model/SortOrders.h"
#include "model/TTrack.h"
#include "output/SharedItemRange.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TOutputBuffer;

// A track's line of a listing (TTrack::TrackLine) written as a printed line (TPrintedLine) into
// `out`.
void AddTrackLine(TOutputBuffer& out, const TTrack& track, bool artistFirst,
                  std::string_view separator);

// The lines of a track listing for a text file or the printer: each track's TrackLine in the
// order given, the artist first exactly under sort key 1. No header: an empty range gives no
// lines.
template <SharedItemRange<TTrack> Tracks>
std::vector<std::string> TrackListingLines(uint8_t sortKey, const Tracks& tracks,
                                           std::string_view separator) {
    std::vector<std::string> lines;
    for (const auto& track : tracks) {
        const TTrack& item = *track;
        lines.push_back(item.TrackLine(sortKey == skArtist, separator));
    }
    return lines;
}
