// The program under a hostile terminal, as a person would meet it: escape sequences that arrive
// a byte at a time (a slow link), no terminal at all, a terminal type that cannot be driven, a
// file-size limit below the catalogue's size, and the system ending the program while the
// command shell runs.
#include "ProgramInTerminal.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "shell/JazzCatalogue.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class TerminalStressTest : public ProgramInTerminal {
protected:
    // Sends the bytes one at a time with a pause after each, as a slow link delivers them. A
    // byte that left later than the program's escape delay allows after the one before (tmux
    // itself was slow: a busy machine) clears sentInTime.
    void SendSlowly(const std::string& bytes) {
        auto last = std::chrono::steady_clock::now();
        for (char byte : bytes) {
            session->SendBytes(std::string(1, byte));
            const auto now = std::chrono::steady_clock::now();
            sentInTime = sentInTime && now - last < std::chrono::milliseconds(80);
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Runs the scenario, which sends with SendSlowly, again (three times in all at most) while
    // some byte of it left too late for what it shows to mean anything; gives the last run's
    // outcome.
    template <class TScenario>
    bool InTime(TScenario scenario) {
        bool shown = false;
        for (int run = 0; run < 3; ++run) {
            sentInTime = true;
            shown = scenario();
            if (sentInTime) {
                break;
            }
        }
        return shown;
    }

    bool sentInTime = true;

    // Runs a shell command line in the terminal and keeps the terminal open after it, showing
    // its exit status, as a person's terminal would.
    void StartShell(const std::string& commandLine, TmuxSession::TOptions options = {}) {
        options.Directory = root;
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{"/bin/sh", "-c",
                                     commandLine + "; echo \"exit status $?\"; exec sleep 60"},
            options);
    }
    std::string Duvizo() const { return "'" + TmuxSession::Program("duvizo") + "'"; }

    // The hidden temporary files a save leaves while it writes.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.starts_with(".")) {
                found.push_back(leaf);
            }
        }
        return found;
    }

    void ExpectTerminalGivenBack() {
        EXPECT_EQ(session->Format("#{alternate_on} #{mouse_any_flag}"), "0 0");
    }
};

TEST_F(TerminalStressTest, SequencesArrivingByteByByteAreNeverTyped) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    const bool shown = InTime([&] {
        Start({"JAZZ"});
        WaitFor("Collection \"JAZZ\":");
        Keys({"Enter"});
        WaitForGone("Collection \"JAZZ\":");
        Keys({"M-c", "e"});
        WaitFor("Edit collection");
        Keys({"Tab"});                 // to the name, "JAZZ"
        SendSlowly("\033[<35;30;12M"); // the mouse moved, no button held
        SendSlowly("\033[H");          // Home
        Text("X");
        SendSlowly("\033[<35;31;12M\033[1;5C"); // moved again; Ctrl-Right, to the end
        Text("Y");
        return session->WaitFor("XJAZZY ");
    });
    ASSERT_TRUE(shown) << session->ScreenText();
    EXPECT_TRUE(Shows("Edit collection")) << "no Esc reached the dialog";
    EXPECT_FALSE(Shows("[<")) << session->ScreenText();
    EXPECT_FALSE(Shows(";12")) << session->ScreenText();
}

TEST_F(TerminalStressTest, FunctionKeysAndClicksArrivingByteByByteArriveWhole) {
    const bool shown = InTime([&] {
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{TmuxSession::Program("keyecho")});
        if (!session->WaitFor("Duvizo key echo")) {
            return false;
        }
        SendSlowly("\033[15~\033[15;5~\033[1;3R\033OP\033[<0;11;6M\033[<0;11;6mx");
        return session->WaitFor("#7 ");
    });
    const std::vector<std::string> expected = {
        "#1 Key 3F00",      "#2 Key 6200",    "#3 Key 6A00",       "#4 Key 3B00",
        "#5 Down x=10 y=5", "#6 Up x=10 y=5", "#7 Key 2D78 ch 78",
    };
    ASSERT_TRUE(shown) << session->ScreenText();
    for (const std::string& event : expected) {
        EXPECT_TRUE(session->LineWith(event)) << event << "\n" << session->ScreenText();
    }
    EXPECT_FALSE(session->LineWith("#8 ")) << session->ScreenText();
}

TEST_F(TerminalStressTest, WithoutATerminalItStopsAtOnce) {
    StartShell(Duvizo() + " X </dev/null");
    WaitFor("exit status 2");
    EXPECT_TRUE(Shows("duvizo: standard input is not a terminal")) << session->ScreenText();
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD")) << "nothing was started";
}

TEST_F(TerminalStressTest, ATerminalWithoutCursorAddressingIsRefused) {
    TmuxSession::TOptions options;
    options.Term = "dumb";
    StartShell(Duvizo() + " :", options);
    WaitFor("exit status 2");
    EXPECT_TRUE(Shows("duvizo: TERM is \"dumb\", a terminal without cursor addressing."))
        << session->ScreenText();
}

TEST_F(TerminalStressTest, ASaveBeyondTheFileSizeLimitReportsTheErrorAndGoesOn) {
    // A catalogue of about 3 KB, above a limit of one block (512 or 1024 bytes).
    TArtistCodeTable codes;
    TPreferences preferences;
    preferences.VerifyMode = 0;
    TModelContext context{codes, preferences, {}};
    TMusicCollection catalogue("ROCK", "Rock records");
    for (int i = 0; i < 12; ++i) {
        TRecordData data;
        data.Title = "Record " + std::to_string(i);
        data.Artist = "The Lanterns";
        data.Notes = std::string(200, 'n');
        ASSERT_EQ(catalogue.AddRecord(TRecord::Make(std::move(data), context)),
                  TRecordChange::Done);
    }
    ASSERT_EQ(WriteCatalogueFile(catalogue, dir / "ROCK.vud"), 0);
    ASSERT_EQ(WriteArtistCodesFile(codes, dir / "ARTISTI.COD"), 0);
    const std::string saved = dir.Read("ROCK.vud");
    ASSERT_GT(saved.size(), 2048u);

    StartShell("ulimit -f 1; " + Duvizo() + " ROCK");
    WaitFor("Collection \"ROCK\":");
    Keys({"Enter"});
    WaitForGone("Collection \"ROCK\":");
    Keys({"F2"});
    WaitFor("Error writing the file ROCK.vud.");
    Keys({"Enter"});
    WaitForGone("Error writing the file");
    Keys({"M-c", "i"}); // the program still answers
    WaitFor("Collection \"ROCK\":");
    Keys({"Enter"});
    WaitForGone("Collection \"ROCK\":");
    Keys({"M-x"});
    WaitFor("exit status 0");
    ExpectTerminalGivenBack();
    EXPECT_EQ(dir.Read("ROCK.vud"), saved);
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(TerminalStressTest, EndedWhileTheShellRunsTheWorkIsKeptWithinASecond) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    TmuxSession::TOptions options;
    options.Environment = {{"COMSPEC", "/bin/sh"}};
    // The program notes its process number, to be sent the signal as the system would.
    StartShell("sh -c 'echo $$ > pid; exec " + Duvizo() + " JAZZ'", options);
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    WaitForGone("Collection \"JAZZ\":");
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"BTab", "Enter"}); // OK: the catalogue counts as changed
    WaitForGone("Edit collection");
    Keys({"M-f", "d"});
    WaitFor("return to Duvizo");

    ASSERT_EQ(::kill(std::stoi(dir.Read("pid")), SIGTERM), 0);
    EXPECT_TRUE(session->WaitUntil(
        [&](const std::vector<std::string>&) {
            return std::filesystem::exists(dir / "JAZZ.vud.save");
        },
        std::chrono::milliseconds(1000)))
        << session->ScreenText();
    EXPECT_FALSE(Shows("exit status")) << "the program waits for the shell";

    Text("exit");
    Keys({"Enter"});
    WaitFor("exit status 0");
    ExpectTerminalGivenBack();
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

} // namespace
