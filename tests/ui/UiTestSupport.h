#pragma once

#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"
#include "ui/TWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A fresh program on an in-memory screen for each test.
class UiTest : public ::testing::Test {
protected:
    explicit UiTest(int width = 80, int height = 25) : backend(width, height) {}

    void SetUp() override {
        app = std::make_unique<TApplication>(backend);
        app->InitViews();
        app->DrawView();
        app->FlushScreen();
    }
    void TearDown() override { app.reset(); }

    // A window inserted into the desktop.
    TWindow* OpenWindow(const TRect& r, const char* title, int16_t number = wnNoNumber) {
        return app->InsertWindow(std::make_unique<TWindow>(r, title, number));
    }
    // Shows the composed screen on the headless back end.
    void Show() { app->FlushScreen(); }
    // Runs the event loop until the script is used up.
    void RunScript() { app->Run(); }

    THeadlessBackend backend;
    std::unique_ptr<TApplication> app;
};
