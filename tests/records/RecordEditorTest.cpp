#include "RecordEntryFixture.h"
#include "records/TMediumButtons.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace keys;

namespace {

// Titles that sort in the order they are made, so that filling a catalogue only appends.
std::string RecordTitle(int number) {
    char title[16];
    std::snprintf(title, sizeof title, "Record %05d", number);
    return title;
}

constexpr const char* kNoTrackList = "\x03You have not included the track list.";

// The editor's values in insertion order reach its data record and come back unchanged.
TEST_F(RecordEntryTest, EditorDataRecordHoldsTheEntryFieldsInControlOrder) {
    entry = {4, 12, 3, 1, "Blue Night", "Quartetto", "signed copy", "BLUE.TXT"};
    std::shared_ptr<TTrackList> tracks;
    TRecordEditor editor(nullptr, context, tracks);
    TDataRecord data = RecordEntryRecord(entry);
    ASSERT_EQ(editor.DataSize(), data.size());
    TDataReader reader(data);
    editor.SetData(reader);
    TDataRecord shown;
    TDataWriter writer(shown);
    editor.GetData(writer);
    EXPECT_EQ(ReadRecordEntry(shown), entry);
}

TEST_F(RecordEntryTest, FirstNewRecordStartsOnCdTenTracksOnePieceWithTheTitleFocused) {
    Then([&] {
        TRecordEditor& editor = Editor();
        EXPECT_EQ(editor.Title, "New record");
        EXPECT_EQ(ChildrenOf<TMediumButtons>(editor).at(0)->Value, 0);
        EXPECT_EQ(EditorLine(0)->GetText(), "10");
        EXPECT_EQ(EditorLine(1)->GetText(), "1");
        EXPECT_EQ(ChildrenOf<TCheckBoxes>(editor).at(0)->Value, 0);
        for (int i = 2; i < 6; ++i) {
            EXPECT_EQ(EditorLine(i)->GetText(), "") << i;
        }
        EXPECT_EQ(editor.Current, EditorLine(2));
        EXPECT_TRUE(backend.Contains("Tracks number")) << backend.ScreenText();
    });
    Type("Blue Night");
    Key(kbTab);
    Type("Quartetto");
    ClickTrackList();
    TypeTitles(10, "Song");
    Key(kbEnter); // the track list's OK
    Key(kbEnter); // the editor's OK, now that the tracks are there
    NewRecord();

    ASSERT_EQ(catalogue->RecordCount(), 1);
    const TRecord& record = *catalogue->Records().At(0);
    EXPECT_EQ(record.Title(), "Blue Night");
    EXPECT_EQ(record.Artist(), "Quartetto");
    EXPECT_EQ(record.Medium(), mdCD);
    EXPECT_EQ(record.Pieces(), 1);
    ASSERT_EQ(record.TrackCount(), 10);
    EXPECT_EQ(record.Track(10)->Title(), "Song 10");
    EXPECT_EQ(record.Track(1)->Artist(), "Quartetto");
    EXPECT_TRUE(catalogue->Modified());
    EXPECT_EQ(entry.Title, "Blue Night");
}

// Enter in any field, or OK, is refused while no track list was built, and every value stays.
TEST_F(RecordEntryTest, ConfirmingWithoutTrackListShowsTheMessageAndKeepsTheValues) {
    Type("Blue Night");
    Key(kbTab);
    Type("Quartetto");
    Key(kbEnter);
    ExpectMessage(kNoTrackList);
    ClickEditorOK();
    ExpectMessage(kNoTrackList);
    Key(kbAltN); // Enter on the tracks number field is caught too: no track list opens
    Key(kbEnter);
    ExpectMessage(kNoTrackList);
    Then([&] {
        EXPECT_EQ(EditorLine(2)->GetText(), "Blue Night");
        EXPECT_EQ(EditorLine(3)->GetText(), "Quartetto");
    });
    Key(kbEsc);
    NewRecord();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(catalogue->RecordCount(), 0);
    EXPECT_FALSE(catalogue->Modified());
}

// An edit opens on "Cancel", and what it loaded (medium, tracks number, artist) is where the
// next new record starts; the other fields start afresh.
TEST_F(RecordEntryTest, CancelledEditLeavesMediumTracksNumberAndArtistForTheNextNewRecord) {
    TRecordData data;
    data.Title = "Live";
    data.Artist = "Quartetto";
    data.Medium = mdLP;
    data.Pieces = 3;
    data.Compilation = true;
    data.Notes = "signed";
    data.TextFile = "LIVE.TXT";
    data.Tracks = std::make_shared<TTrackList>(12, 1);
    for (int i = 0; i < 12; ++i) {
        data.Tracks->Insert(std::make_shared<TTrack>("Song", "Someone", MakePlayTime(2, 0)));
    }
    auto record = TRecord::Make(std::move(data), context.Model);
    catalogue->AddRecord(record);
    catalogue->SetModified(false);

    Then([&] {
        EXPECT_EQ(Editor().Title, "Edit record");
        auto* cancel = dynamic_cast<TButton*>(Editor().Current);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->Title, "Cancel");
    });
    Key(kbEnter); // presses the focused "Cancel"
    Edit(record);
    EXPECT_FALSE(catalogue->Modified());
    EXPECT_EQ(record->Title(), "Live");

    Then([&] {
        TRecordEditor& editor = Editor();
        EXPECT_EQ(ChildrenOf<TMediumButtons>(editor).at(0)->Value, 1); // LP
        EXPECT_EQ(EditorLine(0)->GetText(), "12");
        EXPECT_EQ(EditorLine(1)->GetText(), "1");
        EXPECT_EQ(ChildrenOf<TCheckBoxes>(editor).at(0)->Value, 0);
        EXPECT_EQ(EditorLine(2)->GetText(), "");
        EXPECT_EQ(EditorLine(3)->GetText(), "Quartetto");
        EXPECT_EQ(EditorLine(4)->GetText(), "");
        EXPECT_EQ(EditorLine(5)->GetText(), "");
        EXPECT_EQ(editor.Current, EditorLine(2));
    });
    Key(kbEsc);
    NewRecord();
}

// What "Track list" does with each number of tracks, in the short and the tall screen: the
// refusal shown, or the track list dialog's size.
TEST(RecordEntryTrackList, NumberOfTracksAndScreenModeDecideWhetherTheDialogOpens) {
    struct TCase {
        int Tracks;
        int Lines;
        const char* Refusal; // nullptr: the dialog opens with this size
        int Width;
        int Height;
    };
    const char* const extended =
        "\x03You need extended video mode to insert records with more than 40 tracks.";
    const char* const most = "\x03"
                             "70 tracks at most!";
    const char* const negative = "\x03The number of tracks can't be negative.";
    const char* const none = "\x03The number of tracks must be between 1 and 70.";
    const TCase cases[] = {
        {0, 25, none, 0, 0},       {0, 50, none, 0, 0},       {1, 25, nullptr, 59, 7},
        {12, 25, nullptr, 59, 18}, {25, 25, nullptr, 79, 19}, {25, 50, nullptr, 59, 31},
        {38, 25, nullptr, 79, 25}, {38, 50, nullptr, 79, 25}, {40, 25, nullptr, 79, 26},
        {41, 25, extended, 0, 0},  {45, 25, extended, 0, 0},  {45, 50, nullptr, 79, 29},
        {70, 25, extended, 0, 0},  {70, 50, nullptr, 79, 41}, {71, 50, most, 0, 0},
        {75, 25, most, 0, 0},      {-1, 25, negative, 0, 0},  {-9, 50, negative, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tracks << " tracks, " << c.Lines << " lines");
        RecordEntryBench bench(c.Lines);
        bench.entry.TracksNumber = c.Tracks;
        bool checked = false;
        bench.Then([&] {
            checked = true;
            if (c.Refusal != nullptr) {
                EXPECT_EQ(bench.OpenMessage(), std::string("Errore: ") + c.Refusal);
                return;
            }
            auto* dialog = bench.Front<TTrackListDialog>();
            ASSERT_NE(dialog, nullptr) << bench.backend.ScreenText();
            EXPECT_EQ(dialog->Size.x, c.Width);
            EXPECT_EQ(dialog->Size.y, c.Height);
        });
        bench.Key(c.Refusal != nullptr ? kbEnter : kbEsc);
        std::shared_ptr<TTrackList> built = OpenTrackList(bench.context, nullptr);
        EXPECT_TRUE(checked);
        EXPECT_EQ(built, nullptr);
        EXPECT_EQ(bench.dialogsRun, c.Refusal == nullptr ? 1 : 0);
    }
}

// No tracks: "Track list" refuses with the range of the field and opens nothing, so the record
// never gets an empty track list; OK still wants one.
TEST_F(RecordEntryTest, NoTracksOpenNoTrackList) {
    Type("Silence");
    Key(kbTab);
    Type("Nobody");
    Key(kbAltN);
    Type("0");
    ClickTrackList();
    ExpectMessage("\x03The number of tracks must be between 1 and 70.");
    Then([&] {
        EXPECT_EQ(Front<TTrackListDialog>(), nullptr);
        EXPECT_EQ(Editor().EditedTracks(), nullptr);
    });
    Key(kbEnter);
    ExpectMessage(kNoTrackList);
    Key(kbEsc);
    NewRecord();

    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(catalogue->RecordCount(), 0);
}

// Two confirmed track list runs, the second showing what the first built, then Cancel: the
// record keeps its own list, tracks and values, and the catalogue stays unmodified.
TEST_F(RecordEntryTest, CancellingAfterTwoTrackListRunsLeavesTheRecordAsItWas) {
    auto record = AddRecord("Live", "Quartetto", mdCD, 3);
    const std::shared_ptr<TTrackList> ownTracks = record->Tracks();

    Key(kbAltT);
    Type("Other");
    Key(kbAltP);
    Type("2");
    ClickTrackList();
    Then([&] {
        auto* dialog = Front<TTrackListDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ChildrenOf<TNonEmptyLine>(*dialog).at(0)->GetText(), "T 1");
    });
    Key(kbTab); // from "Cancel" round to the first title
    Type("Changed");
    Key(kbEnter);
    ClickTrackList();
    Then([&] {
        auto* dialog = Front<TTrackListDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ChildrenOf<TNonEmptyLine>(*dialog).at(0)->GetText(), "Changed");
    });
    Key(kbTab);
    Key(kbEnter);
    Then([&] {
        ASSERT_NE(Editor().EditedTracks(), ownTracks);
        EXPECT_EQ(Editor().EditedTracks()->At(0)->Title(), "Changed");
    });
    Key(kbEsc);
    Edit(record);

    EXPECT_EQ(dialogsRun, 3);
    EXPECT_EQ(record->Tracks(), ownTracks);
    ASSERT_EQ(record->TrackCount(), 3);
    EXPECT_EQ(record->Track(1)->Title(), "T 1");
    EXPECT_EQ(record->Track(1)->Owner(), record);
    EXPECT_EQ(record->Title(), "Live");
    EXPECT_EQ(record->Pieces(), 1);
    EXPECT_FALSE(catalogue->Modified());
    // "Track list" took the pieces shown into the entry data at once; the title only goes
    // there when the editor is confirmed.
    EXPECT_EQ(entry.Pieces, 2);
    EXPECT_EQ(entry.Title, "Live");
}

// A tracks number above the list's length adds blank lines; below it, the list is cut, and
// the confirmed edit keeps only those tracks.
TEST_F(RecordEntryTest, TracksNumberCutsOrExtendsTheTracksShown) {
    auto record = AddRecord("Live", "Quartetto", mdCD, 12);
    Key(kbAltN);
    Type("14");
    ClickTrackList();
    Then([&] {
        auto titles = ChildrenOf<TNonEmptyLine>(*Front<TTrackListDialog>());
        ASSERT_EQ(titles.size(), 14u);
        EXPECT_EQ(titles[11]->GetText(), "T 12");
        EXPECT_EQ(titles[12]->GetText(), "");
        EXPECT_EQ(titles[13]->GetText(), "");
    });
    Key(kbTab);
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    Key(kbEsc);
    Key(kbAltN);
    Type("10");
    ClickTrackList();
    Key(kbTab);
    Key(kbEnter);
    Key(kbAltT);
    Type("Live at Home");
    Key(kbEnter);
    Edit(record);

    EXPECT_EQ(record->Title(), "Live at Home");
    ASSERT_EQ(record->TrackCount(), 10);
    EXPECT_EQ(record->Track(10)->Title(), "T 10");
    EXPECT_EQ(record->Track(10)->Time(), MakePlayTime(3, 5));
    EXPECT_TRUE(catalogue->Modified());
}

// Ticking Compilation shows an artist column that starts with the artist each track had.
TEST_F(RecordEntryTest, CompilationTrackListStartsWithEachTracksArtist) {
    auto record = AddRecord("Live", "Quartetto", mdCD, 2);
    Key(kbAltO); // ticks "Compilation"
    ClickTrackList();
    Then([&] {
        auto fields = ChildrenOf<TNonEmptyLine>(*Front<TTrackListDialog>());
        ASSERT_EQ(fields.size(), 4u); // title and artist of each track
        EXPECT_EQ(fields[1]->GetText(), "Quartetto");
        EXPECT_EQ(fields[3]->GetText(), "Quartetto");
    });
    Key(kbTab); // the first title
    Key(kbTab); // its artist
    Type("Guest");
    Key(kbEnter); // the track list's OK
    Key(kbEnter); // the editor's
    Edit(record);

    EXPECT_TRUE(record->Compilation());
    EXPECT_EQ(record->Track(1)->Artist(), "Guest");
    EXPECT_EQ(record->Track(2)->Artist(), "Quartetto");
    EXPECT_EQ(record->Track(2)->Title(), "T 2");
}

// A new record with the key of one already there is refused, and the editor opens again with
// what was typed, track list included, so that a changed title goes in with those tracks.
TEST_F(RecordEntryTest, NewRecordWithTheKeyOfAnotherOpensTheEditorAgainAsTyped) {
    auto present = AddRecord("Blue Night", "Quartetto", mdCD, 1);
    entry.TracksNumber = 2;
    Type("blue  night.");
    Key(kbTab);
    Type("QUARTETTO");
    ClickTrackList();
    TypeTitles(2, "Other");
    Key(kbEnter);
    Key(kbEnter);
    ExpectMessage("\x03This record is already in the collection.");
    Then([&] {
        EXPECT_EQ(Editor().Title, "New record");
        EXPECT_EQ(EditorLine(2)->GetText(), "blue  night.");
        EXPECT_EQ(EditorLine(3)->GetText(), "QUARTETTO");
        EXPECT_EQ(Editor().Current, EditorLine(2));
        EXPECT_EQ(catalogue->RecordCount(), 1);
        EXPECT_FALSE(catalogue->Modified());
    });
    ClickTrackList();
    Then([&] {
        auto* dialog = Front<TTrackListDialog>();
        ASSERT_NE(dialog, nullptr) << backend.ScreenText();
        auto titles = ChildrenOf<TNonEmptyLine>(*dialog);
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[0]->GetText(), "Other 1");
        EXPECT_EQ(titles[1]->GetText(), "Other 2");
    });
    Key(kbEsc); // the track list stays as it was
    Key(kbAltT);
    Type("Red Night");
    Key(kbEnter);
    NewRecord();

    EXPECT_EQ(dialogsRun, 4);
    ASSERT_EQ(catalogue->RecordCount(), 2);
    EXPECT_EQ(catalogue->Records().At(0), present);
    EXPECT_EQ(present->Track(1)->Title(), "T 1");
    const std::shared_ptr<TRecord> added = catalogue->Records().At(1);
    EXPECT_EQ(added->Title(), "Red Night");
    EXPECT_EQ(added->Artist(), "QUARTETTO");
    ASSERT_EQ(added->TrackCount(), 2);
    EXPECT_EQ(added->Track(2)->Title(), "Other 2");
    EXPECT_EQ(added->Track(2)->Owner(), added);
    EXPECT_EQ(added->Track(2)->Artist(), "QUARTETTO");
    EXPECT_TRUE(catalogue->Modified());
}

TEST_F(RecordEntryTest, FullCatalogueRefusesANewRecordBeforeTheEditorOpens) {
    for (int i = 0; i < MaxCollectionSize; ++i) {
        catalogue->AddRecord(TRecord::Make(
            {RecordTitle(i), "Quartetto", mdCD, 1, false, nullptr, "", ""}, context.Model));
    }
    catalogue->SetModified(false);
    ExpectMessage("\x03The collection is full.");
    NewRecord();

    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(catalogue->RecordCount(), MaxCollectionSize);
    EXPECT_FALSE(catalogue->Modified());
}

// An edit onto the key of another record is refused and the editor opens again as typed: with
// the record's own tracks while they were not changed, with the list typed in the last run
// once they were. Cancel then leaves the record as it was.
TEST_F(RecordEntryTest, EditOntoTheKeyOfAnotherRecordOpensTheEditorAgainAndCancelLeavesIt) {
    const char* const taken = "\x03"
                              "Another record has the same title, artist and medium.";
    auto other = AddRecord("Blue Night", "Quartetto", mdCD, 1);
    auto record = AddRecord("Live", "Quartetto", mdCD, 2);
    const std::shared_ptr<TTrackList> ownTracks = record->Tracks();
    Key(kbAltT);
    Type("Blue Night");
    Key(kbEnter);
    ExpectMessage(taken);
    Then([&] {
        EXPECT_EQ(Editor().Title, "Edit record");
        EXPECT_EQ(EditorLine(2)->GetText(), "Blue Night");
        EXPECT_EQ(Editor().EditedTracks(), ownTracks);
    });
    ClickTrackList();
    Key(kbTab); // from "Cancel" round to the first title
    Type("Changed");
    Key(kbEnter); // the track list's OK
    Key(kbAltN);  // off "Cancel", so that Enter confirms
    Key(kbEnter);
    ExpectMessage(taken);
    Then([&] {
        EXPECT_EQ(EditorLine(2)->GetText(), "Blue Night");
        ASSERT_NE(Editor().EditedTracks(), ownTracks);
        EXPECT_EQ(Editor().EditedTracks()->At(0)->Title(), "Changed");
        EXPECT_EQ(Editor().RecordTracks(), ownTracks);
    });
    Key(kbEsc);
    Edit(record);

    EXPECT_EQ(dialogsRun, 4);
    EXPECT_EQ(record->Title(), "Live");
    EXPECT_EQ(record->Tracks(), ownTracks);
    EXPECT_EQ(record->Track(1)->Title(), "T 1");
    EXPECT_EQ(other->Title(), "Blue Night");
    EXPECT_EQ(catalogue->RecordCount(), 2);
    EXPECT_EQ(catalogue->Records().At(1), record); // still in its place by title
    EXPECT_FALSE(catalogue->Modified());
}

} // namespace
