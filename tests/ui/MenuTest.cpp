/*
 * Drives a menu bar and its drop-down boxes with scripted keys and mouse events, and checks the
 * drawing, the commands issued and what gets through to a window below. Input is queued first and
 * handled by Run; AtThisPoint puts a check between two inputs, while the menu is still open, and
 * checks after Run see the end result. An open menu has two levels to leave, the box and then the
 * bar, which is why many scripts send Esc twice. The last tests build their own menus, to cover
 * nested boxes, the placing of a box and the tree that the builder makes.
 */
#include "MenuTestApp.h"
#include "ui/TMenuBox.h"
#include "ui/TPalette.h"
#include "ui/UiSettings.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

using Commands = std::vector<uint16_t>;

// The classic colours of the menu palette entries.
constexpr uint8_t kNormal = 0x70;
constexpr uint8_t kDisabled = 0x78;
constexpr uint8_t kShortcut = 0x74;
constexpr uint8_t kSelected = 0x20;

// Columns of the bar's titles: " ≡ " at 1, " File   " at 4, " Edit   " at 12.
constexpr int kFileX = 4;
// The title " File   " takes 8 cells, blanks included, so the next one starts at 4 + 8 = 12.
constexpr int kEditX = 12;

class MenuTest : public MenuTestBase {};

TEST_F(MenuTest, BarShowsTitlesWithHotLettersAndTrailingBlanks) {
    EXPECT_EQ(backend.TextAt(0, 0, 22), "  ≡  File    Edit     ");
    // The cell holds the code page 437 byte of the sign, while TextAt gives the same cell as
    // UTF-8.
    EXPECT_EQ(backend.CharAt(2, 0), 0xF0);
    // The title starts with a blank, so its first letter is one cell further on.
    EXPECT_EQ(backend.AttrAt(kFileX + 1, 0), kShortcut) << "hot letter F";
    EXPECT_EQ(backend.AttrAt(kFileX + 2, 0), kNormal);
    backend.PushKey(kbAltF);
    AtThisPoint([&] {
        // The highlighted title covers its blanks as given: " File   ".
        for (int x = kFileX + 2; x < kEditX; ++x) {
            EXPECT_EQ(backend.AttrAt(x, 0), kSelected) << "column " << x;
        }
        // The highlight ends with the title's own blanks and does not run into the next title.
        EXPECT_EQ(backend.AttrAt(kEditX, 0), kNormal);
    });
    backend.PushKey(kbEsc);
    backend.PushKey(kbEsc);
    Run();
    EXPECT_EQ(backend.AttrAt(kFileX + 2, 0), kNormal) << "closed again";
}

TEST_F(MenuTest, DropDownHasFrameSeparatorKeyLabelsAndShadow) {
    backend.PushKey(kbAltF);
    AtThisPoint([&] {
        // The box hangs from the bar at the title's column: frame on rows 1 and 7, items on rows
        // 2, 3, 5 and 6, separator on row 4. The mouse tests below aim at these rows.
        EXPECT_EQ(backend.TextAt(kFileX, 1, 20), "┌──────────────────┐");
        EXPECT_EQ(backend.TextAt(kFileX, 2, 20), "│ Change dir       │");
        EXPECT_EQ(backend.TextAt(kFileX, 3, 20), "│ DOS shell        │");
        EXPECT_EQ(backend.TextAt(kFileX, 4, 20), "├──────────────────┤");
        EXPECT_EQ(backend.TextAt(kFileX, 5, 20), "│ Instructions  F1 │");
        EXPECT_EQ(backend.TextAt(kFileX, 6, 20), "│ Exit       Alt-X │");
        EXPECT_EQ(backend.TextAt(kFileX, 7, 20), "└──────────────────┘");
        EXPECT_EQ(backend.AttrAt(kFileX + 3, 2), kSelected) << "first item highlighted";
        EXPECT_EQ(backend.AttrAt(kFileX + 2, 3), kShortcut) << "hot letter D";
        EXPECT_EQ(backend.AttrAt(kFileX + 3, 3), kNormal);
        // The shadow: two columns right of the box and one line below it.
        EXPECT_EQ(backend.AttrAt(kFileX + 20, 3), ShadowAttr);
        EXPECT_EQ(backend.AttrAt(kFileX + 21, 3), ShadowAttr);
        EXPECT_EQ(backend.AttrAt(kFileX + 5, 8), ShadowAttr);
    });
    // The first Esc closes just the box, the second leaves the bar; neither issues a command.
    backend.PushKey(kbEsc);
    AtThisPoint([&] { EXPECT_FALSE(backend.Contains("Change dir")) << "Esc closed the box"; });
    backend.PushKey(kbEsc);
    Run();
    EXPECT_TRUE(app->Commands.empty());
}

struct TKeyCase {
    const char* Name;
    std::vector<uint16_t> Keys; // key codes, or a character in the low byte with no scan code
    Commands Expected;
    friend void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }
};

class MenuKeysTest : public MenuTestBase, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(MenuKeysTest, ChoosesTheRightCommand) {
    for (uint16_t key : GetParam().Keys) {
        // Values below 0x100 have no scan code and go in as typed characters; the others are whole
        // key codes.
        if (key < 0x100) {
            backend.PushChar(static_cast<uint8_t>(key));
        } else {
            backend.PushKey(key);
        }
    }
    Run();
    EXPECT_EQ(app->Commands, GetParam().Expected);
}

// An opened box highlights its first item. Down twice in File therefore goes from Change dir to
// DOS shell and over the separator to Instructions. HomeAndEnd goes Exit, Instructions, Change
// dir, DOS shell. F10 starts at the first title, so one Right reaches File, and Left twice from
// File passes the first title and wraps to Edit. Where a script expects no command, its last Enter
// must find the menu closed.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeysTest,
    ::testing::Values(
        TKeyCase{"AltLetterThenEnter", {kbAltF, kbEnter}, {cmTestChDir}},
        TKeyCase{"DownSkipsTheSeparator", {kbAltF, kbDown, kbDown, kbEnter}, {cmTestManual}},
        TKeyCase{"UpWrapsToTheLast", {kbAltF, kbUp, kbEnter}, {cmTestExit}},
        TKeyCase{"DownWrapsToTheFirst", {kbAltF, kbEnd, kbDown, kbEnter}, {cmTestChDir}},
        TKeyCase{"HomeAndEnd", {kbAltF, kbEnd, kbUp, kbHome, kbDown, kbEnter}, {cmTestShell}},
        TKeyCase{"HotLetterInTheBox", {kbAltF, 'x'}, {cmTestExit}},
        TKeyCase{"HotLetterEitherCase", {kbAltE, 'D'}, {cmTestDelRec}},
        TKeyCase{"F10ThenEnterOpensTheFirstMenu", {kbF10, kbEnter, kbEnter}, {cmTestAbout}},
        TKeyCase{"F10ThenRightAndDown", {kbF10, kbRight, kbDown, kbEnter}, {cmTestChDir}},
        TKeyCase{"HotLetterOnTheBar", {kbF10, 'e', kbEnter}, {cmTestNewRec}},
        TKeyCase{"RightMovesTheOpenBox", {kbAltF, kbRight, kbDown, kbEnter}, {cmTestEditRec}},
        TKeyCase{"LeftWrapsAroundTheBar", {kbAltF, kbLeft, kbLeft, kbEnter}, {cmTestNewRec}},
        TKeyCase{"AltLetterSwitchesMenus", {kbAltF, kbAltE, kbEnter}, {cmTestNewRec}},
        TKeyCase{"EscClosesTheBoxThenTheBar", {kbAltF, kbEsc, kbEsc, kbEnter}, {}},
        TKeyCase{"EscKeepsTheBarOpen", {kbAltF, kbEsc, kbRight, kbEnter, kbEnter}, {cmTestNewRec}},
        TKeyCase{"ItemKeyCodeWhileClosed", {kbAltX}, {cmTestExit}},
        TKeyCase{"ItemKeyCodeWhileOpen", {kbAltE, kbAltT}, {cmTestTable}},
        TKeyCase{"F10TogglesTheMenuShut", {kbAltF, kbF10, kbEnter}, {}},
        TKeyCase{"StatusKeyWhileOpenClosesAndIssues", {kbAltF, kbF2}, {cmTestSave}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MenuTest, DisabledItemIsDimmedAndCannotBeChosen) {
    // Both commands are off before the script starts, and the script then tries each way to reach
    // them: hot letter, Enter, key code and the End key. The one command expected at the end
    // proves that none of these got through.
    TView::DisableCommands({cmTestExit, cmTestDelRec});
    backend.PushKey(kbAltF);
    AtThisPoint([&] {
        EXPECT_EQ(backend.AttrAt(kFileX + 2, 6), kDisabled);
        // This is the x of Exit, its hot letter, which loses its own colour when the item is
        // disabled.
        EXPECT_EQ(backend.AttrAt(kFileX + 3, 6), kDisabled) << "no hot letter colour";
    });
    backend.PushChar('x'); // its hot letter highlights it; Enter does nothing either
    backend.PushKey(kbEnter);
    backend.PushKey(kbEsc);
    backend.PushKey(kbEsc);
    backend.PushKey(kbAltX); // its key code
    backend.PushKey(kbAltE);
    backend.PushKey(kbEnd);
    backend.PushKey(kbEnter);
    AtThisPoint([&] { EXPECT_TRUE(backend.Contains("Delete record")) << "still open"; });
    // Moves from the disabled Delete record to the item above, showing that the box still works
    // after a refused Enter.
    backend.PushKey(kbUp);
    backend.PushKey(kbEnter);
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestEditRec}));
}

TEST_F(MenuTest, ItemFollowsTheCommandSetWhileTheBoxIsOpen) {
    backend.PushKey(kbAltF);
    // The command goes off while the box is already on the screen, so the item has to follow the
    // change without the box being opened again.
    AtThisPoint([&] { TView::DisableCommand(cmTestShell); });
    backend.PushKey(kbDown);
    // Down still lands on the disabled item. Its colour joins the background of kSelected (0x20)
    // with the foreground of kDisabled (0x78), giving 0x28.
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kFileX + 3, 3), 0x28) << "selected, dimmed"; });
    backend.PushKey(kbEnter);
    backend.PushKey(kbEsc);
    backend.PushKey(kbEsc);
    Run();
    EXPECT_TRUE(app->Commands.empty());
}

TEST_F(MenuTest, AltLetterOpensOverTheFocusedWindowOtherKeysReachIt) {
    WindowWithProbe();
    backend.PushKey(kbAltF); // opens the menu although the window has the focus
    AtThisPoint([&] { EXPECT_TRUE(backend.Contains("Change dir")); });
    backend.PushKey(kbEsc);
    backend.PushKey(kbEsc);
    backend.PushKey(kbF3);
    backend.PushChar('f');
    Run();
    // The log has the scan code in the high byte and the character in the low one, so f is 0x21
    // and 0x66. Alt+F and both Esc keys are absent because the menu took them.
    EXPECT_EQ(log, (std::vector<std::string>{"win:key:3D00", "win:key:2166"}));
}

TEST_F(MenuTest, MouseClickOnTitleThenOnItem) {
    // The button goes down and up on the title; the release there leaves the box open for a second
    // click.
    backend.PushClick(kFileX + 2, 0);
    AtThisPoint([&] { EXPECT_TRUE(backend.Contains("Change dir")) << "the box stays open"; });
    backend.PushClick(kFileX + 3, 3); // "DOS shell"
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestShell}));
}

TEST_F(MenuTest, MouseDragAlongTheBarAndDownTheBox) {
    backend.PushMouseDown(kFileX + 2, 0);
    // With the button held, moving to another title swaps the open box for that title's box.
    backend.PushMouseMove(kEditX + 2, 0);
    AtThisPoint([&] {
        EXPECT_TRUE(backend.Contains("New record")) << "the box follows the drag";
        EXPECT_FALSE(backend.Contains("Change dir"));
    });
    backend.PushMouseMove(kEditX + 3, 2);
    // Row 2 is the first item and row 3 the second; the highlight follows the mouse, and the
    // release takes the item under it.
    backend.PushMouseMove(kEditX + 3, 3);
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kEditX + 3, 3), kSelected); });
    backend.PushMouseUp(kEditX + 3, 3);
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestEditRec}));
}

TEST_F(MenuTest, MouseReleaseOnDisabledItemOrSeparatorChoosesNothing) {
    TView::DisableCommand(cmTestExit);
    backend.PushMouseDown(kFileX + 2, 0);
    backend.PushMouseMove(kFileX + 3, 4); // the separator
    // A release on the separator is still inside the box, so it chooses nothing and leaves the box
    // open, as does the click on the disabled item after it.
    backend.PushMouseUp(kFileX + 3, 4);
    backend.PushClick(kFileX + 3, 6); // the disabled "Exit"
    AtThisPoint([&] { EXPECT_TRUE(backend.Contains("Change dir")) << "still open"; });
    backend.PushClick(kFileX + 3, 2);
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestChDir}));
}

TEST_F(MenuTest, MouseClickOutsideClosesWithoutCommand) {
    TProbe* probe = WindowWithProbe();
    // The probe takes mouse presses, so each press that reaches the window leaves one entry in the
    // log.
    probe->Consumes = evMouseDown;
    backend.PushClick(kFileX + 2, 0);
    backend.PushClick(40, 12); // on the window, away from the menu
    AtThisPoint([&] { EXPECT_FALSE(backend.Contains("Change dir")); });
    // The same spot again, now with the menu closed: this is the one press that the window sees.
    backend.PushClick(40, 12);
    Run();
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"win:down"})) << "the closing click goes nowhere";
}

TEST_F(MenuTest, ReleaseAwayFromTheMenuAfterADragCloses) {
    backend.PushMouseDown(kFileX + 2, 0);
    backend.PushMouseMove(kFileX + 3, 3);
    backend.PushMouseMove(60, 15);
    backend.PushMouseUp(60, 15);
    AtThisPoint([&] { EXPECT_FALSE(backend.Contains("Change dir")); });
    // With the menu closed, Enter must not pick the item the drag had passed over.
    backend.PushKey(kbEnter);
    Run();
    EXPECT_TRUE(app->Commands.empty());
}

TEST_F(MenuTest, SecondClickOnTheOpenTitleClosesItsBox) {
    backend.PushClick(kFileX + 2, 0);
    backend.PushClick(kFileX + 2, 0);
    AtThisPoint([&] {
        EXPECT_FALSE(backend.Contains("Change dir"));
        EXPECT_EQ(backend.AttrAt(kFileX + 2, 0), kSelected) << "the bar is still open";
    });
    // The bar is still active on File, so Down opens its box again with the first item
    // highlighted, and Enter takes it.
    backend.PushKey(kbDown);
    backend.PushKey(kbEnter);
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestChDir}));
}

// A bar whose first menu holds a nested submenu.
class TNestedApp : public TApplication {
public:
    explicit TNestedApp(TScreenBackend& backend) : TApplication(backend) {}
    std::unique_ptr<TView> InitMenuBar(const TRect& r) override {
        // End closes More, the nested menu, before the next title is added. The plain numbers 300
        // to 303 are the commands that the cases below expect.
        return std::make_unique<TMenuBar>(r, TMenuBuilder()
                                                 .Menu("~A~")
                                                 .Item("~O~ne", 300)
                                                 .SubMenu("~M~ore")
                                                 .Item("~T~wo", 301)
                                                 .Item("T~h~ree", 302)
                                                 .End()
                                                 .Menu("~B~")
                                                 .Item("~F~our", 303)
                                                 .Build());
    }
    void HandleEvent(TEvent& event) override {
        // The base class goes first; a command it leaves in the event is recorded and then
        // cleared, so that it counts as handled.
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            Chosen.push_back(event.message.command);
            ClearEvent(event);
        }
    }
    Commands Chosen;
};

struct TNestedCase {
    const char* Name;
    std::vector<uint16_t> Keys;
    Commands Expected;
    friend void PrintTo(const TNestedCase& c, std::ostream* os) { *os << c.Name; }
};

class NestedMenuTest : public ::testing::TestWithParam<TNestedCase> {};

TEST_P(NestedMenuTest, OpensAndClosesLevelByLevel) {
    THeadlessBackend backend;
    TNestedApp app(backend);
    // Called on the finished object: during the base constructor a virtual call could not reach
    // the InitMenuBar override.
    app.InitViews();
    for (uint16_t key : GetParam().Keys) {
        if (key < 0x100) {
            backend.PushChar(static_cast<uint8_t>(key));
        } else {
            backend.PushKey(key);
        }
    }
    app.Run();
    EXPECT_EQ(app.Chosen, GetParam().Expected);
}

// The nested box opens on its first item, so Right and then Down reach Three, 302. Left closes it
// and leaves More highlighted, so Up gives One, 300. After Esc, Enter is again on More, which
// opens a box and issues no command. Right on an item without a submenu goes on to the next title,
// whose first item is 303.
INSTANTIATE_TEST_SUITE_P(
    Nested, NestedMenuTest,
    ::testing::Values(
        TNestedCase{
            "RightOpensThenDownAndEnter", {kbAltA, kbDown, kbRight, kbDown, kbEnter}, {302}},
        TNestedCase{"HotLetterOpensAndChooses", {kbAltA, 'm', 'h'}, {302}},
        TNestedCase{"LeftClosesOnlyTheNestedBox", {kbAltA, 'm', kbLeft, kbUp, kbEnter}, {300}},
        TNestedCase{"EscClosesOnlyTheNestedBox", {kbAltA, 'm', kbEsc, kbEnter}, {}},
        TNestedCase{"RightInTheNestedBoxMovesTheBar", {kbAltA, 'm', kbRight, kbEnter}, {303}},
        TNestedCase{"AltLetterFromTheNestedBox", {kbAltA, 'm', kbAltB, 'f'}, {303}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MenuBoxBounds, StaysInsideTheLimits) {
    auto menu = TMenuBuilder().Menu("x").Item("A long item name", "Ctrl-F10", 1, 300).Build();
    const TMenu& box = *menu->Items[0].SubMenu;
    // The width is the name, 16, a gap of 2, the key label, 8, and 4 for frame and blanks: 30. One
    // item and two frame lines make 3 rows.
    EXPECT_EQ(TMenuBox::BoundsFor(box, {2, 1}, TRect(0, 0, 80, 25)), TRect(2, 1, 32, 4));
    // Keeping the corner would end the box at column 100 and row 26; it keeps its size and moves
    // left to 50 and up to 22.
    EXPECT_EQ(TMenuBox::BoundsFor(box, {70, 23}, TRect(0, 0, 80, 25)), TRect(50, 22, 80, 25));
}

TEST(MenuBuilder, BuildsTheTreeInReadingOrder) {
    auto menu = TMenuBuilder()
                    .Menu("~A~")
                    .Item("~O~ne", 300)
                    .SubMenu("~M~ore")
                    .Item("~T~wo", "F2", kbF2, 301, 7)
                    .End()
                    .Separator()
                    .Menu("~B~", kbAltSpace)
                    .Build();
    // Sizes are checked with ASSERT because the lines below index into the lists and must not run
    // if an item is absent.
    ASSERT_EQ(menu->Items.size(), 2u);
    const TMenu& a = *menu->Items[0].SubMenu;
    ASSERT_EQ(a.Items.size(), 3u);
    EXPECT_EQ(a.Items[0].Command, 300);
    EXPECT_TRUE(a.Items[1].IsSubMenu());
    // End returned to the first menu, so the separator is its third item and not part of the
    // nested one.
    EXPECT_TRUE(a.Items[2].IsSeparator());
    const TMenuItem& two = a.Items[1].SubMenu->Items[0];
    EXPECT_EQ(two.KeyLabel, "F2");
    EXPECT_EQ(two.HelpCtx, 7);
    // The search goes down into nested menus and gives the item in the tree itself, not a copy.
    EXPECT_EQ(menu->FindKeyCode(kbF2), &two);
    EXPECT_EQ(menu->Items[1].KeyCode, kbAltSpace);
    // The hot letter matches in either case, and the result is the position in this menu: the
    // second title is 1.
    EXPECT_EQ(menu->FindHotLetter('b'), 1);
}

} // namespace
