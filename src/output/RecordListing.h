#pragma once

#include "model/TRecord.h"
#include "output/RecordSummary.h"
#include "output/SharedItemRange.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The first line of a record listing, naming the sort key and the number of records:
// "Search records - sorted by play time (3)".
std::string RecordListingHeader(uint8_t sortKey, size_t count);

// The lines of a record listing for a text file or the printer: the header, an empty line, and
// the summary of each record in the order given.
template <SharedItemRange<TRecord> Records>
std::vector<std::string> RecordListingLines(uint8_t sortKey, const Records& records,
                                            std::string_view separator) {
    std::vector<std::string> lines;
    lines.push_back(
        RecordListingHeader(sortKey, static_cast<size_t>(std::ranges::distance(records))));
    lines.emplace_back();
    for (const auto& record : records) {
        lines.push_back(RecordSummary(*record, sortKey, separator));
    }
    return lines;
}
