/*
 * Checks how the record and track result sets take in, order, look up and drop entries. Most tests
 * build records through the fixture, offer them or their tracks with Insert, call Sort and compare
 * the titles read back in the set's own order. Sorting tracks takes the whole context, sorting
 * records just the preferences. The sort key given at construction also matters to Insert, which
 * can turn an entry away.
 */
#include "model/ModelFixture.h"
#include "model/SortOrders.h"
#include "search/TRecordResultSet.h"
#include "search/TTrackResultSet.h"

#include <gtest/gtest.h>

namespace {

class ResultSetTest : public ModelFixture {
protected:
    // The owner's title is joined on so that equal track titles from different records can be told
    // apart, as in "Same/First" and "Same/Second".
    static std::vector<std::string> Titles(const TTrackResultSet& set) {
        std::vector<std::string> titles;
        for (const auto& track : set.Tracks()) {
            titles.push_back(track->Title() + "/" + track->Owner()->Title());
        }
        return titles;
    }
    static std::vector<std::string> Titles(const TRecordResultSet& set) {
        std::vector<std::string> titles;
        for (const auto& record : set.Records()) {
            titles.push_back(record->Title());
        }
        return titles;
    }
};

// Turning the direction round is not the same as reading the list backwards: Alpha and Zulu change
// ends, but Same/Second stands before Same/First both times, although First's track was offered
// first.
TEST_F(ResultSetTest, EqualTracksComeOutInTheReverseOfTheOfferingOrderInEitherDirection) {
    auto first = Record("First", "Band", mdCD, {{"Same"}, {"Alpha"}});
    auto second = Record("Second", "Band", mdCD, {{"Same"}, {"Zulu"}});
    for (int16_t direction : {1, -1}) {
        Preferences.SortDirection = direction;
        // A new set for each direction, so both sorts start from the same offering order. Four
        // tracks go into a set made with 2, so that number does not limit the count.
        TTrackResultSet set(skTitle, 2);
        for (const auto& record : {first, second}) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                set.Insert(record->Track(n));
            }
        }
        set.Sort(context);
        const std::vector<std::string> expected =
            direction > 0 ? std::vector<std::string>{"Alpha/First", "Same/Second", "Same/First",
                                                     "Zulu/Second"}
                          : std::vector<std::string>{"Zulu/Second", "Same/Second", "Same/First",
                                                     "Alpha/First"};
        EXPECT_EQ(Titles(set), expected) << "direction " << direction;
    }
}

TEST_F(ResultSetTest, PlayTimeKeyLeavesOutEntriesWithoutTimeAndOrdersBySeconds) {
    auto timed = Record("Timed", "Band", mdCD, {{"Long", 9, 5}, {"Untimed"}, {"Short", 1, 0}});
    auto untimed = Record("Untimed", "Band", mdCD, {{"Nothing"}});
    TRecordResultSet records(skPlayTime, 2);
    EXPECT_TRUE(records.Insert(timed));
    // Timed was accepted although one of its tracks has no time; this record has no timed track at
    // all and is refused.
    EXPECT_FALSE(records.Insert(untimed));
    EXPECT_EQ(records.Count(), 1);

    TTrackResultSet tracks(skPlayTime, 2);
    for (int n = 1; n <= 3; ++n) {
        tracks.Insert(timed->Track(n));
    }
    // Two of the four tracks offered have no time, and the expected list holds just the other two.
    tracks.Insert(untimed->Track(1));
    tracks.Sort(context);
    EXPECT_EQ(Titles(tracks), (std::vector<std::string>{"Short/Timed", "Long/Timed"}));
}

TEST_F(ResultSetTest, RecordOfferedTwiceIsKeptOnceInSortOrder) {
    auto b = Record("Bravo", "Band");
    auto a = Record("Alpha", "Band");
    TRecordResultSet set(skTitle, 3);
    set.Insert(b);
    set.Insert(a);
    set.Insert(b);
    set.Sort(Preferences);
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(set.At(1), a);
    // Positions count from 1, and the end is set by the entries held: the set was made with 3 but
    // holds two, so 3 is out of range.
    EXPECT_THROW(set.At(3), std::out_of_range);
}

TEST_F(ResultSetTest, DeleteGoesByIdentityEvenWhenTheOrderHasGoneStale) {
    auto catalogue = std::make_shared<TMusicCollection>("T", "");
    for (const char* title : {"Alpha", "Bravo", "Charlie"}) {
        catalogue->AddRecord(Record(title, "Band"));
    }
    TRecordResultSet set(skTitle, 3);
    for (const auto& record : catalogue->Records()) {
        set.Insert(record);
    }
    set.Sort(Preferences);
    // Renaming Alpha to Zulu moves it in the catalogue, not in the set.
    const std::shared_ptr<TRecord> alpha = set.At(1);
    ASSERT_EQ(catalogue->ReplaceRecord(alpha, Data("Zulu", "Band"), context), TRecordChange::Done);
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Zulu", "Bravo", "Charlie"}));
    // Zulu now stands ahead of Bravo, so a search trusting the title order could miss it. The
    // second call finds nothing left and returns false.
    EXPECT_TRUE(set.Delete(*alpha));
    EXPECT_FALSE(set.Delete(*alpha));
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Bravo", "Charlie"}));
}

TEST_F(ResultSetTest, ArtistKeyLooksArtistsUpInOfferingOrderAndNeverAddsAnEmptyOne) {
    TRecordData data = Data(
        "Mix", "Various", mdCD,
        {{"One", 0, 0, "Zeta Band"}, {"Two", 0, 0, "Alpha Band"}, {"Three", 0, 0, "Zeta Band"}},
        true);
    auto compilation = TRecord::Make(std::move(data), context);
    // A track whose own artist is empty (as a damaged or old file may hold).
    auto blank = std::make_shared<TTrackList>(1, 1);
    blank->Insert(std::make_shared<TTrack>("Four", "", TPlayTime{}));
    TRecordData blankData = Data("Blank", "Various", mdCD, {}, true);
    blankData.Tracks = blank;
    auto blankRecord = TRecord::Make(std::move(blankData), context);

    // Counted after both records are built, so codes added while making them do not enter the
    // difference.
    const int before = Codes.Count();
    Preferences.VerifyMode = 2; // every new code is shown
    Shown.clear();
    ShownArtists.clear();
    TTrackResultSet set(skArtist, 4);
    for (int n = 1; n <= 3; ++n) {
        set.Insert(compilation->Track(n));
    }
    set.Insert(blankRecord->Track(1));
    set.Sort(context);
    // Zeta Band is on two tracks but is shown once, and before Alpha Band because its track was
    // offered first. The empty artist is not shown.
    EXPECT_EQ(ShownArtists, (std::vector<std::string>{"Zeta Band", "Alpha Band"}));
    EXPECT_EQ(Codes.Count(), before + 2);
    // The empty code sorts first; then Alpha's track, then Zeta's by track key.
    EXPECT_EQ(Titles(set),
              (std::vector<std::string>{"Four/Blank", "Two/Mix", "One/Mix", "Three/Mix"}));
}

} // namespace
