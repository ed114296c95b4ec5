/*
 * Writes listings as text lines into an output buffer, under a sort key and separator fixed at
 * construction. Records go through the shared summary writer and tracks through a line writer
 * here; both build on TPrintedLine, which converts to UTF-8 and limits the length. Only Begin
 * looks at the header setting.
 */
#include "output/TTextListingPrinter.h"

#include "model/SortOrders.h"
#include "model/TRecord.h"
#include "output/GlyphText.h"
#include "output/RecordListing.h"
#include "output/RecordSummary.h"
#include "output/TPrintedLine.h"
#include "output/TrackListing.h"

namespace {

// A track's line of a listing, as TTrack::TrackLine makes it, written as a printed line.
void AddListedTrackLine(TOutputBuffer& out, const TListedTrack& track, bool artistFirst,
                        std::string_view separator) {
    TPrintedLine line(out);
    line += artistFirst ? track.Artist : track.Title;
    line += separator;
    line += artistFirst ? track.Title : track.Artist;
    line += separator;
    line += "in \"";
    // A track on no record keeps the field, with nothing between the quotes.
    if (track.Record != nullptr) {
        line += std::string_view(track.Record->Title());
    }
    line += '"';
    line += separator;
    line += PlayTimeText(track.Time);
    line.End();
}

} // namespace

// The buffer is kept by reference and the separator as a view, so both must outlive the printer; a
// part shares the same separator text.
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

void TTextListingPrinter::Track(const TListedTrack& track) {
    AddListedTrackLine(out, track, sortKey == skArtist, separator);
}

// The index of the first entry is ignored because no line depends on its position. The header
// setting is copied, but has an effect only if Begin is called on the part.
std::unique_ptr<TListingPrinter> TTextListingPrinter::Part(TOutputBuffer& part, size_t) const {
    return std::make_unique<TTextListingPrinter>(part, sortKey, separator, header);
}
