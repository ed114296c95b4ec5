/*
 * Checks the one-line summary of a record and the medium abbreviations that appear in it. Each
 * case is made into a record and passed on with a sort key and a separator, both of which shape
 * the text. The abbreviations are then checked code by code, including codes that have none.
 */
#include "output/RecordSummary.h"

#include "OutputFixture.h"
#include "model/Medium.h"

#include <gtest/gtest.h>

namespace {

struct TSummaryCase {
    const char* Name;
    OutputFixture::TRecordSpec Record;
    // Changes the text itself: in these cases skArtist puts the artist before the title, and
    // skPlayTime adds the total time in brackets.
    uint8_t SortKey;
    std::string Separator;
    std::string Summary;
};

void PrintTo(const TSummaryCase& value, std::ostream* out) {
    *out << value.Name;
}

class RecordSummaryTest : public OutputFixture,
                          public ::testing::WithParamInterface<TSummaryCase> {};

TEST_P(RecordSummaryTest, JoinsTheFieldsBySeparator) {
    EXPECT_EQ(RecordSummary(*Make(GetParam().Record), GetParam().SortKey, GetParam().Separator),
              GetParam().Summary);
}

// The total of PiecesCountedAndPlural is 40:00 + 35:13 = 75:13, with minutes not carried into
// hours; 4:30 + 4:35 gives 9:05, padded to " 9:05". In CutTo255Characters the title takes 250
// characters and the separator 3, which leaves 2 for the artist, "Th"; the medium, the track count
// and the full stop are lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSummaryTest,
    ::testing::Values(
        TSummaryCase{"OnePieceWritesNoCount",
                     {"Night Songs", "The Lanterns", mdCD, 1, OutputFixture::Untimed(5)},
                     skTitle,
                     " - ",
                     "Night Songs - The Lanterns - CD - 5 tracks."},
        TSummaryCase{
            "PiecesCountedAndPlural",
            {"Open Roads", "The Lanterns", mdLP, 3, {{"Side A", 40, 0}, {"Side B", 35, 13}}},
            skPlayTime,
            " - ",
            "Open Roads - The Lanterns - 3 LPs - 2 tracks (75:13)."},
        TSummaryCase{"OneTrackIsStillTracks",
                     {"Solo", "Ann Bell", mdSingle, 2, OutputFixture::Untimed(1)},
                     skMedium,
                     " - ",
                     "Solo - Ann Bell - 2 Singles - 1 tracks."},
        TSummaryCase{"EpWrittenAsCd",
                     {"Four Songs", "The Owls", mdEP, 1, OutputFixture::Untimed(4)},
                     skTitle,
                     " - ",
                     "Four Songs - The Owls - CD - 4 tracks."},
        TSummaryCase{"TabBetweenFieldsArtistFirst",
                     {"Night Songs", "The Lanterns", mdCassette, 1, OutputFixture::Untimed(2)},
                     skArtist,
                     "\t",
                     "The Lanterns\tNight Songs\tMC\t2 tracks."},
        TSummaryCase{"ShortTotalPaddedToTwoColumns",
                     {"Brief", "The Owls", mdVideo, 1, {{"One", 4, 30}, {"Two", 4, 35}}},
                     skPlayTime,
                     ";",
                     "Brief;The Owls;Video;2 tracks ( 9:05)."},
        TSummaryCase{"CutTo255Characters",
                     {std::string(250, 't'), "The Owls", mdCD, 1, OutputFixture::Untimed(1)},
                     skTitle,
                     " - ",
                     std::string(250, 't') + " - Th"}),
    [](const ::testing::TestParamInfo<TSummaryCase>& info) { return info.param.Name; });

TEST(MediumAbbreviationTest, EpSharesCdAndUnknownCodesHaveNone) {
    // The position in the list is the medium code: 2 and 4 both read CD, and 6 is the first code
    // without an abbreviation.
    const std::vector<std::string_view> expected = {"LP", "MC", "CD", "Single", "CD", "Video", ""};
    for (uint8_t code = 0; code < expected.size(); ++code) {
        // Converted to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(MediumAbbreviation(code), expected[code]) << int(code);
    }
    // The largest value a code can take, far past the last known one.
    EXPECT_EQ(MediumAbbreviation(255), "");
}

} // namespace
