#pragma once

#include <memory>
#include <string>

class TListingPrinter;
class TOutputBuffer;
struct TListing;

// The listing as the text-file output writes its lines, without the header of a record
// listing: each record's summary, or each track's line, in UTF-8 (a tab stays a tab), each
// ended by LF; under the listing's sort key and separator.
std::unique_ptr<TListingPrinter> TextListingPrinter(TOutputBuffer& out, const TListing& listing);

// The same text whole.
std::string TextListing(const TListing& listing);
