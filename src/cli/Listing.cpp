#include "cli/Listing.h"

#include "cli/ListingParts.h"
#include "output/TListingPrinter.h"
#include "output/TOutputBuffer.h"
#include "query/TTrackResultSet.h"

namespace {

// How many entries ahead the next entries are fetched into the cache: they lie scattered in
// memory, and the processor then waits for several at once instead of for each in turn.
constexpr size_t FetchAhead = 16;

// Writes records [from, to) of the listing through a part of `printer` into `text`.
void FormatRecords(const TListingPrinter& printer, const TListing& listing, std::string& text,
                   size_t from, size_t to) {
    TOutputBuffer out(AppendingTo(text));
    const std::unique_ptr<TListingPrinter> part = printer.Part(out, from);
    for (size_t i = from; i < to; ++i) {
        if (i + FetchAhead < to) {
            __builtin_prefetch(listing.Records[i + FetchAhead].get());
        }
        part->Record(*listing.Records[i]);
    }
    out.Finish();
}

// Writes tracks [from, to) of the listing through a part of `printer` into `text`, each read
// in place from the result set: no track is made.
void FormatTracks(const TListingPrinter& printer, const TTrackResultSet& tracks, std::string& text,
                  size_t from, size_t to) {
    TOutputBuffer out(AppendingTo(text));
    const std::unique_ptr<TListingPrinter> part = printer.Part(out, from);
    for (size_t i = from; i < to; ++i) {
        const int position = static_cast<int>(i) + 1;
        if (i + FetchAhead < to) {
            tracks.PrefetchAt(position + static_cast<int>(FetchAhead));
        }
        const TTrackResultSet::TEntryText entry = tracks.EntryAt(position);
        part->Track(TListedTrack{entry.Text.Title, entry.Text.Artist, entry.Text.Time, entry.Record,
                                 static_cast<int>(entry.TrackIndex) + 1});
    }
    out.Finish();
}

} // namespace

void PrintListing(TListingPrinter& printer, TOutputBuffer& out, const TListing& listing) {
    const size_t count = listing.Count();
    printer.Begin({&listing.Catalogue, count, listing.OfTracks});
    PrintInParts(out, count, [&](std::string& text, size_t from, size_t to) {
        if (listing.OfTracks) {
            FormatTracks(printer, *listing.Tracks, text, from, to);
        } else {
            FormatRecords(printer, listing, text, from, to);
        }
    });
    printer.End();
}
