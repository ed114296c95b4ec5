/*
 * Checks the window that steps through the records a search found, and the gauge in it that shows
 * the position as a count and a bar. The gauge tests build a TPositionGauge on its own. The window
 * tests fill the catalogue, call Open to show all of it as a result, then hand commands straight
 * to the window with Send and look at the record window, the desktop and the fixture's lists of
 * edits and ended searches. Keys that answer a question have to be queued before the command that
 * asks it.
 */
#include "records/RecordViewCommands.h"
#include "search/ResultRouting.h"
#include "search/SearchCommands.h"
#include "search/SearchFixture.h"
#include "search/TPositionGauge.h"
#include "search/TSearchControlWindow.h"
#include "ui/TButton.h"
#include "ui/TDeskTop.h"

#include <gtest/gtest.h>

namespace {

struct TGaugeCase {
    uint16_t Value;
    uint16_t Max;
    const char* Count; // the count text without its padding
    // Filled cells out of 20: Value * 20 / Max with halves going up, so 1 of 8 is 2.5 and gives 3,
    // while 1 of 10 is exactly 2.
    size_t FullBlocks;
    friend void PrintTo(const TGaugeCase& c, std::ostream* os) {
        *os << c.Value << " of " << c.Max;
    }
};

class GaugeTest : public ::testing::TestWithParam<TGaugeCase> {};

TEST_P(GaugeTest, CountIsCentredInTwentyAndTheBarRoundsHalvesUp) {
    const TGaugeCase& c = GetParam();
    TPositionGauge gauge(TRect(7, 2, 28, 4), 20, 1, c.Max);
    gauge.SetValue(c.Value);
    const std::string count = gauge.CountText();
    ASSERT_EQ(count.size(), 20u) << "[" << count << "]";
    const size_t start = count.find_first_not_of(' ');
    const size_t end = count.find_last_not_of(' ') + 1;
    EXPECT_EQ(count.substr(start, end - start), c.Count);
    // An odd blank goes to the right: "1 of 10" has 7 characters, so 13 / 2 starts it at column 6
    // and leaves 7 blanks after it.
    EXPECT_EQ(start, (20 - std::string(c.Count).size()) / 2) << "[" << count << "]";
    const std::string bar = gauge.BarText();
    EXPECT_EQ(bar, std::string(c.FullBlocks, '\xDB') + std::string(20 - c.FullBlocks, '\xB0'));
}

// 3277 * 20 is 65540, just past what 16 bits hold, and 65535 * 20 is far past it, so these cases
// fail if the product is cut to uint16_t.
INSTANTIATE_TEST_SUITE_P(Positions, GaugeTest,
                         ::testing::Values(TGaugeCase{1, 1, "1 of 1", 20},
                                           TGaugeCase{1, 3, "1 of 3", 7},
                                           TGaugeCase{1, 8, "1 of 8", 3},
                                           TGaugeCase{1, 10, "1 of 10", 2},
                                           TGaugeCase{2, 4000, "2 of 4000", 0},
                                           TGaugeCase{3277, 4000, "3277 of 4000", 16},
                                           TGaugeCase{4000, 4000, "4000 of 4000", 20},
                                           TGaugeCase{65535, 65535, "65535 of 65535", 20}));

TEST(GaugeValueTest, PositionsOutsideTheRangeAreIgnored) {
    TPositionGauge gauge(TRect(7, 2, 28, 4), 20, 1, 5);
    // 0 and 6 lie just outside 1 to 5, so the gauge keeps the 1 it had; 5 is the last position it
    // takes.
    gauge.SetValue(0);
    gauge.SetValue(6);
    EXPECT_EQ(gauge.Value, 1);
    gauge.SetValue(5);
    EXPECT_EQ(gauge.Value, 5);
}

class SearchControlWindowTest : public SearchFixture {
protected:
    // Up to 9 the titles sort in number order. Compared as text, "Title 10" would come before
    // "Title 2" and shift the positions the tests count on.
    void AddRecords(int count) {
        for (int i = 1; i <= count; ++i) {
            Add(Record("Title " + std::to_string(i), "Band", mdCD, {{"Track", 3, 0}}));
        }
    }
    // Opens the window as a windowed search delivers its results.
    TSearchControlWindow* Open() {
        // The results go in before the context is made, since ShowRecordResults is given nothing
        // else to show. The context itself ends with this method while later commands still reach
        // its callbacks, so the window must not refer to it.
        recordResults = AllRecords();
        TSearchContext search = Context();
        ShowRecordResults(search);
        return dynamic_cast<TSearchControlWindow*>(FindResultWindow());
    }
    static std::string Shown(TSearchControlWindow* window) {
        return window->RecordWindow()->Record()->Title();
    }
    static TButton* FocusedButton(TSearchControlWindow* window) {
        return dynamic_cast<TButton*>(window->TGroup::Current);
    }
    // Goes round the event queue: the command has been dealt with, its question included, by the
    // time this returns.
    void Send(TSearchControlWindow* window, uint16_t command) {
        TEvent event = TEvent::Command(command);
        window->HandleEvent(event);
    }
    std::string GaugeCount(TSearchControlWindow* window) {
        // Flushed first, so that the row read back from the screen is the one drawn after the last
        // command.
        ui.app->FlushScreen();
        return ui.TextOf(window->Gauge(), 0, 0, 20);
    }
};

TEST_F(SearchControlWindowTest, SitsAtTheRightWithTheNextButtonFocusedAndTheFirstRecordBehind) {
    AddRecords(3);
    TSearchControlWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetBounds(), TRect(45, 1, 79, 13));
    EXPECT_EQ(window->Title, "Search control");
    EXPECT_EQ(ui.app->DeskTop->Current, window);
    EXPECT_EQ(FocusedButton(window)->Command, cmNextFound);
    EXPECT_EQ(Shown(window), "Title 1");
    // The record window carries the catalogue's name, which the fixture sets to ROCK.
    EXPECT_EQ(window->RecordWindow()->Title, "ROCK");
    // The record window lies behind the search control window.
    const auto& stacking = ui.app->DeskTop->Stacking();
    EXPECT_EQ(stacking.back(), window);
    EXPECT_EQ(GaugeCount(window), "       1 of 3       ");
    // Record searches stay disabled while the results are open and come back when the search ends.
    EXPECT_FALSE(TView::CommandEnabled(cmSearchRecord));
}

TEST_F(SearchControlWindowTest, OneRecordFocusesEndAndStepsBeyondTheEndsDoNothing) {
    AddRecords(1);
    TSearchControlWindow* window = Open();
    EXPECT_EQ(FocusedButton(window)->Command, cmEndSearch);
    TRecordWindow* shown = window->RecordWindow();
    for (uint16_t command : {cmNextFound, cmPrevFound, cmFirstFound, cmLastFound}) {
        Send(window, command);
        // A real step puts up another window, so the same pointer shows that nothing was replaced.
        EXPECT_EQ(window->RecordWindow(), shown) << command;
    }
    EXPECT_EQ(RecordWindows().size(), 1u);
}

TEST_F(SearchControlWindowTest, StepsReplaceTheRecordWindowAndMoveTheGauge) {
    AddRecords(4);
    TSearchControlWindow* window = Open();
    Send(window, cmNextFound);
    EXPECT_EQ(Shown(window), "Title 2");
    Send(window, cmLastFound);
    EXPECT_EQ(Shown(window), "Title 4");
    EXPECT_EQ(GaugeCount(window), "       4 of 4       ");
    Send(window, cmPrevFound);
    EXPECT_EQ(Shown(window), "Title 3");
    Send(window, cmFirstFound);
    EXPECT_EQ(Shown(window), "Title 1");
    // The old record window went away with each step, and the control window kept the focus
    // although new windows were opened.
    EXPECT_EQ(RecordWindows().size(), 1u);
    EXPECT_EQ(ui.app->DeskTop->Current, window);
}

TEST_F(SearchControlWindowTest, DeletingMovesToTheFollowingRecordOrTheNewLast) {
    AddRecords(5);
    TSearchControlWindow* window = Open();
    // Two steps lead to Title 3. Deleting it lets Title 4 move up into place 3 of 4.
    Send(window, cmNextFound);
    Send(window, cmNextFound);
    ui.Key(keys::kbEnter); // "Sì", the default button of the question
    Send(window, cmDeleteRecord);
    EXPECT_EQ(Shown(window), "Title 4");
    EXPECT_EQ(window->Total, 4);
    EXPECT_EQ(GaugeCount(window), "       3 of 4       ");
    EXPECT_EQ(catalogue->RecordCount(), 4);
    EXPECT_TRUE(catalogue->Modified());

    // Title 5 is now 4 of 4 with nothing after it, so deleting it falls back to the new last
    // record, Title 4 at 3 of 3.
    Send(window, cmLastFound);
    ui.Key(keys::kbEnter);
    Send(window, cmDeleteRecord);
    EXPECT_EQ(Shown(window), "Title 4");
    EXPECT_EQ(GaugeCount(window), "       3 of 3       ");

    ui.Key(keys::kbTab); // to "No"
    ui.Key(keys::kbEnter);
    Send(window, cmDeleteRecord);
    EXPECT_EQ(window->Total, 3);
    EXPECT_EQ(catalogue->RecordCount(), 3);
    EXPECT_TRUE(endedBy.empty());
}

TEST_F(SearchControlWindowTest, DeletingTheOnlyRecordEndsTheSearch) {
    AddRecords(1);
    TSearchControlWindow* window = Open();
    ui.Key(keys::kbEnter);
    Send(window, cmDeleteRecord);
    ASSERT_EQ(endedBy.size(), 1u);
    EXPECT_EQ(endedBy[0], window);
    EXPECT_EQ(catalogue->RecordCount(), 0);
    // Destroyed views are let go here, so window must not be dereferenced from now on.
    ReleaseDestroyedViews(true);
    EXPECT_TRUE(RecordWindows().empty());
    EXPECT_TRUE(TView::CommandEnabled(cmSearchRecord));
}

TEST_F(SearchControlWindowTest, KeptWindowsStayAndSurviveTheEndOfTheSearch) {
    AddRecords(3);
    TSearchControlWindow* window = Open();
    TRecordWindow* first = window->RecordWindow();
    const int column = first->Origin.x;
    Send(window, cmKeepWindow);
    // Keeping cuts the record window loose: it shifts two columns, takes the focus and is no
    // longer the one the next step replaces.
    EXPECT_EQ(first->Origin.x, column + 2);
    EXPECT_FALSE(first->Linked);
    EXPECT_EQ(ui.app->DeskTop->Current, first);
    EXPECT_EQ(window->RecordWindow(), nullptr);

    // The search still stands at record 1, so the step opens Title 2 in a second window and leaves
    // the kept one alone.
    Send(window, cmNextFound);
    ASSERT_NE(window->RecordWindow(), nullptr);
    EXPECT_EQ(Shown(window), "Title 2");
    EXPECT_EQ(RecordWindows().size(), 2u);

    ClearSearch(recordResults, trackResults); // the search ends
    ReleaseDestroyedViews(true);
    EXPECT_EQ(RecordWindows(), std::vector<TRecordWindow*>{first});
    EXPECT_FALSE(ui.app->DeskTop->Contains(window));
}

TEST_F(SearchControlWindowTest, ClosingTheAttachedWindowThenSteppingOpensAFreshOne) {
    AddRecords(2);
    TSearchControlWindow* window = Open();
    window->RecordWindow()->Close();
    // The link is dropped at once, before the closed window is released; otherwise the next step
    // would work on a dead pointer.
    EXPECT_EQ(window->RecordWindow(), nullptr);
    ReleaseDestroyedViews(true);
    EXPECT_TRUE(RecordWindows().empty());
    Send(window, cmNextFound);
    ASSERT_NE(window->RecordWindow(), nullptr);
    EXPECT_EQ(Shown(window), "Title 2");
}

TEST_F(SearchControlWindowTest, CloseAndEditGoToTheApplication) {
    AddRecords(2);
    TSearchControlWindow* window = Open();
    Send(window, cmNextFound);
    Send(window, cmEditRecord);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0]->Title(), "Title 2");
    EXPECT_EQ(Shown(window), "Title 2");
    Send(window, cmClose);
    // Closing is reported through the callback, and just once even though that callback clears the
    // sets.
    EXPECT_EQ(endedBy, std::vector<TView*>{window});
}

} // namespace
