/*
 * Checks how keys, commands, broadcasts and mouse clicks travel through a program, its desktop,
 * windows and dialogs, along with focus order, validation and nested modal loops. Probe views
 * write what they receive into one shared log, which is then compared with the expected order.
 * Input is either queued first, through the backend's script or PutEvent, and worked off by Run or
 * ExecView, or handed straight to a view's HandleEvent. Callbacks queued between keys act at that
 * place in the script, so the order of the Push calls matters.
 */
#include "Probe.h"
#include "UiTestSupport.h"
#include "term/KeyCodes.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

constexpr uint16_t cmProbeCommand = 200;
constexpr uint16_t cmProbeBroadcast = 201;

// An application whose status line is a probe (the status line sees keys first) and which
// writes down the commands that reach its own HandleEvent.
class TProbeApp : public TApplication {
public:
    TProbeApp(TScreenBackend& backend, std::vector<std::string>& log)
        : TApplication(backend), Log(log) {}

    std::unique_ptr<TView> InitStatusLine(const TRect& r) override {
        auto probe = std::make_unique<TProbe>(r, "status", Log);
        // With no option set the probe takes neither the focus nor a part in the pre-process and
        // post-process phases; keys reach it because the program offers them to its status line.
        probe->Options = 0;
        Status = probe.get();
        return probe;
    }

    void HandleEvent(TEvent& event) override {
        // The base class routes the event first, so a command still set afterwards was taken by no
        // view. Logging and clearing it here makes the "app:" entry the last one for that command.
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            Log.push_back("app:" + TProbe::Describe(event));
            ClearEvent(event);
        }
    }

    std::vector<std::string>& Log;
    TProbe* Status = nullptr;
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TProbeApp>(backend, log);
        // Called after construction because a virtual call made inside the base constructor would
        // not reach the InitStatusLine override.
        app->InitViews();
    }

    // A window with one probe filling its interior.
    TProbe* WindowWithProbe(const char* name, int16_t number, const TRect& r) {
        TWindow* w = app->InsertWindow(std::make_unique<TWindow>(r, name, number));
        TRect inner = w->GetExtent();
        // Takes one cell off each side to leave the frame uncovered: a window of 30 by 10 gets a
        // probe of 28 by 8.
        inner.Grow(-1, -1);
        return w->Insert(std::make_unique<TProbe>(inner, name, log));
    }

    THeadlessBackend backend;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the backend and the log that its views refer to
    // still exist.
    std::unique_ptr<TProbeApp> app;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(RoutingTest, StatusLineSeesKeysBeforeTheFocusedView) {
    WindowWithProbe("win", 1, TRect(0, 0, 30, 10));
    backend.PushKey(kbF1);
    backend.PushCallback([&] { app->Status->Consumes = evKeyDown; });
    backend.PushKey(kbF2);
    app->Run();
    EXPECT_EQ(log, (Log{"status:key:3B00", "win:key:3B00", "status:key:3C00"}))
        << "a key the status line took goes no further";
}

TEST_F(RoutingTest, PreProcessFocusedPostProcessInThatOrder) {
    TWindow* w = app->InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 40, 12), "w", 1));
    // The probes go in as post, focused, pre, the reverse of the expected order, so the phases set
    // in Options must decide the result and not the insertion order.
    auto post = std::make_unique<TProbe>(TRect(1, 1, 5, 2), "post", log);
    // Assigning the flag instead of adding it also drops ofSelectable, which keeps the focus on
    // the plain probe.
    post->Options = ofPostProcess;
    w->Insert(std::move(post));
    auto* focused = w->Insert(std::make_unique<TProbe>(TRect(1, 2, 5, 3), "focused", log));
    auto pre = std::make_unique<TProbe>(TRect(1, 3, 5, 4), "pre", log);
    pre->Options = ofPreProcess;
    w->Insert(std::move(pre));
    ASSERT_EQ(w->Current, focused);

    TEvent key = TEvent::Key(kbF5);
    w->HandleEvent(key);
    EXPECT_EQ(log, (Log{"pre:key:3F00", "focused:key:3F00", "post:key:3F00"}));

    log.clear();
    focused->Consumes = evKeyDown;
    key = TEvent::Key(kbF5);
    w->HandleEvent(key);
    EXPECT_EQ(log, (Log{"pre:key:3F00", "focused:key:3F00"}));
    EXPECT_EQ(key.what, evNothing);
}

TEST_F(RoutingTest, FocusedWindowServesCommandsBeforeTheApplication) {
    TProbe* back = WindowWithProbe("back", 1, TRect(0, 0, 30, 10));
    TProbe* front = WindowWithProbe("front", 2, TRect(10, 5, 40, 15));
    front->Consumes = evCommand;
    // Narrows Consumes to command 200, so 201 passes through the front window to the program. The
    // back window logs neither, because commands follow the focus.
    front->OnlyCommand = cmProbeCommand;
    app->PutEvent(TEvent::Command(cmProbeCommand));
    app->PutEvent(TEvent::Command(cmProbeCommand + 1));
    app->Run();
    EXPECT_EQ(log, (Log{"front:cmd:200", "front:cmd:201", "app:cmd:201"}));
    (void)back;
}

TEST_F(RoutingTest, BroadcastReachesEveryWindowUntilOneClearsIt) {
    TProbe* a = WindowWithProbe("a", 1, TRect(0, 0, 30, 10));
    TProbe* b = WindowWithProbe("b", 2, TRect(5, 2, 35, 12));
    TProbe* c = WindowWithProbe("c", 3, TRect(10, 4, 40, 14));
    EXPECT_EQ(message(app.get(), evBroadcast, cmProbeBroadcast), nullptr);
    EXPECT_EQ(log, (Log{"a:bc:201", "b:bc:201", "c:bc:201", "status:bc:201"}));

    log.clear();
    // Clearing the event at b ends the round before c and the status line get it.
    b->Consumes = evBroadcast;
    EXPECT_EQ(message(app.get(), evBroadcast, cmProbeBroadcast), b) << "message names who served";
    EXPECT_EQ(log, (Log{"a:bc:201", "b:bc:201"}));
    (void)a;
    (void)c;
}

TEST_F(RoutingTest, MouseGoesToTheTopmostViewUnderIt) {
    TProbe* back = WindowWithProbe("back", 1, TRect(0, 0, 30, 10));
    TProbe* front = WindowWithProbe("front", 2, TRect(10, 3, 40, 13));
    (void)back;
    (void)front;
    // (15, 6) on the desktop is in both windows; the desktop starts on screen row 1.
    backend.PushClick(15, 7);
    // (5, 3) is only in the back window: the first click selects it, the second reaches it.
    backend.PushClick(5, 4);
    // Of the two clicks on the back window one shows in the log, since the click that selects a
    // window is used up by that and does not reach the probe inside.
    backend.PushClick(5, 4);
    app->Run();
    EXPECT_EQ(log, (Log{"front:down", "back:down"}));
}

TEST_F(RoutingTest, TabOrderIsInsertionOrder) {
    TDialog dialog(TRect(0, 0, 40, 10), "d");
    auto* first = dialog.Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 3), "1", log));
    // Lies on row 6, below the third probe on row 4, so an order by screen position would give a
    // different result.
    auto* second = dialog.Insert(std::make_unique<TProbe>(TRect(2, 6, 10, 7), "2", log));
    auto* third = dialog.Insert(std::make_unique<TProbe>(TRect(2, 4, 10, 5), "3", log));
    EXPECT_EQ(dialog.Current, third) << "the last selectable control inserted has the focus";

    std::vector<TView*> seen;
    // From the third probe Tab wraps round to the first, and two more reach the third again;
    // Shift+Tab then walks back to the second and the first.
    for (uint16_t key : {kbTab, kbTab, kbTab, kbShiftTab, kbShiftTab}) {
        TEvent e = TEvent::Key(key);
        dialog.HandleEvent(e);
        seen.push_back(dialog.Current);
    }
    EXPECT_EQ(seen, (std::vector<TView*>{first, second, third, second, first}));
}

TEST_F(RoutingTest, ValidAsksFromTheLastInsertedToTheFirst) {
    TDialog dialog(TRect(0, 0, 40, 10), "d");
    dialog.Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 3), "1", log));
    auto* second = dialog.Insert(std::make_unique<TProbe>(TRect(2, 3, 10, 4), "2", log));
    dialog.Insert(std::make_unique<TProbe>(TRect(2, 4, 10, 5), "3", log));
    EXPECT_TRUE(dialog.Valid(cmOK));
    EXPECT_EQ(log, (Log{"3:valid", "2:valid", "1:valid"}));

    log.clear();
    // A refusal ends the questions: once 2 says no, 1 is not asked.
    second->Accepts = false;
    EXPECT_FALSE(dialog.Valid(cmOK));
    EXPECT_EQ(log, (Log{"3:valid", "2:valid"}));

    log.clear();
    EXPECT_TRUE(dialog.Valid(cmCancel)) << "cancelling asks nobody";
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutingTest, RefusedValidKeepsTheDialogOpenUntilCancel) {
    TDialog dialog(TRect(0, 0, 40, 10), "d");
    auto* field = dialog.Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 3), "f", log));
    field->Accepts = false;
    // Queued before ExecView starts, so the dialog's own modal loop reads it. The field refuses
    // cmOK and the loop goes on until Esc ends it.
    app->PutEvent(TEvent::Command(cmOK));
    backend.PushCallback([&] { EXPECT_TRUE(dialog.GetState(sfModal)) << "still open"; });
    backend.PushKey(kbEsc);
    EXPECT_EQ(app->ExecView(&dialog), cmCancel);
    // The dialog lives on the stack, so the desktop must have let go of it before this function
    // returns.
    EXPECT_EQ(dialog.Owner, nullptr) << "taken out of the desktop again";
}

TEST_F(RoutingTest, ModalLoopsNest) {
    // The outer dialog opens the inner one when it gets F2; Esc ends each in turn.
    class TOpener : public TProbe {
    public:
        using TProbe::TProbe;
        // Runs a whole modal loop inside the handling of one key: the script entries from F2 up to
        // the first Esc are read by the inner ExecView, and the outer loop resumes after that. F2
        // is not passed on to TProbe, which is why the log has no entry for it.
        void HandleEvent(TEvent& event) override {
            if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
                TDialog inner(TRect(20, 5, 50, 12), "Inner");
                // A local class cannot use the fixture's app member, so the program is reached
                // through the static pointer.
                InnerResult = TProgram::Application->ExecView(&inner);
                Log.push_back("inner ended");
                ClearEvent(event);
                return;
            }
            TProbe::HandleEvent(event);
        }
        uint16_t InnerResult = 0;
    };
    TDialog outer(TRect(0, 0, 40, 12), "Outer");
    auto* opener = outer.Insert(std::make_unique<TOpener>(TRect(2, 2, 10, 3), "outer", log));
    bool bothShown = false;
    backend.PushKey(kbF2);
    backend.PushCallback(
        [&] { bothShown = backend.Contains("Outer") && backend.Contains("Inner"); });
    backend.PushKey(kbEsc);
    backend.PushCallback(
        [&] { log.push_back(backend.Contains("Inner") ? "inner shown" : "inner gone"); });
    backend.PushKey(kbEnter); // reaches the outer dialog: a cmDefault broadcast nobody takes
    backend.PushKey(kbEsc);
    uint16_t outerResult = app->ExecView(&outer);
    EXPECT_TRUE(bothShown);
    EXPECT_EQ(opener->InnerResult, cmCancel);
    EXPECT_EQ(outerResult, cmCancel);
    // Drops the status line's entries so that the comparison covers the dialogs alone. The last
    // Esc appears twice there, as key 011B and then as command 11.
    std::erase_if(log, [](const std::string& s) { return s.starts_with("status:"); });
    EXPECT_EQ(log, (Log{"inner ended", "inner gone", "outer:key:1C0D", "outer:key:011B",
                        "outer:cmd:11"}));
}

TEST_F(RoutingTest, DisabledCommandIsInertEverywhere) {
    TProbe* win = WindowWithProbe("win", 1, TRect(0, 0, 30, 10));
    (void)win;
    // The status line turns F9 into the probe command, as a status item would.
    class TConverter : public TProbe {
    public:
        using TProbe::TProbe;
        void HandleEvent(TEvent& event) override {
            if (event.what == evKeyDown && event.keyDown.keyCode == kbF9) {
                if (CommandEnabled(cmProbeCommand)) {
                    // Overwrites the event in place, so the routing that called the status line
                    // carries on with a command instead of a key.
                    event = TEvent::Command(cmProbeCommand);
                } else {
                    ClearEvent(event);
                }
            }
        }
    };
    TView::DisableCommand(cmProbeCommand);
    EXPECT_FALSE(TView::CommandEnabled(cmProbeCommand));
    app->Delete(app->StatusLine);
    auto converter = std::make_unique<TConverter>(TRect(0, 24, 80, 25), "s", log);
    converter->Options = 0;
    app->StatusLine = app->Insert(std::move(converter));
    app->PutEvent(TEvent::Command(cmProbeCommand)); // as a button or menu would issue it
    backend.PushKey(kbF9);
    // The queued command and the first F9 come before this and leave no trace in the log; the
    // second F9 becomes command 200, which passes the window and ends at the program.
    backend.PushCallback([] { TView::EnableCommand(cmProbeCommand); });
    backend.PushKey(kbF9);
    app->Run();
    EXPECT_EQ(log, (Log{"win:cmd:200", "app:cmd:200"})) << "only the one issued after enabling";
}

TEST_F(RoutingTest, CommandSetChangeIsBroadcastOnce) {
    class TCounter : public TView {
    public:
        explicit TCounter(int& count) : TView(TRect(0, 0, 1, 1)), Count(count) {
            EventMask |= evBroadcast;
        }
        void HandleEvent(TEvent& event) override {
            if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
                ++Count;
            }
        }
        int& Count;
    };
    int count = 0;
    app->DeskTop->Insert(std::make_unique<TCounter>(count));
    // Forgets changes made during set-up, so the count covers the script alone.
    TView::CommandSetChanged = false;
    // Two commands disabled in one callback lead to one broadcast, and disabling 200 again later
    // leads to none, which makes the total 1.
    backend.PushCallback([] {
        TView::DisableCommand(cmProbeCommand);
        TView::DisableCommand(cmProbeCommand + 1);
    });
    backend.PushKey(kbF3);
    backend.PushCallback([] { TView::DisableCommand(cmProbeCommand); }); // no change
    backend.PushKey(kbF3);
    app->Run();
    EXPECT_EQ(count, 1);
}

TEST_F(RoutingTest, InsertBeforeTakesTheTargetsPlaceInTabOrder) {
    TDialog dialog(TRect(0, 0, 40, 10), "d");
    auto* first = dialog.Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 3), "1", log));
    auto* last = dialog.Insert(std::make_unique<TProbe>(TRect(2, 4, 10, 5), "3", log));
    auto* middle =
        dialog.InsertBefore(std::make_unique<TProbe>(TRect(2, 3, 10, 4), "2", log), last);
    std::vector<TView*> order = dialog.Children();
    EXPECT_EQ(order, (std::vector<TView*>{dialog.Frame, first, middle, last}));
    EXPECT_EQ(middle->NextView(), last);
    EXPECT_EQ(middle->PrevView(), first);
}

TEST_F(RoutingTest, CentringOptionsApplyAtInsertion) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 41, 11), "About");
    // Options must be set before Insert, because that is when the position is worked out.
    dialog->Options |= ofCentered;
    auto button = std::make_unique<TView>(TRect(0, 8, 11, 10));
    button->Options |= ofCenterX;
    auto* b = dialog->Insert(std::move(button));
    EXPECT_EQ(b->Origin, (TPoint{15, 8})) << "(41 - 11) / 2 = 15; the row stays";
    auto* d = app->DeskTop->Insert(std::move(dialog));
    // Integer division gives column 19 and row 6 on a desktop of 80 by 23.
    EXPECT_EQ(d->Origin, (TPoint{(80 - 41) / 2, (23 - 11) / 2}));
}
