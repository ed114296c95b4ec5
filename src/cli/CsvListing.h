#pragma once

#include <memory>
#include <string>
#include <string_view>

class TListingPrinter;
class TOutputBuffer;

// Writes a CP437 text as one field of a CSV row (RFC 4180), in UTF-8: in double quotes, its
// own double quotes doubled, when it holds a comma, a double quote or a line break. Line breaks
// and tabs are kept; any other control byte is the glyph the screen shows for it.
void AddCsvField(TOutputBuffer& out, std::string_view cp437);

// The same field on its own.
std::string CsvField(std::string_view cp437);

// A listing as CSV: a header row, then one row per record (title, artist, medium, pieces,
// tracks, total time, compilation, notes, text file) or per track (title, artist, time, record
// title, record artist, medium, track number). Rows end with CR LF; times are M:SS, empty when
// not known.
std::unique_ptr<TListingPrinter> CsvListingPrinter(TOutputBuffer& out);
