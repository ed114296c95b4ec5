/*
 * Checks the status line: how it draws its entries, turns bound keys and mouse clicks into
 * commands, and follows both the set of enabled commands and the help context of the focused view.
 * Most tests queue input on the backend and let Run play it, then compare the commands that
 * reached the program with the events a window probe logged. The last test builds its own program,
 * because it needs a status line with two help ranges.
 */
#include "MenuTestApp.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

using Commands = std::vector<uint16_t>;
using Log = std::vector<std::string>;

constexpr uint8_t kNormal = 0x70;
constexpr uint8_t kDisabled = 0x78;
constexpr uint8_t kShortcut = 0x74;
constexpr uint8_t kSelected = 0x20;

// " Help F1   " from column 0, then " Save F2  " from column 11.
constexpr int kHelpX = 0;
// The first entry fills 11 cells: a space, "Help", a space, "F1" and three spaces. In both entries
// the label starts at offset 1 and the key name at offset 6.
constexpr int kSaveX = 11;

class StatusLineTest : public MenuTestBase {
protected:
    int Bottom() const { return backend.Height() - 1; }
};

TEST_F(StatusLineTest, ShowsVisibleEntriesWithHighlightedLabels) {
    EXPECT_EQ(backend.TextAt(0, Bottom(), 24), " Help F1    Save F2     ");
    EXPECT_EQ(backend.AttrAt(kHelpX + 1, Bottom()), kShortcut) << "~Help~";
    EXPECT_EQ(backend.AttrAt(kHelpX + 6, Bottom()), kNormal) << "F1";
    EXPECT_EQ(backend.AttrAt(kSaveX + 1, Bottom()), kShortcut) << "~Save~";
}

TEST_F(StatusLineTest, KeyBecomesItsCommandBeforeTheMenuBarAndTheFocusedWindow) {
    WindowWithProbe();
    backend.PushKey(kbF1); // bound on the status line and to a menu item
    backend.PushKey(kbF8); // bound by an invisible entry
    backend.PushKey(kbF7); // bound only in the menu
    backend.PushKey(kbF3); // bound nowhere
    Run();
    // F1 gives one command although two places bind it, since the status line has replaced the key
    // before the menu bar could see it. F3 is bound nowhere and stays a key, logged as 3D00.
    EXPECT_EQ(app->Commands, (Commands{cmTestHelp, cmTestFind, cmTestNewRec}));
    // The window has the focus, so the commands pass through it on their way to the program.
    EXPECT_EQ(log, (Log{"win:cmd:210", "win:cmd:212", "win:cmd:206", "win:key:3D00"}));
}

TEST_F(StatusLineTest, StatusKeysWorkInsideAModalDialog) {
    backend.PushKey(kbF2);
    backend.PushKey(kbEsc);
    TDialog dialog(TRect(10, 5, 40, 12), "Modal");
    struct TWatcher : TView {
        explicit TWatcher(Commands& seen) : TView(TRect(1, 1, 2, 2)), Seen(seen) {
            // The post-process phase lets this view see the command without having the focus. It
            // notes the command inside the dialog, as the modal loop does not hand it to the
            // window behind.
            Options |= ofPostProcess;
        }
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == cmTestSave) {
                Seen.push_back(e.message.command);
                ClearEvent(e);
            }
        }
        Commands& Seen;
    };
    Commands seen;
    dialog.Insert(std::make_unique<TWatcher>(seen));
    EXPECT_EQ(app->ExecView(&dialog), cmCancel);
    EXPECT_EQ(seen, (Commands{cmTestSave}));
}

TEST_F(StatusLineTest, DisabledEntryIsDimmedAndInert) {
    WindowWithProbe();
    TView::DisableCommand(cmTestSave);
    backend.PushKey(kbF2);                   // stays a key press
    backend.PushClick(kSaveX + 2, Bottom()); // nothing
    Run();
    EXPECT_EQ(backend.AttrAt(kSaveX + 1, Bottom()), kDisabled);
    EXPECT_EQ(backend.AttrAt(kSaveX + 6, Bottom()), kDisabled);
    EXPECT_TRUE(app->Commands.empty());
    // Key 3C00 is F2 itself: a disabled entry does not swallow its key but lets it go on to the
    // focused window.
    EXPECT_EQ(log, (Log{"win:key:3C00"}));
}

TEST_F(StatusLineTest, RedrawsWhenTheCommandSetChanges) {
    backend.PushCallback([] { TView::DisableCommand(cmTestHelp); });
    backend.PushKey(kbF3); // the program goes idle once more before reading it
    // Runs at its place in the script, between the two callbacks; a plain check after Run would
    // see the final colours alone.
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kHelpX + 1, Bottom()), kDisabled); });
    backend.PushCallback([] { TView::EnableCommand(cmTestHelp); });
    backend.PushKey(kbF3);
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kHelpX + 1, Bottom()), kShortcut); });
    Run();
}

TEST_F(StatusLineTest, MousePressAndReleaseOnAnEntryIssuesItsCommand) {
    backend.PushMouseDown(kSaveX + 3, Bottom());
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kSaveX + 6, Bottom()), kSelected) << "held"; });
    backend.PushMouseUp(kSaveX + 3, Bottom());
    // Pressed on one entry, slid off the line and released: nothing.
    backend.PushMouseDown(kHelpX + 2, Bottom());
    backend.PushMouseMove(kHelpX + 2, Bottom() - 3);
    // The highlight must go as soon as the mouse leaves the entry, before the button is released.
    AtThisPoint([&] { EXPECT_EQ(backend.AttrAt(kHelpX + 6, Bottom()), kNormal); });
    backend.PushMouseUp(kHelpX + 2, Bottom() - 3);
    // Released beyond the last entry: nothing.
    backend.PushClick(60, Bottom());
    Run();
    EXPECT_EQ(app->Commands, (Commands{cmTestSave}));
}

TEST(StatusLineDefs, EntriesFollowTheHelpContextOfTheFocusedView) {
    THeadlessBackend backend;
    struct TApp : TApplication {
        using TApplication::TApplication;
        // Both ranges bind F2 but to different commands, so the command found tells which
        // definition is active.
        std::unique_ptr<TView> InitStatusLine(const TRect& r) override {
            return std::make_unique<TStatusLine>(r, TStatusBuilder()
                                                        .Range(0, 9)
                                                        .Item("~One~", kbF2, 300)
                                                        .Range(10, 19)
                                                        .Item("~Two~", kbF2, 301)
                                                        .Build());
        }
    } app(backend);
    app.InitViews();
    TWindow* w = app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "W", 1));
    // The cast relies on the InitStatusLine override above, which creates a TStatusLine.
    auto* line = static_cast<TStatusLine*>(app.StatusLine);
    ASSERT_NE(line->ActiveDef(), nullptr);
    EXPECT_EQ(line->ActiveDef()->Items[0].Command, 300);
    w->HelpCtx = 12;
    EXPECT_EQ(line->ActiveDef()->Items[0].Command, 301);
    // One past the end of the second range 10..19, so no definition fits and F2 must come back
    // unchanged.
    w->HelpCtx = 20;
    EXPECT_EQ(line->ActiveDef(), nullptr);
    TEvent key = TEvent::Key(kbF2);
    line->HandleEvent(key);
    EXPECT_EQ(key.what, evKeyDown) << "no definition, no binding";
}

} // namespace
