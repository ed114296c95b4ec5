/*
 * Tests the application as a whole: its event loop, modal dialogs, screen size, cursor and the
 * lifetime of its views. Most tests queue input and callbacks in the headless backend and let
 * RunScript work through them; a callback sees the state that the events before it have left.
 * Tests that need an application of their own first release the fixture's one, because
 * TProgram::Application points to a single current program. Small local view classes refuse, close
 * or record things to bring about the case under test.
 */
#include "UiTestSupport.h"
#include "term/KeyCodes.h"
#include "ui/UiSettings.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

using ProgramTest = UiTest;

// An application that records its hooks instead of running a real shell.
class TRecordingApp : public TApplication {
public:
    using TApplication::TApplication;
    // Neither shell hook calls the base class, so no message is written and no real shell is
    // started.
    void WriteShellMsg() override { Events.push_back("message"); }
    void RunShell() override { Events.push_back("shell"); }
    void TerminateRequested() override {
        Events.push_back("terminate");
        // Recording alone would swallow the request; the base class still has to act on it.
        TApplication::TerminateRequested();
    }
    std::vector<std::string> Events;
};

// A view with a text cursor at (2, 1).
class TCursorView : public TView {
public:
    // The view must be selectable to receive the focus, since the screen cursor follows the
    // focused view.
    explicit TCursorView(const TRect& r) : TView(r) {
        Options |= ofSelectable;
        SetCursor(2, 1);
        ShowCursor();
    }
};

} // namespace

TEST_F(ProgramTest, EveryNewProgramStartsFromTheDefaults) {
    // These settings and the set of enabled commands belong to no single application, so changes
    // made here would leak into the next one unless a new program resets them.
    DoubleDelay = 3;
    MouseReverse = true;
    TView::DisableCommand(cmQuit);
    OpenWindow(TRect(0, 0, 20, 8), "W", 1);
    EXPECT_TRUE(TView::CommandEnabled(cmClose));

    // The old program has to be gone before the new one is made, so that the pointer is seen to
    // become null and then to name the new program.
    app.reset();
    EXPECT_EQ(TProgram::Application, nullptr);
    TApplication fresh(backend);
    EXPECT_EQ(TProgram::Application, &fresh);
    EXPECT_EQ(DoubleDelay, kDefaultDoubleDelay);
    EXPECT_FALSE(MouseReverse);
    EXPECT_TRUE(TView::CommandEnabled(cmQuit));
    EXPECT_FALSE(TView::CommandEnabled(cmClose)) << "no window yet";
    EXPECT_EQ(ShadowSize, (TPoint{2, 1}));
}

TEST_F(ProgramTest, QuitEndsTheLoopAfterAskingTheWindows) {
    // Refuses the first cmQuit and counts Refusals down from 1 to 0, so the second one passes.
    // Other commands are accepted at once.
    class TKeepOpen : public TWindow {
    public:
        using TWindow::TWindow;
        bool Valid(uint16_t command) override {
            if (command == cmQuit && Refusals > 0) {
                --Refusals;
                return false;
            }
            return true;
        }
        int Refusals = 1;
    };
    auto* w = app->InsertWindow(std::make_unique<TKeepOpen>(TRect(0, 0, 20, 8), "W", 1));
    bool stillRunning = false;
    app->PutEvent(TEvent::Command(cmQuit));
    // Reached only if the loop survived the refused quit.
    backend.PushCallback([&] { stillRunning = true; });
    backend.PushKey(kbAltX); // no one binds it here: ignored
    // The second quit is put from inside the running loop, after the first one has been dealt
    // with.
    backend.PushCallback([&] { app->PutEvent(TEvent::Command(cmQuit)); });
    backend.PushKey(kbF10);
    backend.PushCallback([] { ADD_FAILURE() << "the loop should have ended"; });
    RunScript();
    EXPECT_TRUE(stillRunning) << "the first quit was refused";
    // The window refused and was not destroyed by the quit, so it can still be read here.
    EXPECT_EQ(static_cast<TKeepOpen*>(w)->Refusals, 0);
}

TEST_F(ProgramTest, TerminateEndsEveryLoop) {
    app.reset();
    TRecordingApp rec(backend);
    rec.InitViews();
    // Declared after the application, so it is destroyed before it.
    TDialog dialog(TRect(10, 5, 40, 12), "Dlg");
    backend.PushTerminate();
    backend.PushKey(kbF1);
    // The terminate request ends the dialog's loop as cmCancel. It also holds for the outer loop,
    // so the F1 key behind it stays in the queue.
    EXPECT_EQ(rec.ExecView(&dialog), cmCancel);
    rec.Run(); // returns at once
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"terminate"}));
    EXPECT_EQ(backend.PendingCount(), 1U) << "no more input is read";
}

TEST_F(ProgramTest, DosShellSuspendsTheScreenAndRedrawsAfterwards) {
    app.reset();
    TRecordingApp rec(backend);
    rec.InitViews();
    // The command is waiting before the loop starts, so both shell hooks have run and the screen
    // is resumed by the time the callback records its state.
    rec.PutEvent(TEvent::Command(cmDosShell));
    backend.PushCallback(
        [&] { rec.Events.push_back(backend.Suspended() ? "suspended" : "resumed"); });
    rec.Run();
    EXPECT_EQ(rec.Events, (std::vector<std::string>{"message", "shell", "resumed"}));
    EXPECT_EQ(backend.SuspendCount(), 1);
    // The desktop pattern must be back, which shows that the screen was drawn again.
    EXPECT_TRUE(backend.Contains("░░░░"));
}

TEST_F(ProgramTest, ResizeLaysOutTheScreenAgain) {
    TWindow* w = OpenWindow(TRect(0, 0, 40, 23), "Half", 1);
    backend.PushResize(100, 30);
    RunScript();
    // The menu bar and the status line take one line each, so the desktop grows from 80 x 23 to
    // 100 x 28. The window had half the width and the full height, which now makes 50 x 28.
    EXPECT_EQ(app->GetBounds(), TRect(0, 0, 100, 30));
    EXPECT_EQ(app->DeskTop->GetBounds(), TRect(0, 1, 100, 29));
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 50, 28)) << "windows keep their share of the desktop";
    EXPECT_EQ(backend.Screen().Width(), 100);
    // The last column of the last desktop line, beyond the window, shows the background in the
    // newly gained area.
    EXPECT_EQ(backend.CharAt(99, 28), 0xB0);
}

TEST_F(ProgramTest, ADialogKeepsItsSizeThroughASmallTerminal) {
    auto dialog = std::make_unique<TDialog>(TRect(20, 5, 58, 16), "Fixed");
    TDialog* shown = app->DeskTop->Insert(std::move(dialog));
    // This leaves a desktop of 30 x 6, smaller than the 38 x 11 dialog. If the dialog were cut to
    // fit, growing back to 80 x 25 would not restore its bounds.
    backend.PushResize(30, 8);
    backend.PushResize(80, 25);
    RunScript();
    EXPECT_EQ(shown->GetBounds(), TRect(20, 5, 58, 16));
    // The frame is placed relative to the dialog, so it starts at (0, 0) and has the dialog's full
    // size.
    EXPECT_EQ(shown->Frame->GetBounds(), TRect(0, 0, 38, 11));
}

TEST_F(ProgramTest, ScreenModeFollowsTheLinesTheScreenReallyHas) {
    OpenWindow(TRect(10, 3, 40, 10), "W", 1);
    // The mode is switched from inside the loop and checked in a later callback, with a key in
    // between. At 50 lines the shadow narrows from two columns to one, and switching back restores
    // it.
    backend.PushCallback([&] { app->SetScreenMode(ScreenMode | smFont8x8); });
    backend.PushKey(kbF1);
    backend.PushCallback([&] {
        EXPECT_EQ(backend.RequestedLines(), 50);
        EXPECT_EQ(app->Size, (TPoint{80, 50}));
        EXPECT_TRUE(ScreenMode & smFont8x8);
        EXPECT_EQ(ShadowSize, (TPoint{1, 1}));
        EXPECT_EQ(app->DeskTop->GetBounds(), TRect(0, 1, 80, 49));
        app->SetScreenMode(ScreenMode & ~smFont8x8);
    });
    backend.PushKey(kbF1);
    RunScript();
    EXPECT_EQ(app->Size, (TPoint{80, 25}));
    EXPECT_FALSE(ScreenMode & smFont8x8);
    EXPECT_EQ(ShadowSize, (TPoint{2, 1}));
}

TEST_F(ProgramTest, CursorShowsWhereTheFocusedViewWantsItUnlessCovered) {
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "W", 1);
    auto* view = w->Insert(std::make_unique<TCursorView>(TRect(1, 1, 20, 4)));
    Show();
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Underline);
    // Each position counts from its owner: the window at 10, the view at 1 and the cursor at 2
    // give column 13. The row also includes the menu line and comes to 8.
    EXPECT_EQ(backend.CursorX(), 10 + 1 + 2);
    EXPECT_EQ(backend.CursorY(), 1 + 5 + 1 + 1);
    view->BlockCursor();
    Show();
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Block);

    // Another window in front of that cell, while the first one keeps the focus.
    auto other = std::make_unique<TWindow>(TRect(12, 6, 30, 12), "Cover", 2);
    // A window that cannot be selected does not take the focus, so the cursor is hidden only
    // because its cell is covered.
    other->Options &= ~ofSelectable;
    app->DeskTop->Insert(std::move(other));
    Show();
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Hidden);
}

TEST_F(ProgramTest, InvalidViewsAreThrownAway) {
    class TBroken : public TDialog {
    public:
        // The flag lives in the test, so it can still be read after the dialog is gone.
        TBroken(bool& destroyed) : TDialog(TRect(0, 0, 20, 6), "B"), Destroyed(destroyed) {}
        ~TBroken() override { Destroyed = true; }
        bool Valid(uint16_t command) override { return command != cmValid; }
        bool& Destroyed;
    };
    bool destroyed = false;
    // ValidView takes ownership, so a view that fails cmValid must be destroyed there as well as
    // answered with null.
    EXPECT_EQ(app->ValidView(std::make_unique<TBroken>(destroyed)), nullptr);
    EXPECT_TRUE(destroyed);
    destroyed = false;
    TBroken kept(destroyed);
    // No input is queued: the invalid dialog must be turned down without waiting for any. It is a
    // local object, so it must not be left with an owner either.
    EXPECT_EQ(app->ExecView(&kept), cmCancel);
    EXPECT_EQ(kept.Owner, nullptr);
}

TEST_F(ProgramTest, AViewMayDestroyItselfWhileHandlingAnEvent) {
    class TSelfClosing : public TWindow {
    public:
        using TWindow::TWindow;
        void HandleEvent(TEvent& event) override {
            if (event.what == evKeyDown) {
                Close();
                // Still called on the window after Close, so the object has to outlast its own
                // closing until the handler returns.
                ClearEvent(event);
                return;
            }
            TWindow::HandleEvent(event);
        }
    };
    app->InsertWindow(std::make_unique<TSelfClosing>(TRect(0, 0, 20, 8), "S", 1));
    backend.PushKey(kbF1);
    RunScript();
    EXPECT_EQ(app->DeskTop->Current, nullptr);
    EXPECT_EQ(app->DeskTop->Children().size(), 1U) << "only the background is left";
}

TEST_F(ProgramTest, AViewClosedFromANestedLoopLivesUntilItsHandlerReturns) {
    // The window runs a dialog from its handler; a command in that dialog's loop closes the
    // window. The window must still exist when the dialog returns to its handler.
    class TRunsDialog : public TWindow {
    public:
        TRunsDialog(bool& destroyed, bool& alive)
            : TWindow(TRect(0, 0, 30, 10), "R", 1), Destroyed(destroyed), AliveAfterDialog(alive) {}
        ~TRunsDialog() override { Destroyed = true; }
        void HandleEvent(TEvent& event) override {
            if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
                TDialog dialog(TRect(5, 5, 35, 12), "Inner");
                TProgram::Application->ExecView(&dialog);
                // Both flags refer to variables of the test, so the result remains readable once
                // the window is destroyed.
                AliveAfterDialog = !Destroyed;
                // Writing to a member touches the window's own memory, which must still be there
                // after the nested loop.
                Title = "still usable";
                ClearEvent(event);
                return;
            }
            TWindow::HandleEvent(event);
        }
        bool& Destroyed;
        bool& AliveAfterDialog;
    };
    bool destroyed = false;
    bool aliveAfterDialog = false;
    TWindow* w = app->InsertWindow(std::make_unique<TRunsDialog>(destroyed, aliveAfterDialog));
    // F2 starts the dialog from the window's handler, so the input up to Esc is read by the inner
    // loop. Esc ends the dialog and returns to the handler.
    backend.PushKey(kbF2);
    // The last use of w, which points to nothing once the outer loop has released the window.
    backend.PushCallback([&] { w->Close(); });
    backend.PushKey(kbF3); // one more event inside the dialog's loop
    backend.PushCallback([&] { EXPECT_FALSE(destroyed); });
    backend.PushKey(kbEsc);
    backend.PushKey(kbF3); // the outer loop's next event releases it
    RunScript();
    EXPECT_TRUE(aliveAfterDialog);
    EXPECT_TRUE(destroyed);
}
