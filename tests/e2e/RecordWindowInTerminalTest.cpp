// The record view window of a search in a real terminal: a play time after a longer untimed
// title shows whole, and the window goes with the ended search before the question about the
// modified catalogue.
#include "ProgramInTerminal.h"
#include "TerminalCatalogue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class RecordWindowInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(WriteTerminalCatalogue(
            root, {"ROCK",
                   "Rock records",
                   {{"Rec", "Ann", "", {{"A very long untimed title", 0, 0}, {"Tr1", 1, 5}}}}}));
    }
};

TEST_F(RecordWindowInTerminal, TimeShownWholeThenWindowGoneBeforeTheSaveQuestion) {
    Start({"ROCK"});
    WaitFor("Collection \"ROCK\":");
    Keys({"Enter"});
    WaitForGone("Collection \"ROCK\":");

    // All records: the record in a window wide enough for the time after the longest title.
    Keys({"M-s", "a"});
    WaitFor("Search control");
    WaitFor("Tr1");
    const std::optional<std::string> timed = session->LineWith("Tr1");
    ASSERT_TRUE(timed.has_value());
    EXPECT_NE(timed->find("Tr1" + std::string(25, ' ') + "1:05"), std::string::npos)
        << session->ScreenText();

    // Edit collection confirmed unchanged (Tab from "Cancel" to the name, Enter presses OK):
    // the catalogue counts as modified.
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"Tab", "Enter"});
    WaitForGone("Edit collection");

    // Load ends the search: while the question waits, neither of its windows is shown.
    Keys({"F3"});
    WaitFor("Load collection");
    Text("ROCK.vud");
    Keys({"Enter"});
    WaitFor("ROCK has been modified. Save?");
    EXPECT_FALSE(Shows("Search control")) << session->ScreenText();
    EXPECT_FALSE(Shows("Tr1")) << session->ScreenText();
    Keys({"n"});
    WaitFor("Collection \"ROCK\":");
    Keys({"Enter"});
    WaitForGone("Collection \"ROCK\":");
    Keys({"M-x"});
    ExpectExit(0);
}

} // namespace
