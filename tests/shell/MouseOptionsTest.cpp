#include "AppFixture.h"
#include "shell/AppCommands.h"
#include "ui/UiSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace keys;

// The dialog is centred on the 80 x 23 desktop below the menu bar: its top left corner is at
// (23, 6) of the screen, the double-click field at (26, 9), the Cancel button at (43, 15).
constexpr int kFieldX = 26;
constexpr int kFieldY = 9;
constexpr int kCancelX = 45;
constexpr int kCancelY = 15;

class MouseOptionsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start({":"});
    }
    void OpenDialog() {
        Then([] { message(TProgram::Application, evCommand, cmMouse); });
        Then([this] {
            EXPECT_EQ(backend.Find("Fast").X, kFieldX) << Screen();
            EXPECT_EQ(backend.Find("Fast").Y, kFieldY) << Screen();
        });
    }
    // Two clicks on the double-click field, `ms` apart; then `field` takes the field's colour.
    void ClickFieldTwice(uint32_t ms, uint8_t& field) {
        backend.PushClick(kFieldX, kFieldY);
        backend.PushPause(ms);
        backend.PushClick(kFieldX, kFieldY);
        Then([this, &field] { field = backend.AttrAt(kFieldX, kFieldY); });
    }
};

TEST_F(MouseOptionsTest, OpensOnTheSpeedBarShowingTheDelayInForce) {
    OpenDialog();
    Then([this] {
        EXPECT_TRUE(backend.Contains("Mouse options")) << Screen();
        EXPECT_TRUE(backend.Contains("Double clic speed")) << Screen();
        EXPECT_TRUE(backend.Contains("Fast       Medium      Slow")) << Screen();
        EXPECT_TRUE(backend.Contains("[ ] Swap buttons")) << Screen();
    });
    // The bar has the focus: Right moves it, and the speed with it, at once.
    Key(kbRight);
    Then([] { EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay + 1); });
    Key(kbEsc);
    Then([] { EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay); });
    Run();
}

TEST_F(MouseOptionsTest, TheFieldAnswersDoubleClicksAtTheSpeedTheBarShows) {
    uint8_t before = 0;
    uint8_t slowPair = 0;
    uint8_t fastPair = 0;
    OpenDialog();
    Then([&] { before = backend.AttrAt(kFieldX, kFieldY); });
    // Fastest: one tick, about 55 ms; two clicks 200 ms apart are two single clicks.
    Key(kbHome);
    Then([] { EXPECT_EQ(DoubleDelay, 1); });
    ClickFieldTwice(200, slowPair);
    // Slowest: 20 ticks, about 1.1 s; the same clicks make a double click.
    Key(kbEnd);
    Then([] { EXPECT_EQ(DoubleDelay, 20); });
    ClickFieldTwice(200, fastPair);
    Key(kbEsc);
    Then([&] {
        EXPECT_EQ(slowPair, before);
        EXPECT_NE(fastPair, before);
        EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay) << "Cancel puts the speed back";
    });
    Run();
}

TEST_F(MouseOptionsTest, CancelRestoresTheSpeedEveryWayAndOkKeepsIt) {
    OpenDialog();
    Key(kbEnd);
    Key(kbAltF3); // the close box's key: cancels a modal dialog
    Then([] { EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay); });
    OpenDialog();
    Key(kbEnd);
    backend.PushClick(kCancelX, kCancelY);
    Then([this] {
        app->FlushScreen(); // the dialog was closed inside this step of the script
        EXPECT_FALSE(backend.Contains("Mouse options")) << Screen();
        EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay);
    });
    OpenDialog();
    Key(kbLeft);
    Key(kbLeft);
    Key(kbEnter);
    Then([] { EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay - 2); });
    Run();
}

TEST_F(MouseOptionsTest, SwapButtonsTakesEffectOnlyWithOk) {
    OpenDialog();
    Key(kbAltS);
    Then([this] { EXPECT_TRUE(backend.Contains("[X] Swap buttons")) << Screen(); });
    Key(kbEsc);
    Then([] { EXPECT_FALSE(MouseReverse); });
    OpenDialog();
    Key(kbAltS);
    Key(kbEnter);
    Then([] { EXPECT_TRUE(MouseReverse); });
    // Opened again, the box shows the setting in force; clearing it swaps the buttons back.
    OpenDialog();
    Then([this] { EXPECT_TRUE(backend.Contains("[X] Swap buttons")) << Screen(); });
    Key(kbAltS);
    Key(kbEnter);
    Then([] { EXPECT_FALSE(MouseReverse); });
    Run();
}

} // namespace
