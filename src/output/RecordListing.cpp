#include "output/RecordListing.h"

#include <array>

namespace {

// The word for each sort key in the header, with the space that follows it.
constexpr std::array<std::string_view, 4> SortKeyWords = {"title ", "artist ", "medium ",
                                                          "play time "};

} // namespace

std::string RecordListingHeader(uint8_t sortKey, size_t count) {
    std::string header = "Search records - sorted by ";
    if (sortKey < SortKeyWords.size()) {
        header += SortKeyWords[sortKey];
    }
    header += '(';
    header += std::to_string(count);
    header += ')';
    return header;
}
