#pragma once

#include "output/PrintLines.h"

#include <string>
#include <vector>

class TRecord;

// The printout of one record: an empty line; title " - " artist; the number of tracks with the
// total play time when it is known; an empty line; one line per track in playing order, its
// name (with the track's artist in brackets on a compilation) and, when the track has a time,
// the time in a column after the longest name; an empty line. Each line is cut to 255
// characters.
std::vector<std::string> RecordPrintoutLines(const TRecord& record);

// Starts printing the record's printout as one job, after the printer's readiness test (see
// PrintLines); none when the printer is not ready.
std::unique_ptr<host::TPrintJob> PrintRecord(host::TPrinter& printer, const TRecord& record);
