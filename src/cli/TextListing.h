#pragma once

#include <string>

struct TListing;

// The listing as the text-file output writes its lines, without the header of a record
// listing: each record's summary, or each track's line, in UTF-8 (a tab stays a tab), each
// ended by LF.
std::string TextListing(const TListing& listing);
