/*
 * Checks the matching rules one level below a search: whether a text contains a piece, and whether
 * a single record or track meets a compiled query. The tests fill TCompiledQuery by hand instead
 * of compiling one, so their texts are already in capitals and each condition needs its Wanted
 * flag set beside its value. Conditions left unset do not restrict the match.
 */
#include "host/CaseText.h"
#include "model/ModelFixture.h"
#include "model/TextFunctions.h"
#include "query/QueryMatching.h"
#include "query/TCompiledQuery.h"

#include <gtest/gtest.h>

namespace {

struct TPieceCase {
    const char* Text;
    const char* Piece; // as the user typed it
    bool Found;
    friend void PrintTo(const TPieceCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Piece) << " in " << QuotedCaseText(c.Text);
    }
};

class ContainsTest : public ::testing::TestWithParam<TPieceCase> {};

TEST_P(ContainsTest, PieceIsFoundOnlyContiguousWithAToZFolded) {
    const TPieceCase& c = GetParam();
    // Only the piece is upper-cased beforehand; the text goes in as stored, and the search folds
    // it while comparing.
    EXPECT_EQ(ContainsUpperCased(c.Text, UpperCase(c.Piece)), c.Found)
        << c.Text << " / " << c.Piece;
}

// A space in the piece counts: "road " is in "Road Songs" but not in "Long Road", where nothing
// follows the d. Bytes 0xD4 and 0x8A are È and è, yet they do not match, because folding stops at
// A to Z. An empty piece is found even in an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContainsTest,
    ::testing::Values(TPieceCase{"Long Road", "road", true}, TPieceCase{"ROADSIDE", "road", true},
                      TPieceCase{"Rd.", "road", false}, TPieceCase{"Ro ad", "road", false},
                      TPieceCase{"Road Songs", "road ", true},
                      TPieceCase{"Long Road", "road ", false},
                      // Accented letters are compared exactly as stored (CP437 0x8A, 0xD4).
                      TPieceCase{"\xD4nfant", "\x8A", false}, TPieceCase{"caf\x8A", "\x8A", true},
                      TPieceCase{"", "a", false}, TPieceCase{"", "", true},
                      TPieceCase{"ab", "abc", false}, TPieceCase{"xxAbC", "abc", true}));

class QueryMatchTest : public ModelFixture {};

TEST_F(QueryMatchTest, RecordConditionsAllHoldAndTheMediumOnlyQueryFindsItsMedium) {
    const auto lp = Record("Long Road", "The Lanterns", mdLP);
    const auto cd = Record("Night Songs", "The Lanterns", mdCD);
    TCompiledQuery criteria;
    criteria.MediumWanted = true;
    // Buttons and medium codes are numbered differently, so a button's position has to be
    // translated before it can be compared with a record's medium.
    criteria.MediumCode = WantedMediumCode(1); // the second button: LP
    EXPECT_TRUE(RecordMatches(*lp, criteria));
    EXPECT_FALSE(RecordMatches(*cd, criteria));

    criteria.TitleWanted = true;
    criteria.Title = "NIGHT";
    // The medium still fits this record; the title alone rules it out.
    EXPECT_FALSE(RecordMatches(*lp, criteria));
    criteria.MediumCode = WantedMediumCode(0); // CD
    EXPECT_TRUE(RecordMatches(*cd, criteria));
    criteria.ArtistWanted = true;
    // Differs from the stored artist in the last letter only, while the medium and title set above
    // still fit.
    criteria.Artist = "LANTERNZ";
    EXPECT_FALSE(RecordMatches(*cd, criteria));
    // The record's key is never looked at: its normalised title would match "NIGHTSONGS".
    criteria = TCompiledQuery{};
    criteria.TitleWanted = true;
    criteria.Title = "NIGHTSONGS";
    EXPECT_FALSE(RecordMatches(*cd, criteria));
}

TEST_F(QueryMatchTest, TrackTimeComparisonsNeverMatchATrackWithoutTime) {
    auto record = Record("Times", "Band", mdCD,
                         {{"None"}, {"Short", 2, 59}, {"Three", 3, 0}, {"Long", 3, 1}});
    struct TCase {
        TTimeComparison Comparison;
        int Minutes;
        int Seconds;
        std::vector<bool> Found; // None, Short, Three, Long
    };
    // With a bound of 0:00, Equal still finds nothing, since a track without time does not count
    // as one lasting 0:00. Longer than 0:00 finds the three timed tracks and still leaves None
    // out.
    const std::vector<TCase> cases = {
        {TTimeComparison::Shorter, 3, 0, {false, true, false, false}},
        {TTimeComparison::Equal, 3, 0, {false, false, true, false}},
        {TTimeComparison::Longer, 3, 0, {false, false, false, true}},
        {TTimeComparison::Shorter, 0, 0, {false, false, false, false}},
        {TTimeComparison::Equal, 0, 0, {false, false, false, false}},
        {TTimeComparison::Longer, 0, 0, {false, true, true, true}},
        // Minutes first: 2:59 is shorter than 3:00 although 59 seconds are more than 0.
        {TTimeComparison::Longer, 2, 58, {false, true, true, true}},
    };
    for (const TCase& c : cases) {
        // A fresh query for each row, so that only the time condition is in play.
        TCompiledQuery criteria;
        criteria.TimeWanted = true;
        criteria.Time = {c.Comparison, c.Minutes, c.Seconds};
        // Track numbers start at 1 and Found at 0, hence the n - 1. The 4 is the number of tracks
        // above, and each Found list needs that many entries.
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(TrackMatches(*record->Track(n), criteria), c.Found[n - 1])
                << "track " << n << " against " << c.Minutes << ":" << c.Seconds;
        }
    }
}

TEST_F(QueryMatchTest, TrackArtistIsTheCompilationTracksOwnOrTheRecordsArtist) {
    // These tracks are given no artist of their own, so a match on them must come from the
    // record's artist.
    auto plain = Record("Solo", "Vized", mdLP, {{"One"}, {"Two"}});
    TRecordData data =
        Data("Various", "Vized", mdCD, {{"A", 0, 0, "Vized"}, {"B", 0, 0, "Other"}}, true);
    auto compilation = TRecord::Make(std::move(data), context);
    TCompiledQuery criteria;
    criteria.ArtistWanted = true;
    criteria.Artist = "VIZ";
    EXPECT_TRUE(TrackMatches(*plain->Track(1), criteria));
    EXPECT_TRUE(TrackMatches(*plain->Track(2), criteria));
    EXPECT_TRUE(TrackMatches(*compilation->Track(1), criteria));
    // The compilation itself is by Vized, but that does not help track B, whose own artist is
    // Other.
    EXPECT_FALSE(TrackMatches(*compilation->Track(2), criteria));
    criteria.MediumWanted = true;
    criteria.MediumCode = mdCD;
    // The artist still fits; the medium is taken from the track's record, and this one is an LP.
    EXPECT_FALSE(TrackMatches(*plain->Track(1), criteria));
    EXPECT_TRUE(TrackMatches(*compilation->Track(1), criteria));
}

} // namespace
