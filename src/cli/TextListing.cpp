#include "cli/TextListing.h"

#include "cli/Listing.h"
#include "cli/ListingParts.h"
#include "host/Cp437.h"
#include "output/RecordSummary.h"
#include "output/TrackListing.h"

#include <span>

namespace {

void AddLine(std::string& text, const std::string& line) {
    text += host::PrintedLineText(line);
    text += '\n';
}

} // namespace

std::string TextListing(const TListing& listing) {
    std::string text;
    if (listing.OfTracks) {
        const std::span tracks(listing.Tracks);
        AppendInParts(
            text, tracks.size(), [&listing, tracks](std::string& part, size_t from, size_t to) {
                for (const std::string& line : TrackListingLines(
                         listing.SortKey, tracks.subspan(from, to - from), listing.Separator)) {
                    AddLine(part, line);
                }
            });
    } else {
        // The summaries of a record listing, without its header.
        AppendInParts(
            text, listing.Records.size(), [&listing](std::string& part, size_t from, size_t to) {
                for (size_t i = from; i < to; ++i) {
                    AddLine(part,
                            RecordSummary(*listing.Records[i], listing.SortKey, listing.Separator));
                }
            });
    }
    return text;
}
