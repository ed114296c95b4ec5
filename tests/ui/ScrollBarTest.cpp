/*
 * Checks how a scroll bar draws its thumb, keeps its value in range and reacts to clicks, drags,
 * the wheel and keys. The fixture puts a vertical and a horizontal bar with the same parameters
 * into a dialog, next to two counters that record the bars' broadcasts. Tests queue input with
 * calls such as Click, Key or Then, and Run plays it, so values are read after Run or inside a
 * Then callback.
 */
#include "KeyCaseNames.h"
#include "ListsFixture.h"
#include "ui/TScrollBar.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

class ScrollBarTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        clicked = Add(std::make_unique<TBroadcastCounter>(cmScrollBarClicked));
        changed = Add(std::make_unique<TBroadcastCounter>(cmScrollBarChanged));
        vertical = Add(std::make_unique<TScrollBar>(TRect(40, 2, 41, 9)));   // 7 rows
        horizontal = Add(std::make_unique<TScrollBar>(TRect(2, 12, 8, 13))); // 6 columns
        // The arguments are value, minimum, maximum, page step and arrow step, so both bars start
        // at 5 of 0..10, with steps of 4 and 1.
        vertical->SetParams(5, 0, 10, 4, 1);
        horizontal->SetParams(5, 0, 10, 4, 1);
        // Moving the bars to their starting value 5 already broadcasts changes, so the count
        // starts again from zero here.
        changed->Count = 0;
    }

    TBroadcastCounter* clicked = nullptr;
    TBroadcastCounter* changed = nullptr;
    TScrollBar* vertical = nullptr;
    TScrollBar* horizontal = nullptr;
};

TEST_F(ScrollBarTest, ThumbShowsTheValueBetweenTheArrows) {
    Then([this] {
        // The arrows take two cells, leaving a track of 5 rows and one of 4 columns. On the
        // shorter track value 5 falls at 5 * 3 / 10 = 1.5 cells from the start, which is rounded
        // up to 2, so the thumb stands in column 3.
        EXPECT_EQ(Column(vertical, 0), "▲░░■░░▼");
        EXPECT_EQ(Row(horizontal, 0), "◄░░■░►");
        vertical->SetValue(0);
        horizontal->SetValue(10);
        Show();
        EXPECT_EQ(Column(vertical, 0), "▲■░░░░▼");
        EXPECT_EQ(Row(horizontal, 0), "◄░░░■►");
        vertical->SetParams(0, 3, 3, 1, 1); // nothing to scroll: no thumb
        Show();
        EXPECT_EQ(Column(vertical, 0), "▲░░░░░▼");
    });
    Run();
}

TEST_F(ScrollBarTest, SetParamsKeepsTheValueInRangeAndTellsOnlyOfChanges) {
    vertical->SetParams(50, 0, 10, 4, 1);
    EXPECT_EQ(vertical->Value, 10);
    // Out-of-range 50 is cut to 10, and since 10 differs from the old value 5 this counts as one
    // change.
    EXPECT_EQ(changed->Count, 1);
    EXPECT_EQ(changed->Info, vertical);
    vertical->SetParams(10, 0, 10, 6, 2); // same value, new steps: no broadcast
    EXPECT_EQ(changed->Count, 1);
    EXPECT_EQ(vertical->PgStep, 6);
    EXPECT_EQ(vertical->ArStep, 2);
    vertical->SetParams(-4, 3, 1, 1, 1); // a maximum below the minimum becomes the minimum
    EXPECT_EQ(vertical->Min, 3);
    EXPECT_EQ(vertical->Max, 3);
    EXPECT_EQ(vertical->Value, 3);
    EXPECT_EQ(changed->Count, 2);
}

struct ClickCase {
    int Row;      // on the vertical bar, value 5 of 0..10, thumb on row 3
    int Expected; // value after the click
    // GoogleTest finds this friend by argument type and uses it to describe the case when it
    // prints a parameter.
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << "row " << c.Row; }
};

class ScrollBarClickTest : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollBarClickTest, ArrowsAndPageAreas) {
    Click(vertical, 0, GetParam().Row);
    Run();
    EXPECT_EQ(vertical->Value, GetParam().Expected);
    // A click is announced even when it lands on the thumb and moves nothing; the change broadcast
    // comes just with a new value.
    EXPECT_EQ(clicked->Count, 1);
    EXPECT_EQ(changed->Count, GetParam().Expected != 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarClickTest,
                         ::testing::Values(ClickCase{0, 4},   // up arrow: one arrow step
                                           ClickCase{6, 6},   // down arrow
                                           ClickCase{1, 1},   // page area above the thumb
                                           ClickCase{5, 9},   // page area below the thumb
                                           ClickCase{3, 5})); // the thumb itself: no change

struct DragCase {
    int ToRow;
    int Expected;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << "to row " << c.ToRow; }
};

class ScrollBarDragTest : public ScrollBarTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollBarDragTest, DraggingTheThumb) {
    Press(vertical, 0, 3);
    // The track rows 1 to 5 map back onto 0..10, so row 4 gives 3 * 10 / 4 = 7.5, rounded to 8.
    MoveTo(vertical, 0, GetParam().ToRow);
    Release(vertical, 0, GetParam().ToRow);
    Run();
    EXPECT_EQ(vertical->Value, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarDragTest,
                         ::testing::Values(DragCase{1, 0}, DragCase{4, 8}, DragCase{5, 10},
                                           DragCase{0, 0},    // beyond the track: its end
                                           DragCase{20, 5})); // far away: back where it was

TEST_F(ScrollBarTest, WheelMovesThreeArrowSteps) {
    // The last argument is true for up: the vertical bar goes down from 5 to 8, the horizontal one
    // back from 5 to 2.
    Wheel(vertical, 0, 2, false);
    Wheel(horizontal, 1, 0, true);
    Run();
    EXPECT_EQ(vertical->Value, 8);
    EXPECT_EQ(horizontal->Value, 2);
}

// The unnamed namespace keeps this type apart from the KeyCase in ScrollerTest.cpp, which has
// other fields.
struct KeyCase {
    bool Vertical;
    uint16_t Key;
    int Expected; // from value 5 of 0..10, page step 4
    friend void PrintTo(const KeyCase& c, std::ostream* os) {
        *os << (c.Vertical ? "vertical " : "horizontal ") << KeyCaseName(c.Key);
    }
};

class ScrollBarKeyTest : public ScrollBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollBarKeyTest, KeysReachTheBarAfterTheFocusedView) {
    TScrollBar* bar = GetParam().Vertical ? vertical : horizontal;
    // The bar does not have the focus, so it needs the post-process phase to be offered keys that
    // the focused view left alone.
    bar->Options |= ofPostProcess;
    Key(GetParam().Key);
    Run();
    EXPECT_EQ(bar->Value, GetParam().Expected);
    // Keys of the other direction, such as Left on the vertical bar, are ignored and so announce
    // no click either.
    EXPECT_EQ(clicked->Count, GetParam().Expected != 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollBarKeyTest,
                         ::testing::Values(KeyCase{true, kbUp, 4}, KeyCase{true, kbDown, 6},
                                           KeyCase{true, kbPgUp, 1}, KeyCase{true, kbPgDn, 9},
                                           KeyCase{true, kbCtrlPgUp, 0},
                                           KeyCase{true, kbCtrlPgDn, 10}, KeyCase{true, kbLeft, 5},
                                           KeyCase{false, kbLeft, 4}, KeyCase{false, kbRight, 6},
                                           KeyCase{false, kbCtrlLeft, 1},
                                           KeyCase{false, kbCtrlRight, 9},
                                           KeyCase{false, kbHome, 0}, KeyCase{false, kbEnd, 10},
                                           KeyCase{false, kbUp, 5}));

TEST_F(ScrollBarTest, AHiddenBarLeavesTheKeysAlone) {
    vertical->Options |= ofPostProcess;
    vertical->Hide();
    Key(kbDown);
    Run();
    EXPECT_EQ(vertical->Value, 5);
}

TEST_F(ScrollBarTest, StandardScrollBarsLieOnTheWindowEdges) {
    TScrollBar* v = dialog->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* h = dialog->StandardScrollBar(sbHorizontal);
    // The bars lie on the dialog's last column, 59, and last row, 17. The vertical one leaves out
    // the corner rows, the horizontal one two columns at either end.
    EXPECT_EQ(v->GetBounds(), TRect(59, 1, 60, 17));
    EXPECT_EQ(h->GetBounds(), TRect(2, 17, 58, 18));
    EXPECT_TRUE(v->Options & ofPostProcess);
    EXPECT_FALSE(h->Options & ofPostProcess);
    EXPECT_TRUE(v->Vertical());
    EXPECT_FALSE(h->Vertical());
}

} // namespace
