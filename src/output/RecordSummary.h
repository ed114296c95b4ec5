#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TOutputBuffer;
class TRecord;

// The one-line summary of a record in a listing: title and artist (artist first under sort
// key 1), the pieces and medium ("2 LPs"), the number of tracks and, under sort key 3, the total
// play time, joined by `separator` and ended by a full stop; cut to 255 characters.
// "Night Songs - The Lanterns - CD - 5 tracks."
std::string RecordSummary(const TRecord& record, uint8_t sortKey, std::string_view separator);

// The same summary written as a printed line (TPrintedLine) into `out`.
void AddRecordSummaryLine(TOutputBuffer& out, const TRecord& record, uint8_t sortKey,
                          std::string_view separator);
