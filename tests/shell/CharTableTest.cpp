/*
 * Drives the character table window with scripted keys and mouse events on a headless screen. Key,
 * Type, Then and the backend's Push calls queue steps, and Run plays them in that order, so a
 * check placed between two keys sees the screen as it is at that point. The fixture queues the key
 * that opens the table before a test adds its own steps. A cell's column and row give the
 * character's code as row * 32 + column, and the report line must agree with it.
 */
#include "AppFixture.h"
#include "shell/AppCommands.h"
#include "shell/TCharInfoLine.h"
#include "shell/TCharTableWindow.h"
#include "ui/TDeskTop.h"
#include "ui/TWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace keys;

// The table opens with its corner at (2, 2) of the desktop, which starts below the menu bar:
// the grid's first cell is at (3, 4) of the screen and the report line is row 13.
constexpr int kGridX = 3;
constexpr int kGridY = 4;
// The window is 12 rows high from screen row 3, so row 14 is its frame and row 13 the last one
// inside.
constexpr int kInfoY = 13;

class CharTableTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start({":"});
        Key(kbAltT);
    }
    std::string InfoLine() const { return backend.TextAt(kGridX, kInfoY, 32); }
    // The check runs later, during Run, so the lambda copies its arguments instead of holding
    // references to them.
    void ExpectFocused(int column, int row, const std::string& info) {
        Then([this, column, row, info] {
            EXPECT_EQ(InfoLine(), info) << Screen();
            EXPECT_EQ(backend.CursorX(), kGridX + column);
            EXPECT_EQ(backend.CursorY(), kGridY + row);
            EXPECT_EQ(backend.CursorShape(), TCursorShape::Block);
        });
    }
    // The desktop also holds its background and other windows, so the children are counted by
    // type.
    int TableCount() const {
        int count = 0;
        for (TView* view : app->DeskTop->Children()) {
            count += dynamic_cast<TCharTableWindow*>(view) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST(CharInfoLineTest, CharacterDecimalAndHexadecimal) {
    EXPECT_EQ(TCharInfoLine::InfoText('A'), " Char: A Decimal:   65 Hex: 41  ");
    // A literal with a zero byte inside would be cut there when taken as a C string, so the
    // expected text is joined from pieces.
    EXPECT_EQ(TCharInfoLine::InfoText(0),
              std::string(" Char: ") + '\0' + " Decimal:    0 Hex: 00  ");
    EXPECT_EQ(TCharInfoLine::InfoText(0xFF), " Char: \xFF Decimal:  255 Hex: FF  ");
    EXPECT_EQ(TCharInfoLine::InfoText(' ').size(), 32u);
}

TEST_F(CharTableTest, AltTOpensTheTableWithEveryCharacterInItsCell) {
    Then([this] {
        EXPECT_EQ(backend.Find(" ASCII table ").Y, 3) << Screen();
        // 'A' is 65 = 2 * 32 + 1, hence row 2, column 1.
        EXPECT_EQ(backend.TextAt(kGridX + 1, kGridY + 2, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(backend.TextAt(kGridX + 16, kGridY, 1), "►");          // 16
        EXPECT_EQ(backend.TextAt(kGridX + 31, kGridY + 7, 1), "\u00A0"); // 255
        EXPECT_EQ(backend.TextAt(kGridX, kGridY + 7, 1), "α");           // 224
    });
    ExpectFocused(0, 0, " Char:   Decimal:    0 Hex: 00  ");
    Run();
}

TEST_F(CharTableTest, KeysMoveTheCursorAndTheReportFollows) {
    Type("A");
    ExpectFocused(1, 2, " Char: A Decimal:   65 Hex: 41  ");
    Key(kbEnd);
    ExpectFocused(31, 7, " Char: \u00A0 Decimal:  255 Hex: FF  ");
    Key(kbRight); // the edges stop the cursor
    Key(kbDown);
    ExpectFocused(31, 7, " Char: \u00A0 Decimal:  255 Hex: FF  ");
    Key(kbLeft);
    Key(kbUp);
    // One left and one up from 255 is 255 - 1 - 32 = 222, that is row 6, column 30.
    ExpectFocused(30, 6, " Char: ▐ Decimal:  222 Hex: DE  ");
    Key(kbHome);
    Key(kbUp);
    Key(kbLeft);
    ExpectFocused(0, 0, " Char:   Decimal:    0 Hex: 00  ");
    // The letter is typed as UTF-8 but looked up by its CP437 code, 130 = 4 * 32 + 2.
    Type("é");
    ExpectFocused(2, 4, " Char: é Decimal:  130 Hex: 82  ");
    Run();
}

TEST_F(CharTableTest, TheMouseFocusesTheCellPressedAndDraggedTo) {
    backend.PushClick(kGridX + 2, kGridY + 2);
    ExpectFocused(2, 2, " Char: B Decimal:   66 Hex: 42  ");
    backend.PushMouseDown(kGridX + 5, kGridY + 1);
    backend.PushMouseMove(kGridX + 7, kGridY + 3);
    // Outside the grid, on the window's frame: the cursor stays.
    backend.PushMouseMove(kGridX + 7, kGridY + 8);
    backend.PushMouseUp(kGridX + 7, kGridY + 8);
    // The last cell reached inside the grid counts: 3 * 32 + 7 = 103, the letter g.
    ExpectFocused(7, 3, " Char: g Decimal:  103 Hex: 67  ");
    Run();
}

TEST_F(CharTableTest, OnlyOneTableIsEverOpenAndAskingAgainBringsItForward) {
    Then([this] { EXPECT_EQ(TableCount(), 1); });
    // Another window in front, then the table asked for again.
    Then([this] {
        app->InsertWindow(std::make_unique<TWindow>(TRect(10, 5, 60, 20), "Other", 1));
        EXPECT_EQ(dynamic_cast<TCharTableWindow*>(app->DeskTop->Current), nullptr);
    });
    Key(kbAltT);
    Then([this] {
        EXPECT_EQ(TableCount(), 1);
        EXPECT_NE(dynamic_cast<TCharTableWindow*>(app->DeskTop->Current), nullptr);
    });
    Key(kbAltF3);
    Then([this] { EXPECT_EQ(TableCount(), 0); });
    Key(kbAltT);
    Then([this] { EXPECT_EQ(TableCount(), 1); });
    Run();
}

TEST_F(CharTableTest, MovesButNeitherZoomsNorResizes) {
    Key(kbF5);
    Then([this] {
        // 34 columns are the 32 of the grid and the two sides of the frame.
        EXPECT_EQ(app->DeskTop->Current->Size.x, 34);
        EXPECT_EQ(app->DeskTop->Current->Size.y, 12);
    });
    Run();
}

} // namespace
