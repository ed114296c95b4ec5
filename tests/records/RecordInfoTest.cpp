/*
 * Checks the modal info dialog of a record: its size, text lines and buttons, and the opening of
 * the record's text file. A test builds a record, queues keys and checks as a script and then
 * calls Show, which runs the dialog while the script plays. The script has to be queued before
 * Show, because control comes back only after the dialog has closed. One parameterised test covers
 * size and text for varied record data; the single tests cover the buttons and what is left on the
 * desktop afterwards.
 */
#include "RecordViewFixture.h"
#include "records/RecordViewCommands.h"
#include "records/TRecordInfoDialog.h"
#include "records/TTextWindow.h"
#include "ui/TButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace keys;

namespace {

using Fixture = RecordViewFixture;

class RecordInfoTest : public ::testing::Test, public RecordViewFixture {
protected:
    // Twelve tracks of 48:10 in all.
    static std::vector<TTrackEntry> TwelveTracks() {
        std::vector<TTrackEntry> tracks = Numbered(11, 4, 0);
        tracks.push_back({"Last", 4, 10});
        return tracks;
    }
    TRecordData NightSongs(uint8_t medium = mdCD, uint8_t pieces = 1) {
        TRecordData data = Data("Night Songs", "The Lanterns", TwelveTracks());
        data.Medium = medium;
        data.Pieces = pieces;
        return data;
    }
    static TRecordInfoDialog* Front(TGroup& desktop) {
        return dynamic_cast<TRecordInfoDialog*>(desktop.Current);
    }
    // The lines of the dialog's text, from its third line on, up to its buttons.
    std::vector<std::string> TextRows(const TDialog& dialog) const {
        std::vector<std::string> rows;
        // The last three rows are left out: in a dialog 12 high, rows 2 to 8 are read and the
        // buttons start at row 9.
        for (int y = 2; y < dialog.Size.y - 3; ++y) {
            std::string row = TextOf(&dialog, 2, y, dialog.Size.x - 4);
            // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // row is erased and an empty string remains.
            row.erase(row.find_last_not_of(' ') + 1);
            rows.push_back(row);
        }
        // Only blank rows at the end go; the empty line between the medium and the number of
        // tracks stays and is part of the expected rows.
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        return rows;
    }
    // Runs the info dialog, the script checking it, and gives the command that closed it.
    uint16_t Show(const TRecord& record) {
        uint16_t result = 0;
        // The callback notes the closing command for the test and also hands it back to
        // ShowRecordInfo. The dialog is expected to come without a data record.
        ShowRecordInfo(record, [&](std::unique_ptr<TDialog> dialog, TDataRecord* data) {
            EXPECT_EQ(data, nullptr);
            result = RunDialog(std::move(dialog), data);
            return result;
        });
        EXPECT_TRUE(backend.Exhausted());
        return result;
    }
};

struct TInfoCase {
    const char* Name;
    std::function<void(TRecordData&)> Change;
    TPoint Size;
    std::vector<std::string> Rows;
    // googletest prints a failing case through this function, so reports show the name instead of
    // raw bytes.
    friend void PrintTo(const TInfoCase& c, std::ostream* os) { *os << c.Name; }
};

class RecordInfoCaseTest : public RecordInfoTest,
                           public ::testing::WithParamInterface<TInfoCase> {};

TEST_P(RecordInfoCaseTest, SizeAndLines) {
    TRecordData data = NightSongs();
    GetParam().Change(data);
    std::shared_ptr<TRecord> record = Make(std::move(data));
    // Queued ahead of Enter, so it looks at the dialog while that is still open. A failing ASSERT
    // leaves only this lambda, not the test.
    Then([&] {
        TRecordInfoDialog* dialog = Front(*app->DeskTop);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Info");
        EXPECT_EQ(dialog->Size, GetParam().Size);
        EXPECT_EQ(TextRows(*dialog), GetParam().Rows);
    });
    Key(kbEnter);
    EXPECT_EQ(Show(*record), cmOK);
}

const std::string kTitle70(70, 't');
// With its label of 7 characters this makes a line of 67; the 4 columns at the sides bring the
// dialog to the 71 expected below.
const std::string kNotes60(60, 'n');

// The height follows the lines of text: five give 11, six give 12 and the seven of Notes give 13.
// LongTitle keeps 12, where rows 2 to 8 just hold its seven lines. The last lambda makes the case
// names part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordInfoCaseTest,
    ::testing::Values(TInfoCase{"OneCd",
                                [](TRecordData&) {},
                                {40, 12},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: CD", "",
                                 "Number of tracks: 12", "Total play time: 48:10"}},
                      TInfoCase{"TwoCds",
                                [](TRecordData& d) { d.Pieces = 2; },
                                {40, 12},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: 2 CDs", "",
                                 "Number of tracks: 12", "Total play time: 48:10"}},
                      TInfoCase{"EpShownAsCd",
                                [](TRecordData& d) { d.Medium = mdEP, d.Pieces = 3; },
                                {40, 12},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: 3 CDs", "",
                                 "Number of tracks: 12", "Total play time: 48:10"}},
                      TInfoCase{"Singles",
                                [](TRecordData& d) { d.Medium = mdSingle, d.Pieces = 2; },
                                {40, 12},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: 2 Singles",
                                 "", "Number of tracks: 12", "Total play time: 48:10"}},
                      TInfoCase{"NoTimes",
                                [](TRecordData& d) {
                                    // Two tracks of 0:00 give no total, so that line is missing
                                    // and the dialog is one row lower than the 12 of OneCd.
                                    d.Tracks =
                                        Fixture::TrackList(Fixture::Numbered(2, 0, 0), d.Artist);
                                    d.Medium = mdLP;
                                },
                                {40, 11},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: LP", "",
                                 "Number of tracks: 2"}},
                      TInfoCase{"LongTitle",
                                [](TRecordData& d) { d.Title = kTitle70; },
                                {80, 12},
                                // 78 characters do not fit the 76 columns: the title wraps.
                                {"Title:", kTitle70, "Artist: The Lanterns", "Medium: CD", "",
                                 "Number of tracks: 12", "Total play time: 48:10"}},
                      TInfoCase{"Notes",
                                [](TRecordData& d) { d.Notes = kNotes60; },
                                {71, 13},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: CD", "",
                                 "Number of tracks: 12", "Total play time: 48:10",
                                 "Notes: " + kNotes60}},
                      TInfoCase{"NotesWithoutTimes",
                                [](TRecordData& d) {
                                    // Without a total the notes come straight after the number of
                                    // tracks, which again saves one row against the case above.
                                    d.Tracks =
                                        Fixture::TrackList(Fixture::Numbered(1, 0, 0), d.Artist);
                                    d.Medium = mdVideo;
                                    d.Notes = kNotes60;
                                },
                                {71, 12},
                                {"Title:  Night Songs", "Artist: The Lanterns", "Medium: Video", "",
                                 "Number of tracks: 1", "Notes: " + kNotes60}}),
    [](const ::testing::TestParamInfo<TInfoCase>& info) { return info.param.Name; });

TEST_F(RecordInfoTest, WithoutATextFileOneCentredOkButton) {
    std::shared_ptr<TRecord> record = Make(NightSongs());
    Then([&] {
        TRecordInfoDialog* dialog = Front(*app->DeskTop);
        ASSERT_NE(dialog, nullptr);
        std::vector<TButton*> buttons = ChildrenOf<TButton>(*dialog);
        ASSERT_EQ(buttons.size(), 1U);
        EXPECT_EQ(buttons[0]->Title, "OK");
        EXPECT_EQ(buttons[0]->Command, cmOK);
        EXPECT_TRUE(buttons[0]->IsDefault());
        // Ten columns wide in a dialog of 40, which leaves 15 free on either side.
        EXPECT_EQ(buttons[0]->GetBounds(), TRect(15, 9, 25, 11));
    });
    Key(kbEnter);
    EXPECT_EQ(Show(*record), cmOK);
}

TEST_F(RecordInfoTest, FileButtonHasTheFocusAndEnterOpensTheFileInTheFront) {
    dir.Write("notes.txt", "About the record\r\n");
    TRecordData data = NightSongs();
    data.TextFile = "notes.txt"; // held as NOTES.TXT
    std::shared_ptr<TRecord> record = Make(std::move(data));
    // Already on the desktop, so that the text window has something to be in front of.
    TWindow* opener =
        app->InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Opener", 1));
    Then([&] {
        TRecordInfoDialog* dialog = Front(*app->DeskTop);
        ASSERT_NE(dialog, nullptr);
        std::vector<TButton*> buttons = ChildrenOf<TButton>(*dialog);
        ASSERT_EQ(buttons.size(), 2U);
        EXPECT_EQ(buttons[0]->Title, "OK");
        EXPECT_EQ(buttons[0]->GetBounds(), TRect(10, 9, 20, 11));
        EXPECT_EQ(buttons[1]->Title, "File");
        EXPECT_EQ(buttons[1]->Command, cmShowTextFile);
        EXPECT_EQ(buttons[1]->GetBounds(), TRect(23, 9, 33, 11));
        // The focus decides what the Enter below does: it presses File, not OK.
        EXPECT_EQ(dialog->Current, buttons[1]);
    });
    Key(kbEnter);
    // The dialog ends with cmOK on this path too, not with the button's own cmShowTextFile.
    EXPECT_EQ(Show(*record), cmOK);

    auto* window = dynamic_cast<TTextWindow*>(app->DeskTop->Current);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window, opener);
    EXPECT_EQ(window->Title, "NOTES.TXT");
    EXPECT_EQ(window->GetBounds(), TRect(5, 3, 60, 22));
    EXPECT_EQ(app->DeskTop->Stacking().back(), window);
    app->FlushScreen();
    EXPECT_TRUE(backend.Contains("About the record")) << backend.ScreenText();
}

TEST_F(RecordInfoTest, MissingFileIsReportedAndTheDialogCloses) {
    TRecordData data = NightSongs();
    // Never written to the test directory, so opening it fails. The message gives the name in
    // capitals.
    data.TextFile = "gone.txt";
    std::shared_ptr<TRecord> record = Make(std::move(data));
    Key(kbEnter);
    ExpectMessage("Can't open the file GONE.TXT.");
    EXPECT_EQ(Show(*record), cmOK);
    // There is no opener in this test, so null shows that neither the dialog nor a text window was
    // left behind.
    EXPECT_EQ(app->DeskTop->Current, nullptr);
}

} // namespace
