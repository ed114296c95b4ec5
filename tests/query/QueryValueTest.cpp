/*
 * Follows a query from what was entered to the entries found. CompileQuery either gives a compiled
 * query or names the problem, and CollectTracks and CollectRecords then fill result sets from a
 * catalogue. Part of the result lies outside the sets, as Found flags on the catalogue's own
 * tracks, so each collection overwrites what the last one left there. The sets, in contrast, keep
 * their tracks whatever happens to the catalogue later.
 */
#include "model/ModelFixture.h"
#include "model/SortOrders.h"
#include "model/TMusicCollection.h"
#include "query/FoundEntries.h"
#include "query/TCompiledQuery.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"

#include <gtest/gtest.h>

namespace {

struct TCompileCase {
    const char* Name;
    TQuery Query;
    bool Complete;
};

class CompileQueryTest : public ::testing::TestWithParam<TCompileCase> {};

// What is wrong comes back as a value; nothing is shown to anyone.
TEST_P(CompileQueryTest, IncompleteQueriesAreReportedAsAProblem) {
    const TCompileCase& c = GetParam();
    const TQueryCompilation compiled = CompileQuery(c.Query);
    // The two results must agree: there is a compiled query exactly when no problem is reported.
    EXPECT_EQ(compiled.Query.has_value(), c.Complete);
    EXPECT_EQ(compiled.Problem, c.Complete ? TQueryProblem::None : TQueryProblem::Incomplete);
}

// An absent field means the condition was not asked for, while an empty text means it was asked
// for and left blank. EmptyArtist is therefore incomplete although its medium would be enough
// alone, as MediumOnly shows.
INSTANTIATE_TEST_SUITE_P(
    Queries, CompileQueryTest,
    ::testing::Values(TCompileCase{"NoCondition", TQuery{}, false},
                      TCompileCase{"EmptyTitle", TQuery{"", {}, {}, {}}, false},
                      TCompileCase{"EmptyArtist", TQuery{{}, "", mdLP, {}}, false},
                      TCompileCase{"Title", TQuery{"road", {}, {}, {}}, true},
                      TCompileCase{"MediumOnly", TQuery{{}, {}, mdCD, {}}, true},
                      TCompileCase{"TimeOnly", TQuery{{}, {}, {}, TTimeBound{}}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

class QueryValueTest : public ModelFixture {};

TEST_F(QueryValueTest, CompilingUpperCasesTheTextsOnce) {
    // The optional may be dereferenced only because this query is complete; for an incomplete one
    // it is empty.
    const TCompiledQuery compiled = *CompileQuery(TQuery{"Road", "owls", mdLP, {}}).Query;
    EXPECT_EQ(compiled.Title, "ROAD");
    EXPECT_EQ(compiled.Artist, "OWLS");
    EXPECT_TRUE(compiled.MediumWanted);
    EXPECT_EQ(compiled.MediumCode, mdLP);
    EXPECT_FALSE(compiled.TimeWanted);
}

// A new search clears the flags of the last one, on every track, whichever search it is.
TEST_F(QueryValueTest, ANewSearchClearsEveryFoundFlagOfTheLastOne) {
    TMusicCollection catalogue("T", "");
    catalogue.AddRecord(Record("Long Road", "Owls", mdCD, {{"Road One"}, {"Side"}}));
    catalogue.AddRecord(Record("Night", "Owls", mdCD, {{"Roadhouse"}}));
    const TCompiledQuery road = *CompileQuery(TQuery{"road", {}, {}, {}}).Query;
    // Walks the whole catalogue and not a result set, so that a stale flag on any track is
    // counted.
    auto foundTracks = [&catalogue] {
        int found = 0;
        for (const auto& record : catalogue.Records()) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                found += record->Track(n)->Found() ? 1 : 0;
            }
        }
        return found;
    };
    TRecordResultSet records(skTitle, 2);
    TTrackResultSet tracks(skTitle, 2);
    CollectTracks(catalogue, &road, records, tracks);
    // Road One and Roadhouse. Side is not found, although its record is called Long Road: only the
    // track's own title counts.
    EXPECT_EQ(foundTracks(), 2);
    const TCompiledQuery side = *CompileQuery(TQuery{"side", {}, {}, {}}).Query;
    TRecordResultSet again(skTitle, 2);
    TTrackResultSet sideTracks(skTitle, 2);
    CollectTracks(catalogue, &side, again, sideTracks);
    // Had the two flags of the first search stayed, this would be 3.
    EXPECT_EQ(foundTracks(), 1);
    // Records().At counts from 0 but Track from 1, so this is Side on Long Road.
    EXPECT_TRUE(catalogue.Records().At(0)->Track(2)->Found());
    TRecordResultSet all(skTitle, 2);
    // Collecting records, even without a query, also clears the track flags.
    CollectRecords(catalogue, nullptr, all);
    EXPECT_EQ(foundTracks(), 0);
}

// The tracks a set found stay what they were when an edit gives their record new tracks, or the
// record leaves the catalogue.
TEST_F(QueryValueTest, TrackSetKeepsItsTracksThroughAnEditAndADeletion) {
    auto catalogue = std::make_shared<TMusicCollection>("T", "");
    catalogue->AddRecord(Record("Long Road", "Owls", mdLP, {{"Road One"}, {"Road Two"}}));
    TRecordResultSet records(skTitle, 1);
    TTrackResultSet tracks(skMedium, 1);
    // Without a query every track is taken.
    CollectTracks(*catalogue, nullptr, records, tracks);
    tracks.Sort(context);
    // This pointer keeps the record alive once the catalogue has dropped it, so the comparisons
    // below have something to compare with.
    const std::shared_ptr<TRecord> record = catalogue->Records().At(0);
    ASSERT_EQ(
        catalogue->ReplaceRecord(record, Data("Long Road", "Owls", mdCD, {{"Other"}}), context),
        TRecordChange::Done);
    catalogue->RemoveRecord(*record);
    // Still the two tracks from before the edit; the new track Other does not enter the set.
    ASSERT_EQ(tracks.Count(), 2);
    EXPECT_EQ(tracks.At(1)->Title(), "Road One");
    EXPECT_EQ(tracks.At(2)->Title(), "Road Two");
    EXPECT_EQ(tracks.RecordOf(1), record);
    // A track that the edit replaced still names its old record as owner.
    EXPECT_EQ(tracks.SharedAt(2)->Owner(), record);
    // Positions run from 1 to Count, so 3 is the first one past the end.
    EXPECT_THROW(tracks.At(3), std::out_of_range);
}

} // namespace
