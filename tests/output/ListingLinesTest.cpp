/*
 * Checks the text lines made for listings of records and of tracks, with the separator passed in
 * by the caller. A record listing starts with a header holding the sort key and the count, then an
 * empty line; a track listing has only its track lines.
 */
#include "OutputFixture.h"
#include "output/RecordListing.h"
#include "output/TrackListing.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class ListingLinesTest : public OutputFixture {};

// The tracks have no times, so each summary ends with the number of tracks.
TEST_F(ListingLinesTest, RecordListingIsHeaderEmptyLineAndSummariesInOrder) {
    const std::vector<std::shared_ptr<TRecord>> records = {
        Make({"Night Songs", "The Lanterns", mdCD, 1, Untimed(5)}),
        Make({"Four Songs", "The Owls", mdEP, 2, Untimed(4)}),
    };
    EXPECT_EQ(RecordListingLines(skArtist, records, "\t"),
              (Lines{"Search records - sorted by artist (2)", "",
                     "The Lanterns\tNight Songs\tCD\t5 tracks.",
                     "The Owls\tFour Songs\t2 CDs\t4 tracks."}));
}

// Without records the header and the empty line are still there, with a count of 0.
TEST_F(ListingLinesTest, HeaderNamesTheSortKey) {
    const std::vector<std::pair<uint8_t, std::string>> cases = {
        {skTitle, "Search records - sorted by title (0)"},
        {skArtist, "Search records - sorted by artist (0)"},
        {skMedium, "Search records - sorted by medium (0)"},
        {skPlayTime, "Search records - sorted by play time (0)"},
    };
    for (const auto& [sortKey, header] : cases) {
        EXPECT_EQ(RecordListingLines(sortKey, std::vector<std::shared_ptr<TRecord>>(), " - "),
                  (Lines{header, ""}));
    }
}

// Minutes are padded to two places, so 3 and 5 print as " 3:05". A time of 0:00 prints as nothing,
// but the separator before it stays.
TEST_F(ListingLinesTest, TrackLinesPutTheArtistFirstOnlyUnderSortKeyArtist) {
    const auto record = Make({"Mix",
                              "Various",
                              mdCD,
                              1,
                              {{"Opening", 3, 5, "The Owls"}, {"Untimed", 0, 0, "Ann Bell"}},
                              true});
    EXPECT_EQ(TrackListingLines(skArtist, *record->Tracks(), "\t"),
              (Lines{"The Owls\tOpening\tin \"Mix\"\t 3:05", "Ann Bell\tUntimed\tin \"Mix\"\t"}));
    EXPECT_EQ(
        TrackListingLines(skPlayTime, *record->Tracks(), " - "),
        (Lines{"Opening - The Owls - in \"Mix\" -  3:05", "Untimed - Ann Bell - in \"Mix\" - "}));
    // An empty track list gives no lines at all.
    EXPECT_EQ(TrackListingLines(skTitle, TTrackList(0, 1), " - "), Lines{});
}

} // namespace
