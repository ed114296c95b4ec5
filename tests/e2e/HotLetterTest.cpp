// A record entered in a real terminal as a new user would, going from field to field only by
// the captions' Alt letters: Alt-A reaches "~A~rtist" past "C~a~ssette", Alt-E "Not~e~s" past
// "~E~P", Alt-T "~T~itle" past the status line's ASCII table, and EP is then chosen by its plain
// letter among the medium buttons. The saved catalogue is read back with the catalogue model.
#include "ProgramInTerminal.h"
#include "model/CatalogueFile.h"
#include "model/Medium.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class HotLettersInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // An empty catalogue to start on, and an artist the table knows (no code to confirm).
        ASSERT_EQ(WriteCatalogueFile(TMusicCollection("ROCK", "My records"), root + "/ROCK.vud"),
                  0);
        TArtistCodeTable known;
        known.Insert(std::make_shared<TArtistCode>("THE OWLS", "OWLS"));
        ASSERT_EQ(WriteArtistCodesFile(known, root + "/ARTISTI.COD"), 0);
    }
};

TEST_F(HotLettersInTerminal, NewRecordFilledByAltLettersOnly) {
    Start({"ROCK"});
    WaitFor("Empty.");
    Keys({"Enter"});
    WaitForGone("Empty.");
    Keys({"F7"});
    WaitFor("═ New record ═");

    Keys({"M-a"});
    Text("The Owls");
    Keys({"M-t"});
    Text("Blue Night");
    Keys({"M-e"});
    Text("signed copy");
    Keys({"M-f"});
    Text("BLUE.TXT");
    Keys({"M-p"});
    Text("2");
    Keys({"M-n"});
    Text("3");
    Keys({"M-s"}); // "~S~ingle": the medium buttons take the focus
    Text("e");     // "~E~P" by its letter alone
    WaitFor("(•) EP");
    ASSERT_TRUE(Shows("Blue Night")) << session->ScreenText();

    // "Track list" has no letter: from the medium buttons back over "Cancel" to it.
    Keys({"BTab", "BTab", "Space"});
    WaitFor("═ Track list ═");
    for (const char* title : {"Morning", "Noon", "Night"}) {
        Text(title);
        Keys({"Tab", "Tab", "Tab"});
    }
    Keys({"Enter"});
    WaitForGone("═ Track list ═");
    Keys({"M-n", "Enter"}); // Enter in a field presses OK
    WaitForGone("═ New record ═");
    Keys({"F2", "M-x"});
    ExpectExit(0);

    auto saved = ReadCatalogueFile(root + "/ROCK.vud");
    ASSERT_EQ(saved.Status, 0) << dir.Entries();
    ASSERT_EQ(saved.Object->RecordCount(), 1);
    const TRecord& record = *saved.Object->Records().At(0);
    EXPECT_EQ(record.Title(), "Blue Night");
    EXPECT_EQ(record.Artist(), "The Owls");
    EXPECT_EQ(record.Notes(), "signed copy");
    EXPECT_EQ(record.TextFile(), "BLUE.TXT");
    EXPECT_EQ(record.Medium(), mdEP);
    EXPECT_EQ(record.Pieces(), 2);
    ASSERT_EQ(record.TrackCount(), 3);
    EXPECT_EQ(record.Track(1)->Title(), "Morning");
    EXPECT_EQ(record.Track(3)->Title(), "Night");
}

} // namespace
