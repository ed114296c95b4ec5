// A new artist met when the artist code table cannot grow: the user is told at once, the record
// keeps the code in its key, and the table (in memory and in ARTISTI.COD) stays as it was.

#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"

namespace {

using namespace keys;

class ArtistCodeTableFullTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
        // Full and unable to grow: one entry in room for one, and a Delta of 0.
        TArtistCodeTable full(1, 0);
        full.Insert(std::make_shared<TArtistCode>("QUARTETTO", "QUARTETTO"));
        ASSERT_EQ(WriteArtistCodesFile(full, dir / ArtistCodesFileName), 0);
        tableBytes = dir.Read(ArtistCodesFileName);
    }

    std::string tableBytes;
};

TEST_F(ArtistCodeTableFullTest, AConfirmedCodeThatCannotBeKeptIsReportedAndTheRecordKeepsIt) {
    Key(kbEnter); // the collection's information box
    Start({"JAZZ"});
    State().RecordEntryData.TracksNumber = 1;
    State().Preferences.VerifyMode = 2;
    Key(kbF7);
    ExpectShown("New record");
    Type("Night Train");
    Key(kbTab);
    Type("Jane Roe");
    backend.PushClick(53, 16); // "Track list"
    Type("Opening");
    Key(kbEnter); // the track list's OK
    Key(kbEnter); // the editor's OK
    ExpectShown("Artist code verification");
    Key(kbEnter); // ROEJANE confirmed
    Then([this] {
        for (const char* line : {"Errore", "The artist code table is full.",
                                 "Not kept: the code ROEJANE", "of JANE ROE."}) {
            EXPECT_TRUE(backend.Contains(line)) << line << "\n" << Screen();
        }
    });
    Key(kbEnter); // the message's OK
    Run();

    const TMusicCollection& catalogue = *State().CurrentCatalogue;
    ASSERT_EQ(catalogue.RecordCount(), 2);
    bool found = false;
    for (const auto& record : catalogue.Records()) {
        if (record->Title() == "Night Train") {
            found = true;
            EXPECT_NE(record->Key().find("\x04ROEJANE\x04"), std::string::npos) << record->Key();
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(State().ArtistCodes->Count(), 1);
    EXPECT_FALSE(State().ArtistCodes->Modified());
    EXPECT_TRUE(app->Done().empty());
    EXPECT_EQ(dir.Read(ArtistCodesFileName), tableBytes);
}

} // namespace
