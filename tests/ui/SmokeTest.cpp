/*
 * Opens one window, prints the screen and checks that the title is shown.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

using SmokeTest = UiTest;

TEST_F(SmokeTest, DesktopAndWindow) {
    OpenWindow(TRect(5, 3, 30, 10), "Hello", 1);
    Show();
    std::cout << backend.ScreenText() << "\n";
    EXPECT_TRUE(backend.Contains("Hello"));
}
