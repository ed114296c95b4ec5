#include "output/TTextListingPrinter.h"

#include "model/SortOrders.h"
#include "output/GlyphText.h"
#include "output/RecordListing.h"
#include "output/RecordSummary.h"
#include "output/TrackListing.h"

TTextListingPrinter::TTextListingPrinter(TOutputBuffer& out, uint8_t sortKey,
                                         std::string_view separator, THeader header)
    : out(out), sortKey(sortKey), separator(separator), header(header) {}

void TTextListingPrinter::Begin(const TListingHead& head) {
    if (header == WithRecordHeader && !head.OfTracks) {
        AddPrintedLine(out, RecordListingHeader(sortKey, head.Count));
        AddPrintedLine(out, "");
    }
}

void TTextListingPrinter::Record(const TRecord& record) {
    AddRecordSummaryLine(out, record, sortKey, separator);
}

void TTextListingPrinter::Track(const TTrack& track) {
    AddTrackLine(out, track, sortKey == skArtist, separator);
}

std::unique_ptr<TListingPrinter> TTextListingPrinter::Part(TOutputBuffer& part, size_t) const {
    return std::make_unique<TTextListingPrinter>(part, sortKey, separator, header);
}
