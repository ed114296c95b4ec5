// Entering records in a real terminal, as a new user would: a new catalogue, three records (one
// a compilation, one with more tracks than one column holds), a new artist's uncertain code
// confirmed, saved; then the program started again on that catalogue. The files it wrote are
// read back with the catalogue model.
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
#include <string>
#include <vector>

namespace {

// One track as typed: title, artist (compilations only) and play time ("" leaves it blank).
struct TTypedTrack {
    std::string Title;
    std::string Artist;
    std::string Minutes;
    std::string Seconds;
};

class RecordEntryInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // An artist the table already knows: entering a record of theirs adds nothing.
        TArtistCodeTable known;
        known.Insert(std::make_shared<TArtistCode>("THE OWLS", "OWLS"));
        ASSERT_EQ(WriteArtistCodesFile(known, dir / "ARTISTI.COD"), 0);
    }

    // Opens "New record" (on its title) and fills what the record sets; the other values are
    // those the editor carried over from the record before, moving by Tab as a user may (the
    // Alt letters are HotLetterTest's). The medium is chosen last, so that the focus is on the
    // medium buttons.
    void TypeRecord(const std::string& mediumKey, const std::string& tracks, bool compilation,
                    const std::string& title, const std::string& artist) {
        Keys({"F7"});
        WaitFor("═ New record ═");
        Text(title);
        Keys({"Tab"});
        Text(artist);
        Keys({"M-n"});
        Text(tracks);
        if (compilation) {
            Keys({"M-o"});
        }
        Keys({mediumKey});
    }
    // From the medium buttons back over "Cancel" to "Track list", which the space bar presses
    // (Enter would confirm the editor).
    void OpenTrackList() {
        Keys({"BTab", "BTab", "Space"});
        WaitFor("═ Track list ═");
    }
    // Fills the track list dialog line by line; the last Tab reaches OK, which Enter presses.
    void EnterTracks(const std::vector<TTypedTrack>& tracks, bool compilation) {
        OpenTrackList();
        for (const TTypedTrack& track : tracks) {
            Text(track.Title);
            Keys({"Tab"});
            if (compilation) {
                Text(track.Artist);
                Keys({"Tab"});
            }
            Text(track.Minutes);
            Keys({"Tab"});
            Text(track.Seconds);
            Keys({"Tab"});
        }
        Keys({"Enter"});
        WaitForGone("═ Track list ═");
    }
    // OK: Enter in the tracks number field presses the default button.
    void ConfirmRecord() { Keys({"M-n", "Enter"}); }
};

TEST_F(RecordEntryInTerminal, ThreeRecordsEnteredSavedAndCountedAfterARestart) {
    Start({});
    WaitFor("About");
    Keys({"Enter"});
    WaitForGone("About");
    NewCollection("rock", "My records");

    // A record of an artist the table knows.
    TypeRecord("M-c", "3", false, "Blue Night", "The Owls");
    EnterTracks({{"Morning", "", "4", "10"}, {"Noon", "", "3", "5"}, {"Night", "", "", ""}}, false);
    ConfirmRecord();
    WaitForGone("═ New record ═");

    // A compilation: an artist column in the track list; its track artists get no codes.
    TypeRecord("M-l", "4", true, "Summer Hits", "Various");
    EnterTracks({{"Sun", "Anna Blu", "3", "30"},
                 {"Sea", "The Gulls", "2", "45"},
                 {"Sand", "Marco Riva e i Sassi", "4", "0"},
                 {"Salt", "Pepper", "", ""}},
                true);
    ConfirmRecord();
    WaitForGone("═ New record ═");

    // 22 tracks take two columns on 25 lines: track 12 beside track 1.
    TypeRecord("M-c", "22", false, "Long Player", "Jane Roe");
    OpenTrackList();
    std::optional<std::string> first = session->LineWith(" 1. ");
    ASSERT_TRUE(first.has_value()) << session->ScreenText();
    EXPECT_NE(first->find("12. "), std::string::npos) << session->ScreenText();
    for (int i = 1; i <= 22; ++i) {
        Text("Part " + std::to_string(i));
        Keys({"Tab", "Tab", "Tab"});
    }
    Keys({"Enter"});
    WaitForGone("═ Track list ═");
    ConfirmRecord();
    // A two-word name is turned round, which may be wrong: the code is shown for confirmation.
    WaitFor("Artist code verification");
    EXPECT_TRUE(session->LineWith("ROEJANE").has_value()) << session->ScreenText();
    Keys({"Enter"});
    WaitForGone("Artist code verification");
    WaitForGone("═ New record ═");

    Keys({"F2", "M-x"});
    std::optional<int> status = session->WaitForExit();
    ASSERT_TRUE(status.has_value()) << session->ScreenText();
    EXPECT_EQ(*status, 0);

    // The table grew by exactly the two new record artists.
    TReadResult<TArtistCodeTable> codes = ReadArtistCodesFile(dir / "ARTISTI.COD");
    ASSERT_EQ(codes.Status, 0);
    std::vector<std::string> entries;
    for (const auto& entry : *codes.Object) {
        entries.push_back(entry->Name() + "=" + entry->Code());
    }
    EXPECT_EQ(entries,
              (std::vector<std::string>{"JANE ROE=ROEJANE", "THE OWLS=OWLS", "VARIOUS=VARIOUS"}));
    const std::string codesAfterEntry = dir.Read("ARTISTI.COD");

    // The saved catalogue reads back with every key as its title, artist and medium make it.
    TReadResult<TMusicCollection> saved = ReadCatalogueFile(dir / "ROCK.vud");
    ASSERT_EQ(saved.Status, 0) << dir.Entries();
    EXPECT_EQ(saved.Object->Name(), "ROCK");
    TPreferences preferences;
    preferences.VerifyMode = 0;
    TModelContext context{*codes.Object, preferences, {}};
    std::vector<std::string> keys;
    for (const auto& record : saved.Object->Records()) {
        keys.push_back(record->Key());
        EXPECT_EQ(record->Key(),
                  TRecord::KeyFor(record->Title(), record->Artist(), record->Medium(), context));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"BLUENIGHT\x04OWLS\x04"
                                              "C",
                                              "LONGPLAYER\x04ROEJANE\x04"
                                              "C",
                                              "SUMMERHITS\x04VARIOUS\x04L"}));
    EXPECT_FALSE(codes.Object->Modified()) << "every artist was already in the table";
    const TRecord& compilation = *saved.Object->Records().At(2);
    ASSERT_TRUE(compilation.Compilation());
    ASSERT_EQ(compilation.TrackCount(), 4);
    EXPECT_EQ(compilation.Track(3)->Artist(), "Marco Riva e i Sassi");
    EXPECT_EQ(compilation.Track(2)->Time(), MakePlayTime(2, 45));
    EXPECT_EQ(saved.Object->Records().At(0)->Track(3)->Time(), MakePlayTime(0, 0));

    // Started again on the catalogue: the information box counts what was entered, and a run
    // that adds no artist leaves the table's file as it was.
    Start({"ROCK"});
    WaitFor("3 records, 29 tracks");
    Keys({"Enter", "M-x"});
    status = session->WaitForExit();
    ASSERT_TRUE(status.has_value()) << session->ScreenText();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(dir.Read("ARTISTI.COD"), codesAfterEntry);
}

// Typed text CP437 lacks is kept in its nearest form, as the field shows it.
TEST_F(RecordEntryInTerminal, TextOutsideCp437IsKeptInItsNearestForm) {
    Start({":"});
    WaitFor("Help F1");
    Keys({"M-c", "n"});
    WaitFor("═ New collection ═");
    Text("rock");
    Keys({"Tab"});
    Text("My records");
    Keys({"Enter"});
    WaitForGone("═ New collection ═");
    Keys({"F7"});
    WaitFor("═ New record ═");
    Text("Saga");
    Keys({"Tab"});
    Text("Guðmundsdóttir €");
    WaitFor("Gudmundsdóttir EUR");
    Keys({"Escape"});
    WaitForGone("═ New record ═");
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
