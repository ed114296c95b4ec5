#pragma once

#include <memory>
#include <string>
#include <string_view>

class TListingPrinter;
class TOutputBuffer;

// Writes a CP437 text as a JSON string in UTF-8: in double quotes, with double quotes and
// backslashes escaped, the control bytes (0x00-0x1F and 0x7F, which only a damaged text holds)
// as \b, \f, \n, \r, \t or \u00XX, every other byte as its character.
void AddJsonString(TOutputBuffer& out, std::string_view cp437);

// The same string on its own.
std::string JsonString(std::string_view cp437);

// A listing as one JSON document: the catalogue's name and description, and an array of
// its records, each with its tracks, or of its tracks, each with its record's title, artist
// and medium. Times are "M:SS", null when not known.
std::unique_ptr<TListingPrinter> JsonListingPrinter(TOutputBuffer& out);
