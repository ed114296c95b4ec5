// The record view window of a search in a real terminal: a play time after a longer untimed
// title shows whole, and the window goes with the ended search before the question about the
// modified catalogue.
#include "ProgramInTerminal.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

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
        TArtistCodeTable codes;
        TPreferences preferences;
        preferences.VerifyMode = 0;
        TModelContext context{codes, preferences, {}};
        TMusicCollection catalogue("ROCK", "Rock records");
        TRecordData data;
        data.Title = "Rec";
        data.Artist = "Ann";
        data.Tracks = std::make_shared<TTrackList>(2, 1);
        data.Tracks->Insert(
            std::make_shared<TTrack>("A very long untimed title", "Ann", MakePlayTime(0, 0)));
        data.Tracks->Insert(std::make_shared<TTrack>("Tr1", "Ann", MakePlayTime(1, 5)));
        ASSERT_EQ(catalogue.AddRecord(TRecord::Make(std::move(data), context)),
                  TRecordChange::Done);
        ASSERT_EQ(WriteCatalogueFile(catalogue, dir / "ROCK.vud"), 0);
        ASSERT_EQ(WriteArtistCodesFile(codes, dir / "ARTISTI.COD"), 0);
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
