/*
 * Checks a scroller together with the two scroll bars of its window. The scroller sets the bars'
 * ranges from its limit, and the bars take keys and clicks and pass the new position back to it as
 * Delta. A small subclass draws that position as text, so a test can compare both the field and
 * the screen.
 */
#include "KeyCaseNames.h"
#include "UiTestSupport.h"
#include "term/KeyCodes.h"
#include "ui/TScrollBar.h"
#include "ui/TScroller.h"

#include <gtest/gtest.h>
#include <string>

using namespace keys;

namespace {

// Shows where it is in its area and counts its drawings.
class TPositionScroller : public TScroller {
public:
    using TScroller::TScroller;
    void Draw() override {
        ++Draws;
        // Wipes the view first, because a shorter text such as "9,10" would otherwise leave the
        // last digit of "10,10" standing.
        DrawBlank(kNormalColor);
        WriteStr(0, 0, std::to_string(Delta.x) + "," + std::to_string(Delta.y), kNormalColor);
    }
    int Draws = 0;
};

class ScrollerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto w = std::make_unique<TWindow>(TRect(0, 0, 22, 10), "Area", 1);
        // The bars are made before the scroller, whose constructor takes pointers to them. They
        // belong to the same window, so they live and go with it.
        TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
        TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
        TRect inner = w->GetExtent();
        inner.Grow(-1, -1);
        scroller = w->Insert(std::make_unique<TPositionScroller>(inner, h, v));
        scroller->SetLimit(100, 50); // the view is 20 by 8
        window = app->InsertWindow(std::move(w));
    }

    TWindow* window = nullptr;
    TPositionScroller* scroller = nullptr;
};

TEST_F(ScrollerTest, TheLimitSetsTheScrollBars) {
    // The furthest position is the limit less the view: 50 - 8 = 42 rows and 100 - 20 = 80
    // columns. A page is one less than the view, 7 and 19, so one line stays in sight.
    EXPECT_EQ(scroller->VScrollBar->Max, 42);
    EXPECT_EQ(scroller->VScrollBar->PgStep, 7);
    EXPECT_EQ(scroller->HScrollBar->Max, 80);
    EXPECT_EQ(scroller->HScrollBar->PgStep, 19);
    scroller->SetLimit(10, 5); // smaller than the view: nothing to scroll
    EXPECT_EQ(scroller->VScrollBar->Max, 0);
    EXPECT_EQ(scroller->HScrollBar->Max, 0);
}

struct KeyCase {
    uint16_t Key;
    TPoint Delta;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << KeyCaseName(c.Key); }
};

class ScrollerKeyTest : public ScrollerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollerKeyTest, ItsScrollBarsTakeTheKeys) {
    // Starting away from the edges lets both directions show: from row 10, PgDn gives 10 + 7 = 17
    // and PgUp gives 3, while Ctrl+Right moves column 10 to 29.
    scroller->ScrollTo(10, 10);
    backend.PushKey(GetParam().Key);
    RunScript();
    EXPECT_EQ(scroller->Delta, GetParam().Delta);
    EXPECT_TRUE(backend.Contains(std::to_string(GetParam().Delta.x) + "," +
                                 std::to_string(GetParam().Delta.y)))
        << backend.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollerKeyTest,
                         ::testing::Values(KeyCase{kbDown, {10, 11}}, KeyCase{kbUp, {10, 9}},
                                           KeyCase{kbPgDn, {10, 17}}, KeyCase{kbPgUp, {10, 3}},
                                           KeyCase{kbCtrlPgDn, {10, 42}},
                                           KeyCase{kbCtrlPgUp, {10, 0}}, KeyCase{kbRight, {11, 10}},
                                           KeyCase{kbLeft, {9, 10}}, KeyCase{kbEnd, {80, 10}},
                                           KeyCase{kbHome, {0, 10}},
                                           KeyCase{kbCtrlRight, {29, 10}}));

TEST_F(ScrollerTest, ScrollToMovesBothWaysAndDrawsOnce) {
    int before = scroller->Draws;
    scroller->ScrollTo(5, 7);
    EXPECT_EQ(scroller->Delta, (TPoint{5, 7}));
    // Both bars change in this call, yet the scroller must be drawn once and not once for each
    // bar.
    EXPECT_EQ(scroller->Draws, before + 1);
    scroller->ScrollTo(500, -3); // kept within the area
    EXPECT_EQ(scroller->Delta, (TPoint{80, 0}));
}

TEST_F(ScrollerTest, WheelAndScrollBarClicks) {
    // The backend takes screen coordinates, so positions inside a view are converted first.
    TPoint inside = scroller->MakeGlobal({3, 3});
    backend.PushWheel(inside.x, inside.y, false);
    TPoint downArrow = scroller->VScrollBar->MakeGlobal({0, scroller->VScrollBar->Size.y - 1});
    backend.PushClick(downArrow.x, downArrow.y);
    RunScript();
    // The wheel adds three rows and the arrow click one more.
    EXPECT_EQ(scroller->Delta, (TPoint{0, 4}));
}

TEST_F(ScrollerTest, TheScrollBarsShowOnlyWhileTheScrollerIsActive) {
    EXPECT_TRUE(scroller->VScrollBar->GetState(sfVisible));
    // The new window becomes the active one, which hides the bars of the first until that is
    // selected again.
    app->InsertWindow(std::make_unique<TWindow>(TRect(40, 2, 60, 8), "Other", 2));
    EXPECT_FALSE(scroller->VScrollBar->GetState(sfVisible));
    EXPECT_FALSE(scroller->HScrollBar->GetState(sfVisible));
    window->Select();
    EXPECT_TRUE(scroller->VScrollBar->GetState(sfVisible));
}

} // namespace
