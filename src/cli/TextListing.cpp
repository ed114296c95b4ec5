/*
 * Sets up the text printer for command-line listings, either over a caller's buffer or over one
 * that collects the whole listing in a string.
 */
#include "cli/TextListing.h"

#include "cli/Listing.h"
#include "output/TOutputBuffer.h"
#include "output/TTextListingPrinter.h"

std::unique_ptr<TListingPrinter> TextListingPrinter(TOutputBuffer& out, const TListing& listing) {
    return std::make_unique<TTextListingPrinter>(out, listing.SortKey, listing.Separator,
                                                 TTextListingPrinter::NoHeader);
}

std::string TextListing(const TListing& listing) {
    std::string text;
    TOutputBuffer out(AppendingTo(text));
    PrintListing(*TextListingPrinter(out, listing), out, listing);
    // Must come before the return, so that the text is finished first.
    out.Finish();
    return text;
}
