// The program in a real terminal ended from outside: every signal whose default is to end a
// program keeps the unsaved work (the catalogue beside its file, the new artist code in the
// table) before the program ends, by the signal itself unless it only asked; and an exit that
// finds the artist table locked by another program waits a bounded time, can be ended, and
// loses nothing.
#include "ProgramInTerminal.h"
#include "host/HeldDirectoryLock.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "shell/JazzCatalogue.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {

class EndingInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Signals whose default dumps core leave no core file behind (the tmux server started
        // after inherits the limit).
        const struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
    }

    // JAZZ loaded and a record of a new artist entered: the catalogue is modified and the
    // artist table has a new code.
    void StartWithUnsavedWork() {
        Start({"JAZZ"});
        WaitFor("Collection \"JAZZ\":");
        Keys({"Enter"});
        WaitForGone("Collection \"JAZZ\":");
        Keys({"F7"});
        WaitFor("═ New record ═");
        Text("Blue Horizon");
        Keys({"Tab"});
        Text("Quartetto");
        Keys({"M-n"});
        Text("1");
        // From the medium buttons back over "Cancel" to "Track list".
        Keys({"M-c", "BTab", "BTab", "Space"});
        WaitFor("═ Track list ═");
        Text("Dawn");
        Keys({"Tab", "Tab", "Tab", "Enter"});
        WaitForGone("═ Track list ═");
        Keys({"M-n", "Enter"});
        WaitForGone("═ New record ═");
    }

    // The code the artist table in `leaf` has for the artist, or "(none)".
    std::string CodeIn(const std::string& leaf, const std::string& artist) const {
        TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(dir / leaf);
        if (read.Object == nullptr) {
            return "(none)";
        }
        const TArtistCode* code = read.Object->FindArtist(artist);
        return code != nullptr ? code->Code() : "(none)";
    }

    // The work kept: a copy of the catalogue with the new record, the table with its code.
    void ExpectWorkKept() {
        ASSERT_TRUE(std::filesystem::exists(dir / "JAZZ.vud.save")) << dir.Entries();
        EXPECT_NE(dir.Read("JAZZ.vud.save").find("Blue Horizon"), std::string::npos);
        EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
        EXPECT_EQ(CodeIn("ARTISTI.COD", "Quartetto"), "QUARTETTO");
    }
};

struct TEndingSignal {
    const char* Name;
    int Number;
    bool OnlyAsks; // ends the program with status 0 rather than by the signal
};

void PrintTo(const TEndingSignal& signal, std::ostream* out) {
    *out << "SIG" << signal.Name;
}

class EndingSignalTest : public EndingInTerminal,
                         public ::testing::WithParamInterface<TEndingSignal> {};

TEST_P(EndingSignalTest, KeepsTheWorkThenEnds) {
    StartWithUnsavedWork();
    session->Signal(GetParam().Number);
    ExpectExit(GetParam().OnlyAsks ? 0 : 128 + GetParam().Number);
    ExpectWorkKept();
    EXPECT_EQ(session->Format("#{alternate_on} #{mouse_any_flag}"), "0 0");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignalTest,
    ::testing::Values(TEndingSignal{"TERM", SIGTERM, true}, TEndingSignal{"HUP", SIGHUP, true},
                      TEndingSignal{"INT", SIGINT, true}, TEndingSignal{"QUIT", SIGQUIT, false},
                      TEndingSignal{"USR1", SIGUSR1, false}, TEndingSignal{"USR2", SIGUSR2, false},
                      TEndingSignal{"ALRM", SIGALRM, false},
                      TEndingSignal{"VTALRM", SIGVTALRM, false},
                      TEndingSignal{"PROF", SIGPROF, false}, TEndingSignal{"XCPU", SIGXCPU, false},
                      TEndingSignal{"PWR", SIGPWR, false}, TEndingSignal{"IO", SIGIO, false},
                      TEndingSignal{"PIPE", SIGPIPE, false},
                      TEndingSignal{"RTMIN_3", SIGRTMIN + 3, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EndingInTerminal, AnExitThatFindsTheTableLockedKeepsTheCodesForTheNextRun) {
    StartWithUnsavedWork();
    const std::string empty = dir.Read("ARTISTI.COD");
    {
        const THeldDirectoryLock other(root);
        Keys({"M-x"});
        WaitFor("JAZZ has been modified. Save?");
        Keys({"n"});
        // Waiting for the lock; a request to end stops the wait at once.
        ASSERT_TRUE(session->Running());
        session->Signal(SIGTERM);
        ExpectExit(1);
        WaitFor("new artist codes kept in ARTISTI.COD.pending: ARTISTI.COD was locked.");
        EXPECT_EQ(dir.Read("ARTISTI.COD"), empty);
        EXPECT_EQ(CodeIn("ARTISTI.COD.pending", "Quartetto"), "QUARTETTO");
    }

    // The next run, holding the lock at its start, takes the codes in.
    Start({":"});
    WaitFor("Help F1");
    EXPECT_EQ(CodeIn("ARTISTI.COD", "Quartetto"), "QUARTETTO");
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD.pending"));
    Keys({"M-x"});
    ExpectExit(0);
}

} // namespace
