// A record's notes file named with a folder, in a real terminal: the name the record holds
// upper-cased ("LINER/BLUE NOTES.TXT") opens the file whatever the case of each part on disk.
#include "ProgramInTerminal.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

class NotesInFolderInTerminal : public ProgramInTerminal {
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
        TMusicCollection catalogue("JAZZ", "Jazz records");
        TRecordData data;
        data.Title = "Blue Train";
        data.Artist = "The Lanterns";
        data.TextFile = "Liner/Blue Notes.txt";
        data.Tracks = std::make_shared<TTrackList>(1, 1);
        data.Tracks->Insert(std::make_shared<TTrack>("Locomotion", "", MakePlayTime(7, 14)));
        ASSERT_EQ(catalogue.AddRecord(TRecord::Make(std::move(data), context)),
                  TRecordChange::Done);
        ASSERT_EQ(WriteCatalogueFile(catalogue, dir / "JAZZ.vud"), 0);
        ASSERT_EQ(WriteArtistCodesFile(codes, dir / "ARTISTI.COD"), 0);
        std::filesystem::create_directory(dir / "Liner");
        dir.Write("Liner/Blue Notes.txt", "Recorded in one day.\n");
    }
};

TEST_F(NotesInFolderInTerminal, RecordInfoFileOpensTheNotesInTheirFolder) {
    Start({"JAZZ"});
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    WaitForGone("Collection \"JAZZ\":");
    Keys({"F8"});
    WaitFor("Record search");
    Text("blue");
    Keys({"Enter"});
    WaitFor("Search control");
    Keys({"F4"});
    WaitFor("Title:  Blue Train");
    Keys({"Enter"}); // "File"
    WaitFor("Recorded in one day.");
    WaitFor("LINER/BLUE NOTES.TXT"); // the window's title: the name as the record holds it
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
