// Alt keys in a real terminal, as a new user presses them: Alt with a shifted punctuation key
// keeps what was typed in "New record" and chooses the comparison buttons of "Track search";
// Alt-T pressed twice in "Display options" reaches "Two lines" past "Tabulator"; Alt-T in
// "Records found" is the list's own letter, not the ASCII table's.
#include "ProgramInTerminal.h"
#include "TerminalCatalogue.h"
#include "model/CatalogueFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class AltKeysInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // A catalogue of one record, by an artist the table knows (no code to confirm).
        ASSERT_NO_FATAL_FAILURE(
            WriteTerminalCatalogue(root, {"ROCK",
                                          "Rock records",
                                          {{"Long Road", "The Owls", "", {{"Road One", 3, 5}}}},
                                          TPreferences().VerifyMode}));
        Start({"ROCK"});
        WaitFor("Collection \"ROCK\":");
        Keys({"Enter"});
        WaitForGone("Collection \"ROCK\":");
    }
};

TEST_F(AltKeysInTerminal, ShiftedPunctuationKeepsTheNewRecordAndChoosesTheComparison) {
    Keys({"F7"});
    WaitFor("═ New record ═");
    Text("Blue Night");
    Keys({"Tab"});
    Text("The Owls");
    Keys({"M-n"});
    Text("2");
    Keys({"M-s", "BTab", "BTab", "Space"}); // from the medium buttons back to "Track list"
    WaitFor("═ Track list ═");
    for (const char* title : {"Morning", "Night"}) {
        Text(title);
        Keys({"Tab", "Tab", "Tab"});
    }
    Keys({"Enter"});
    WaitForGone("═ Track list ═");
    // Nothing claims Alt-'>' here: the editor stays, and the next keys go on into it.
    Keys({"M->", "M-e"});
    Text("kept");
    WaitFor("kept");
    ASSERT_TRUE(Shows("═ New record ═")) << session->ScreenText();
    ASSERT_TRUE(Shows("Blue Night")) << session->ScreenText();
    Keys({"Enter"});
    WaitForGone("═ New record ═");

    Keys({"F9"});
    WaitFor("═ Track search ═");
    Text("road");
    Keys({"M->"});
    WaitFor("(•) >");
    Keys({"M-="});
    WaitFor("(•) =");
    Keys({"M-<"});
    WaitFor("(•) <");
    ASSERT_TRUE(Shows("road")) << session->ScreenText();
    Keys({"Escape"});
    WaitForGone("═ Track search ═");

    Keys({"F2", "M-x"});
    ExpectExit(0);
    auto saved = ReadCatalogueFile(root + "/ROCK.vud");
    ASSERT_EQ(saved.Status, 0);
    ASSERT_EQ(saved.Object->RecordCount(), 2);
    bool found = false;
    for (int i = 0; i < saved.Object->RecordCount(); ++i) {
        const TRecord& record = *saved.Object->Records().At(i);
        if (record.Title() == "Blue Night") {
            found = true;
            EXPECT_EQ(record.Artist(), "The Owls");
            EXPECT_EQ(record.Notes(), "kept");
            EXPECT_EQ(record.TrackCount(), 2);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(AltKeysInTerminal, SharedLettersCycleAndAFoundListKeepsItsOwnLetter) {
    Keys({"M-p", "d"});
    WaitFor("═ Display options ═");
    WaitFor("(•) String");
    WaitFor("(•) Same line");
    Keys({"M-t"});
    WaitFor("(•) Tabulator");
    Keys({"M-t"});
    WaitFor("(•) Two lines");
    Keys({"Escape"});
    WaitForGone("═ Display options ═");

    Keys({"M-p", "o"});
    WaitFor("Output preference");
    Keys({"l", "Enter"});
    WaitForGone("Output preference");
    Keys({"F8"});
    WaitFor("═ Record search ═");
    Text("road");
    Keys({"Enter"});
    WaitFor("Records found");
    // From "Edit", Alt-T goes back to the list, where Enter shows the focused record.
    Keys({"Tab", "M-t", "Enter"});
    WaitFor("\u25BA The Owls");
    EXPECT_FALSE(Shows("ASCII table")) << session->ScreenText();
    Keys({"Escape"});
    WaitForGone("Records found");
    Keys({"M-x"});
    ExpectExit(0);
}

} // namespace
