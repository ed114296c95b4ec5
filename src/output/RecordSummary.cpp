#include "output/RecordSummary.h"

#include "model/Medium.h"
#include "model/SortOrders.h"
#include "model/TRecord.h"
#include "model/TextFunctions.h"

std::string RecordSummary(const TRecord& record, uint8_t sortKey, std::string_view separator) {
    const bool artistFirst = sortKey == skArtist;
    std::string line;
    line += artistFirst ? record.Artist() : record.Title();
    line += separator;
    line += artistFirst ? record.Title() : record.Artist();
    line += separator;
    const bool severalPieces = record.Pieces() > 1;
    if (severalPieces) {
        line += std::to_string(record.Pieces());
        line += ' ';
    }
    // A code that names no medium leaves out the whole field, its separator too.
    if (const std::string_view medium = MediumAbbreviation(record.Medium()); !medium.empty()) {
        line += medium;
        if (severalPieces) {
            line += 's';
        }
        line += separator;
    }
    line += std::to_string(record.TrackCount());
    line += " tracks";
    if (sortKey == skPlayTime) {
        line += " (";
        line += PlayTimeText(record.TotalTime());
        line += ')';
    }
    line += '.';
    return CutText(line);
}
