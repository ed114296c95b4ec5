#pragma once

#include "host/FileTestDirectory.h"
#include "shell/TCatalogueApp.h"
#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A fresh application on an in-memory screen, working in a temporary directory of its own
// (it reads and writes ARTISTI.COD and duvizo.cfg there). The script of keys is laid down
// before the application starts, since its start-up may already wait for them.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    void TearDown() override {
        // A script left over means the program stopped reading early: its checks never ran.
        if (!quitExpected) {
            EXPECT_TRUE(backend.Exhausted()) << "the program stopped before the end of the script";
        }
        app.reset();
        std::filesystem::current_path(previousDirectory);
    }

    // Starts the program with these arguments (none: the About box is shown).
    void Start(std::vector<std::string> arguments = {":"}) {
        arguments.insert(arguments.begin(), "duvizo");
        app = std::make_unique<TCatalogueApp>(backend, "Duvizo 0.9 R3", "DUVIZO.DOC",
                                              std::move(arguments));
    }
    // Runs the event loop until the script is used up or the program quits.
    void Run() { app->Run(); }

    void Key(uint16_t code) { backend.PushKey(code); }
    void Type(const char* text) { backend.PushText(text); }
    // Runs check when the script reaches it, with the screen as shown at that point.
    void Then(std::function<void()> check) { backend.PushCallback(std::move(check)); }
    void ExpectShown(const std::string& text) {
        Then([this, text] { EXPECT_TRUE(backend.Contains(text)) << text << "\n" << Screen(); });
    }
    // The program should quit at this point of the script: what follows is never reached.
    void ExpectQuitHere() {
        quitExpected = true;
        Then([] { ADD_FAILURE() << "the program did not quit"; });
    }
    std::string Screen() const { return backend.ScreenText(); }

    TProgramState& State() { return Running().Shared; }
    // The application, also while its constructor runs.
    static TCatalogueApp& Running() { return *static_cast<TCatalogueApp*>(TProgram::Application); }
    bool Enabled(uint16_t command) const { return TView::CommandEnabled(command); }

    TFileTestDirectory dir;
    THeadlessBackend backend;
    std::unique_ptr<TCatalogueApp> app;

private:
    std::filesystem::path previousDirectory;
    bool quitExpected = false;
};
