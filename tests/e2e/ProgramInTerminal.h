#pragma once

#include "TmuxSession.h"
#include "host/FileTestDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Whether tmux is missing where the terminal tests must run: under CI a missing tmux fails the
// test, elsewhere it skips it.
#define DUVIZO_REQUIRE_TMUX()                                                                      \
    do {                                                                                           \
        if (!TmuxSession::Available()) {                                                           \
            if (std::getenv("CI") != nullptr) {                                                    \
                FAIL() << "tmux is not installed, and CI needs the terminal tests";                \
            }                                                                                      \
            GTEST_SKIP() << "tmux is not installed";                                               \
        }                                                                                          \
    } while (false)

// The catalogue program in a real terminal, in a directory of its own (the program writes
// ARTISTI.COD and its files there). A derived SetUp calls this one first and returns when the
// test was skipped.
class ProgramInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        DUVIZO_REQUIRE_TMUX();
        root = std::filesystem::canonical(dir.Path()).string();
    }

    // Starts the program with these arguments; options without a directory run it in `root`.
    void Start(const std::vector<std::string>& arguments, TmuxSession::TOptions options = {}) {
        std::vector<std::string> command{TmuxSession::Program("duvizo")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        if (options.Directory.empty()) {
            options.Directory = root;
        }
        options.Environment.insert(options.Environment.end(), environment.begin(),
                                   environment.end());
        session = std::make_unique<TmuxSession>(command, options);
    }

    // Puts a print spooler first on PATH for the programs started after: `lp` running this
    // shell script (it reads the job on standard input).
    void InstallPrinter(const std::string& script) {
        std::filesystem::create_directories(dir / "bin");
        std::ofstream(dir / "bin/lp") << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(dir / "bin/lp", std::filesystem::perms::owner_all);
        environment.push_back({"PATH", root + "/bin:" + std::getenv("PATH")});
    }

    // Collection, New: a catalogue of this name and description, made as a user makes it.
    void NewCollection(const std::string& name, const std::string& description) {
        Keys({"M-c", "n"});
        WaitFor("═ New collection ═");
        Text(name);
        Keys({"Tab"});
        Text(description);
        Keys({"Enter"});
        WaitForGone("═ New collection ═");
    }

    void WaitFor(const std::string& text) {
        ASSERT_TRUE(session->WaitFor(text)) << "waiting for \"" << text << "\"\n"
                                            << session->ScreenText();
    }
    // Waits until the text is no longer on the screen (a lone Escape must be read as such
    // before the next key arrives, or the two make an Alt key).
    void WaitForGone(const std::string& text) {
        ASSERT_TRUE(session->WaitForGone(text)) << "waiting for \"" << text << "\" to go\n"
                                                << session->ScreenText();
    }
    // Waits until the file holds exactly these bytes.
    void WaitForFile(const std::string& leaf, const std::string& bytes) {
        bool same = session->WaitUntil([&](const std::vector<std::string>&) {
            return std::filesystem::exists(dir / leaf) && dir.Read(leaf) == bytes;
        });
        ASSERT_TRUE(same) << leaf << " holds \"" << dir.Read(leaf) << "\"\n"
                          << session->ScreenText();
    }
    void ExpectExit(int status = 0) {
        std::optional<int> exit = session->WaitForExit();
        ASSERT_TRUE(exit.has_value()) << session->ScreenText();
        EXPECT_EQ(*exit, status);
    }
    void Keys(const std::vector<std::string>& names) { session->SendKeys(names); }
    void Text(const std::string& text) { session->SendText(text); }
    bool Shows(const std::string& text) const {
        return session->ScreenText().find(text) != std::string::npos;
    }

    TFileTestDirectory dir;
    std::string root;
    std::unique_ptr<TmuxSession> session;

private:
    // Added to the environment of every program started.
    std::vector<std::pair<std::string, std::string>> environment;
};
