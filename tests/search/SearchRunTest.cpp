/*
 * Runs whole searches, from the query dialog to the result sets, over a catalogue of three
 * records. Keys and expected messages are queued first, because SearchRecordsNow and
 * SearchTracksNow come back only when the dialogs are over. The tests then read the sets, the
 * Found flags on the tracks and the list of ended searches. The expected counts rest on the
 * records added in SetUp, so changing those means counting again.
 */
#include "search/RecordQuery.h"
#include "search/SearchCommands.h"
#include "search/SearchFixture.h"
#include "search/TSearchControlWindow.h"
#include "search/TrackQuery.h"

#include <gtest/gtest.h>

namespace {

class SearchRunTest : public SearchFixture {
protected:
    void SetUp() override {
        // Of the seven tracks in the three records, Road Two, Still and Silence have no time. The
        // play times add up to 14:11, 2:00 and nothing.
        Add(Record("Long Road", "The Lanterns", mdCD,
                   {{"Road One", 3, 0}, {"Side", 6, 10}, {"Road Two"}, {"Roadhouse", 5, 1}}));
        Add(Record("Night Songs", "Vized", mdLP, {{"Quiet", 2, 0}, {"Still"}}));
        Add(Record("No Times", "Vized", mdLP, {{"Silence"}}));
    }
    void SearchRecordsNow(bool all) {
        TSearchContext search = Context();
        SearchRecords(all, search);
    }
    void SearchTracksNow(bool all) {
        TSearchContext search = Context();
        SearchTracks(all, search);
    }
    int FoundTracks() const {
        int found = 0;
        // Walks the catalogue and not a result set, since the flag sits on the track and can be
        // set on one the set leaves out.
        for (const auto& record : catalogue->Records()) {
            for (const auto& track : *record->Tracks()) {
                found += track->Found() ? 1 : 0;
            }
        }
        return found;
    }
};

TEST_F(SearchRunTest, RejectedQueryIsKeptAndTheDialogComesBackUntilCancelled) {
    recordQuery.Criteria = 0;
    ui.Type("road");
    ui.Key(keys::kbEnter);
    ui.ExpectMessage("\x03Incomplete query.");
    ui.Then([this] { EXPECT_EQ(ui.dialogsRun, 2); });
    ui.Key(keys::kbEsc);
    SearchRecordsNow(false);
    // Cancelling keeps the typed title for the next dialog, makes no set and does not count as the
    // end of a search.
    EXPECT_EQ(recordQuery.Title, "road");
    EXPECT_EQ(recordQuery.Criteria, 0);
    EXPECT_EQ(recordResults, nullptr);
    EXPECT_TRUE(endedBy.empty());
}

TEST_F(SearchRunTest, AllRecordsByPlayTimeLeavesOutRecordsWithoutTimes) {
    Preferences.SortKey = 3;
    SearchRecordsNow(true);
    ASSERT_NE(recordResults, nullptr);
    EXPECT_EQ(recordResults->Count(), 2);
    // Result sets count from 1, while the catalogue's Records() count from 0.
    EXPECT_EQ(recordResults->At(1)->Title(), "Night Songs"); // 2:00 before 14:11
    EXPECT_EQ(ui.dialogsRun, 0);
}

TEST_F(SearchRunTest, NothingFoundIsReportedAndEndsTheSearch) {
    Preferences.SortKey = 3;
    // Taking away the first record twice leaves No Times, which has no play time to be listed by.
    catalogue->RemoveRecord(*catalogue->Records().At(0));
    catalogue->RemoveRecord(*catalogue->Records().At(0));
    ui.ExpectMessage("\x03No records found.");
    SearchRecordsNow(true);
    // No window was opened for this search, so its end is reported with null.
    EXPECT_EQ(endedBy, std::vector<TView*>{nullptr});
}

TEST_F(SearchRunTest, TrackSearchFlagsItsTracksAndHoldsEachRecordOnce) {
    trackQuery.Title = "road";
    ui.Key(keys::kbEnter);
    SearchTracksNow(false);
    ASSERT_NE(trackResults, nullptr);
    // Road One, Road Two and Roadhouse match in any letter case, and all three belong to Long
    // Road.
    EXPECT_EQ(trackResults->Count(), 3);
    EXPECT_EQ(recordResults->Count(), 1);
    EXPECT_EQ(FoundTracks(), 3);
    // Windowed output browses the record holding them.
    EXPECT_NE(dynamic_cast<TSearchControlWindow*>(FindResultWindow()), nullptr);

    ClearSearch(recordResults, trackResults);
    SearchRecordsNow(true);
    EXPECT_EQ(FoundTracks(), 0);
}

TEST_F(SearchRunTest, PlayTimeKeyFlagsAMatchWithoutTimeButLeavesItOutOfTheSet) {
    Preferences.SortKey = 3;
    trackQuery.Title = "road";
    ui.Key(keys::kbEnter);
    SearchTracksNow(false);
    EXPECT_EQ(FoundTracks(), 3);
    ASSERT_NE(trackResults, nullptr);
    // Road Two matches and is flagged, but without a time it has no place in a set ordered by
    // time.
    EXPECT_EQ(trackResults->Count(), 2);
    EXPECT_EQ(trackResults->At(1)->Title(), "Road One");
}

TEST_F(SearchRunTest, TimeQueryLongerThanFiveMinutes) {
    trackQuery.Criteria = 8;
    trackQuery.Comparison = 2;
    trackQuery.Minutes = 5;
    trackQuery.Seconds = 0;
    ui.Key(keys::kbEnter);
    SearchTracksNow(false);
    ASSERT_NE(trackResults, nullptr);
    std::vector<std::string> titles;
    for (const auto& track : trackResults->Tracks()) {
        titles.push_back(track->Title());
    }
    // Roadhouse at 5:01 is over by one second. Road One and Quiet are too short, and a track
    // without a time does not count as longer.
    EXPECT_EQ(titles, (std::vector<std::string>{"Roadhouse", "Side"}));
}

TEST_F(SearchRunTest, AllTracksWindowedIsRefusedAndReleasesBothSets) {
    ui.ExpectMessage("\x03Not compatible with this kind of output.");
    SearchTracksNow(true);
    EXPECT_EQ(recordResults, nullptr);
    EXPECT_EQ(trackResults, nullptr);
    // A refusal is not an end of the search, and the command stays available for another kind of
    // output.
    EXPECT_TRUE(endedBy.empty());
    EXPECT_TRUE(TView::CommandEnabled(cmAllTracks));
}

TEST_F(SearchRunTest, AllTracksFlagsNothingAndCollectsNoRecord) {
    Preferences.OutputMode = 2;
    ui.Key(keys::kbEsc); // the file dialog is cancelled: both sets stay held
    SearchTracksNow(true);
    ASSERT_NE(trackResults, nullptr);
    // 4 + 2 + 1 tracks, those without a time included. The record set exists but stays empty, as
    // nothing was matched.
    EXPECT_EQ(trackResults->Count(), 7);
    EXPECT_EQ(recordResults->Count(), 0);
    EXPECT_EQ(FoundTracks(), 0);
}

} // namespace
