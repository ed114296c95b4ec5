#include "UiTestSupport.h"
#include "ui/TView.h"

namespace {

using GroupInsertTest = UiTest;

// A control added to a window that is already on screen (a dialog rebuilding part of itself)
// must be drawn as active, like the controls that were there from the start.
TEST_F(GroupInsertTest, ViewInsertedIntoAnActiveWindowBecomesActive) {
    TWindow* window = OpenWindow({5, 3, 40, 15}, "Open");
    ASSERT_TRUE(window->GetState(sfActive));

    TView* late = window->Insert(std::make_unique<TView>(TRect{2, 2, 10, 3}));
    EXPECT_TRUE(late->GetState(sfActive));
}

TEST_F(GroupInsertTest, WindowInsertedIntoTheDeskTopIsActiveOnlyWhenSelected) {
    TWindow* first = OpenWindow({5, 3, 40, 15}, "First");
    TWindow* second = OpenWindow({10, 5, 50, 18}, "Second");
    EXPECT_TRUE(second->GetState(sfActive));
    EXPECT_FALSE(first->GetState(sfActive));
}

} // namespace
