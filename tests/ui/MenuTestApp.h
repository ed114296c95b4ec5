/*
 * Runs a small application on a headless backend so that menu and status line tests can be driven
 * by a script. The fixture builds and draws the program before the test body starts. A test then
 * queues keys and callbacks in the backend and calls Run, which blocks until the event loop ends.
 * Commands that no view consumed end up in the application's Commands, while a probe in a window
 * writes what reaches it to the shared log.
 */
#pragma once

#include "Probe.h"
#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"
#include "ui/TMenuBar.h"
#include "ui/TMenuBuilder.h"
#include "ui/TStatusLine.h"
#include "ui/TWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Commands of the test menus; the application writes down every one that reaches it.
inline constexpr uint16_t cmTestAbout = 200;
// Numbers from 200 up stay clear of the range below 100, whose broadcasts TProbe leaves out of its
// log.
inline constexpr uint16_t cmTestTable = 201;
inline constexpr uint16_t cmTestChDir = 202;
inline constexpr uint16_t cmTestShell = 203;
inline constexpr uint16_t cmTestManual = 204;
inline constexpr uint16_t cmTestExit = 205;
inline constexpr uint16_t cmTestNewRec = 206;
inline constexpr uint16_t cmTestEditRec = 207;
inline constexpr uint16_t cmTestDelRec = 208;
inline constexpr uint16_t cmTestHelp = 210;
inline constexpr uint16_t cmTestSave = 211;
inline constexpr uint16_t cmTestFind = 212;

// A small program with a menu bar and a status line built like the catalogue program's.
class TMenuTestApp : public TApplication {
public:
    explicit TMenuTestApp(TScreenBackend& backend) : TApplication(backend) {}

    std::unique_ptr<TView> InitMenuBar(const TRect& r) override {
        using namespace keys;
        // The key text and the key code are separate arguments, so a changed shortcut has to be
        // changed in both.
        return std::make_unique<TMenuBar>(r,
                                          TMenuBuilder()
                                              .Menu("\xF0")
                                              .Item("~A~bout...", cmTestAbout)
                                              .Item("ASCII ~T~able", "Alt-T", kbAltT, cmTestTable)
                                              .Menu("~F~ile  ")
                                              .Item("~C~hange dir", cmTestChDir)
                                              .Item("~D~OS shell", cmTestShell)
                                              .Separator()
                                              .Item("~I~nstructions", "F1", kbF1, cmTestManual)
                                              .Item("E~x~it", "Alt-X", kbAltX, cmTestExit)
                                              .Menu("~E~dit  ")
                                              .Item("~N~ew record", "F7", kbF7, cmTestNewRec)
                                              .Item("~E~dit record", cmTestEditRec)
                                              .Item("~D~elete record", cmTestDelRec)
                                              .Build());
    }

    std::unique_ptr<TView> InitStatusLine(const TRect& r) override {
        using namespace keys;
        // The range spans all 16-bit values. F10 and F8 are bound through Key without any text, so
        // they work as keys but have no label.
        return std::make_unique<TStatusLine>(r, TStatusBuilder()
                                                    .Range(0, 0xFFFF)
                                                    .Item("~Help~ F1  ", kbF1, cmTestHelp)
                                                    .Item("~Save~ F2 ", kbF2, cmTestSave)
                                                    .Key(kbF10, cmMenu)
                                                    .Key(kbF8, cmTestFind)
                                                    .Build());
    }

    // The base class goes first, so the views get their chance at the event. Only a command still
    // uncleared after that is recorded, then cleared to mark it as handled.
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            Commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    std::vector<uint16_t> Commands;
};

class MenuTestBase : public ::testing::Test {
protected:
    // The views have to exist before they can be drawn, and the flush puts the first picture on
    // the backend before the script begins.
    void SetUp() override {
        app = std::make_unique<TMenuTestApp>(backend);
        app->InitViews();
        app->DrawView();
        app->FlushScreen();
    }
    void TearDown() override { app.reset(); }

    // A window on the desktop with a probe filling it, which writes down what reaches it.
    TProbe* WindowWithProbe() {
        // The window is 40 x 10, so shrinking its extent by one cell on each side gives (1,
        // 1)-(39, 9) and leaves the frame uncovered.
        TWindow* w = app->InsertWindow(std::make_unique<TWindow>(TRect(10, 5, 50, 15), "W", 1));
        TRect inner = w->GetExtent();
        inner.Grow(-1, -1);
        TProbe* probe = w->Insert(std::make_unique<TProbe>(inner, "win", log));
        // Keys stop at the probe. Commands are logged but left uncleared, so they can still travel
        // on to the application's Commands.
        probe->Consumes = evKeyDown;
        return probe;
    }

    // Runs `check` with the screen as it is shown at this point of the script.
    void AtThisPoint(std::function<void()> check) { backend.PushCallback(std::move(check)); }

    void Run() { app->Run(); }

    // The application uses the backend and probes hold a reference to the log, so both are
    // declared before app and outlive it.
    THeadlessBackend backend;
    std::vector<std::string> log;
    std::unique_ptr<TMenuTestApp> app;
};
