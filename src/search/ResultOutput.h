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

// Prints one record with its track list. The printout goes on while the program does (with
// " Printing... " shown on the menu bar's line); a printer that is not ready is reported at
// once, one that fails during the printout, or whose spooler has not taken it within the
// printer's time limit, when that is known.
void PrintFoundRecord(const TRecord& record, host::TPrinter& printer);

// The record listing (a header, an empty line, one summary per record) or the track listing
// (one line per track) written to a text file the user chooses in "Save on text file".
TListingResult WriteRecordListing(const TRecordResultSet& results, TSearchContext& context);
TListingResult WriteTrackListing(const TTrackResultSet& results, TSearchContext& context);

// The same listings sent to the printer, reported as PrintFoundRecord is.
void PrintRecordListing(const TRecordResultSet& results, TSearchContext& context);
void PrintTrackListing(const TTrackResultSet& results, TSearchContext& context);
