#pragma once

namespace host {
class TPrinter;
}
class TRecord;
class TRecordResultSet;
class TTrackResultSet;
struct TSearchContext;

// What became of a listing written to a text file.
enum class TListingResult { Written, Cancelled, Failed };

// Prints one record with its track list; a printer that is not ready, or fails during the
// printout, is reported.
void PrintFoundRecord(const TRecord& record, host::TPrinter& printer);

// The record listing (a header, an empty line, one summary per record) or the track listing
// (one line per track) written to a text file the user chooses in "Save on text file".
TListingResult WriteRecordListing(const TRecordResultSet& results, TSearchContext& context);
TListingResult WriteTrackListing(const TTrackResultSet& results, TSearchContext& context);

// The same listings sent to the printer; a printer that is not ready, or fails during the
// listing, is reported.
void PrintRecordListing(const TRecordResultSet& results, TSearchContext& context);
void PrintTrackListing(const TTrackResultSet& results, TSearchContext& context);
