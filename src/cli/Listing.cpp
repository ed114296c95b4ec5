#include "cli/Listing.h"

#include "cli/ListingParts.h"
#include "output/TListingPrinter.h"
#include "output/TOutputBuffer.h"

namespace {

// How many entries ahead the next entries are fetched into the cache: they lie scattered in
// memory, and the processor then waits for several at once instead of for each in turn.
constexpr size_t FetchAhead = 16;

// Writes entries [from, to) of the listing through a part of `printer` into `text`.
template <class Entries, class Print>
void FormatPart(const TListingPrinter& printer, const Entries& entries, std::string& text,
                size_t from, size_t to, Print print) {
    TOutputBuffer out(AppendingTo(text));
    const std::unique_ptr<TListingPrinter> part = printer.Part(out, from);
    for (size_t i = from; i < to; ++i) {
        if (i + FetchAhead < to) {
            __builtin_prefetch(entries[i + FetchAhead].get());
        }
        print(*part, *entries[i]);
    }
    out.Finish();
}

} // namespace

void PrintListing(TListingPrinter& printer, TOutputBuffer& out, const TListing& listing) {
    const size_t count = listing.OfTracks ? listing.Tracks.size() : listing.Records.size();
    printer.Begin({&listing.Catalogue, count, listing.OfTracks});
    PrintInParts(out, count, [&](std::string& text, size_t from, size_t to) {
        if (listing.OfTracks) {
            FormatPart(printer, listing.Tracks, text, from, to,
                       [](TListingPrinter& part, const TTrack& track) { part.Track(track); });
        } else {
            FormatPart(printer, listing.Records, text, from, to,
                       [](TListingPrinter& part, const TRecord& record) { part.Record(record); });
        }
    });
    printer.End();
}
