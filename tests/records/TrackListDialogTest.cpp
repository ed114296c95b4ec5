/*
 * Checks the track list dialog in two ways: its layout, by building it for several track counts
 * and screen sizes and measuring the controls, and its behaviour, by running it with queued keys.
 * ControlsOf turns the dialog's flat list of children into named controls per track, and both
 * kinds of test rely on it. In the running tests the keys and checks are queued first, Execute
 * plays them, and the data record carries the track lines in and, after OK, out again.
 */
#include "HeadlessDialogFixture.h"
#include "records/TNonEmptyLine.h"
#include "records/TNumberLine.h"
#include "records/TTrackListDialog.h"
#include "ui/TButton.h"
#include "ui/TFrame.h"
#include "ui/TLabel.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

// The controls of one track line, and the dialog's two buttons.
struct TTrackControls {
    TNonEmptyLine* Title = nullptr;
    // Stays null unless the list is a compilation, since other lists have no artist column.
    TNonEmptyLine* Artist = nullptr;
    TSpacePadNumberLine* Minutes = nullptr;
    TZeroPadNumberLine* Seconds = nullptr;
    TLabel* Number = nullptr;
    TStaticText* Colon = nullptr;
};

// Tracks is indexed from 0, so track 1 is Tracks[0]. A pointer is null where the dialog had no
// control of the expected kind.
struct TTrackListControls {
    std::vector<TTrackControls> Tracks;
    TButton* OK = nullptr;
    TButton* Cancel = nullptr;
};

// Returns the view at next as a T and moves on to the following one. A wrong or missing view is
// reported and gives null, but next advances all the same, so that one wrong control does not
// shift the ones after it.
template <class T>
T* Take(const std::vector<TView*>& views, size_t& next) {
    T* control = next < views.size() ? dynamic_cast<T*>(views[next]) : nullptr;
    EXPECT_NE(control, nullptr) << "control " << next << " is not of the kind expected there";
    ++next;
    return control;
}

// The dialog's controls, expected in their insertion order: every track's data controls line
// by line, then every track's number and colon, then OK and Cancel.
TTrackListControls ControlsOf(const TTrackListDialog& dialog, int tracks, bool compilation) {
    std::vector<TView*> views;
    for (TView* child : dialog.Children()) {
        // The frame is a child of the dialog like the controls, but it has no place in the order
        // checked below.
        if (dynamic_cast<TFrame*>(child) == nullptr) {
            views.push_back(child);
        }
    }
    TTrackListControls controls;
    controls.Tracks.resize(static_cast<size_t>(tracks));
    size_t next = 0;
    for (TTrackControls& track : controls.Tracks) {
        track.Title = Take<TNonEmptyLine>(views, next);
        if (compilation) {
            track.Artist = Take<TNonEmptyLine>(views, next);
        }
        track.Minutes = Take<TSpacePadNumberLine>(views, next);
        track.Seconds = Take<TZeroPadNumberLine>(views, next);
    }
    // Numbers and colons need a second pass because they are inserted after the data controls of
    // the last track, not beside their own line.
    for (TTrackControls& track : controls.Tracks) {
        track.Number = Take<TLabel>(views, next);
        track.Colon = Take<TStaticText>(views, next);
    }
    controls.OK = Take<TButton>(views, next);
    controls.Cancel = Take<TButton>(views, next);
    // Take finds missing controls, this finds surplus ones. Twelve tracks without artists must
    // give exactly 12 * 3 + 12 * 2 + 2 = 62.
    EXPECT_EQ(next, views.size()) << "more controls than expected";
    return controls;
}

// Columns of a line of controls, first and last inclusive; artist -1 when there is none.
struct TColumns {
    int LabelFrom, LabelTo, TitleFrom, TitleTo, ArtistFrom, ArtistTo;
    int MinutesFrom, MinutesTo, Colon, SecondsFrom, SecondsTo;
};

// Number in columns 1 to 4, title 6 to 45, no artist, minutes 48 to 51, colon 52, seconds 53 to
// 56.
constexpr TColumns kOneColumn{1, 4, 6, 45, -1, -1, 48, 51, 52, 53, 56};
// The title keeps its 40 columns and the artist goes behind it, which pushes the time to the right
// and needs the wider dialog.
constexpr TColumns kOneColumnCompilation{1, 4, 6, 45, 47, 65, 67, 70, 71, 72, 75};
constexpr TColumns kTwoColumns{1, 4, 6, 27, -1, -1, 30, 33, 34, 35, 38};
// Here the width is fixed, so title and artist share the room of the title alone: 12 and 10
// columns, with the time where it is in kTwoColumns.
constexpr TColumns kTwoColumnsCompilation{1, 4, 6, 17, 19, 28, 30, 33, 34, 35, 38};
// The right column is the left one moved by 38: the title goes from 6 to 44 and the seconds from
// 35 to 73.
constexpr TColumns kTwoColumnsRight{39, 42, 44, 65, -1, -1, 68, 71, 72, 73, 76};
constexpr TColumns kTwoColumnsCompilationRight{39, 42, 44, 55, 57, 66, 68, 71, 72, 73, 76};

// One layout to expect. Height is Rows + 6 in each of the cases below, whatever the number of
// tracks, because the left column is the longer one.
struct TLayoutCase {
    int Tracks;
    bool Compilation;
    int Lines; // of the screen
    int Width;
    int Height;
    int Rows; // lines of the left column
    TColumns Left;
    TColumns Right; // used when Rows < Tracks
};

// GoogleTest finds this function through the namespace of its argument and uses it to describe a
// case, so it must stay in the same namespace as TLayoutCase.
void PrintTo(const TLayoutCase& c, std::ostream* os) {
    *os << c.Tracks << (c.Compilation ? " compilation" : "") << " tracks, " << c.Lines << " lines";
}

// Checks a control one line high. The columns are inclusive while a TRect ends one past its last
// cell, hence the + 1: a title in columns 6 to 45 has a.x 6 and b.x 46.
void ExpectSpan(const TView* view, int from, int to, int y, const char* what) {
    ASSERT_NE(view, nullptr) << what;
    TRect r = view->GetBounds();
    EXPECT_EQ(r.a.x, from) << what;
    EXPECT_EQ(r.b.x, to + 1) << what;
    EXPECT_EQ(r.a.y, y) << what;
    EXPECT_EQ(r.b.y, y + 1) << what;
}

class TrackListLayoutTest : public ::testing::TestWithParam<TLayoutCase> {
protected:
    // A member rather than a base class, so that it can be constructed with the screen height of
    // the case; GetParam already works at that point.
    HeadlessDialogFixture ui{GetParam().Lines};
};

TEST_P(TrackListLayoutTest, PlacesEveryLineInItsColumn) {
    const TLayoutCase& c = GetParam();
    TTrackListDialog dialog(c.Tracks, c.Compilation, false);
    EXPECT_EQ(dialog.Title, "Track list");
    EXPECT_EQ(dialog.Size.x, c.Width);
    EXPECT_EQ(dialog.Size.y, c.Height);
    // Comparing with the whole mask demands each bit in it, where a test for nonzero would be
    // content with one.
    EXPECT_EQ(dialog.Options & ofCentered, ofCentered);

    TTrackListControls controls = ControlsOf(dialog, c.Tracks, c.Compilation);
    for (int r = 1; r <= c.Tracks; ++r) {
        SCOPED_TRACE("track " + std::to_string(r));
        const TTrackControls& track = controls.Tracks[static_cast<size_t>(r - 1)];
        bool right = r > c.Rows;
        const TColumns& at = right ? c.Right : c.Left;
        int y = right ? r + 1 - c.Rows : r + 1;
        ExpectSpan(track.Number, at.LabelFrom, at.LabelTo, y, "number");
        ExpectSpan(track.Title, at.TitleFrom, at.TitleTo, y, "title");
        if (c.Compilation) {
            ExpectSpan(track.Artist, at.ArtistFrom, at.ArtistTo, y, "artist");
        }
        ExpectSpan(track.Minutes, at.MinutesFrom, at.MinutesTo, y, "minutes");
        ExpectSpan(track.Colon, at.Colon, at.Colon, y, "colon");
        ExpectSpan(track.Seconds, at.SecondsFrom, at.SecondsTo, y, "seconds");
        // The null check in ExpectSpan only leaves ExpectSpan, so the test needs its own before it
        // reads the label.
        ASSERT_NE(track.Number, nullptr);
        EXPECT_EQ(track.Number->Link, track.Title);
        // The text is four characters wide for one digit and for two, " 9. " and "10. ", which
        // fills the label and lines up the full stops.
        EXPECT_EQ(track.Number->GetText(), (r < 10 ? " " : "") + std::to_string(r) + ". ");
        // A selectable label would be a stop for Tab between the fields.
        EXPECT_EQ(track.Number->Options & ofSelectable, 0);
        EXPECT_EQ(track.Title->GetMaxLen(), 80);
        if (c.Compilation) {
            EXPECT_EQ(track.Artist->GetMaxLen(), 80);
        }
        EXPECT_EQ(track.Minutes->GetMaxLen(), 2);
        EXPECT_EQ(track.Minutes->Min, 0);
        EXPECT_EQ(track.Minutes->Max, 59);
        EXPECT_EQ(track.Seconds->GetMaxLen(), 2);
        EXPECT_EQ(track.Seconds->Min, 0);
        EXPECT_EQ(track.Seconds->Max, 59);
        EXPECT_EQ(track.Colon->GetText(), ":");
    }
    ASSERT_NE(controls.OK, nullptr);
    ASSERT_NE(controls.Cancel, nullptr);
    EXPECT_EQ(controls.OK->GetBounds(), TRect(15, c.Rows + 3, 25, c.Rows + 5));
    EXPECT_EQ(controls.OK->Title, "OK");
    EXPECT_EQ(controls.OK->Command, cmOK);
    EXPECT_EQ(controls.OK->Flags, bfDefault);
    EXPECT_EQ(controls.Cancel->GetBounds(), TRect(28, c.Rows + 3, 39, c.Rows + 5));
    EXPECT_EQ(controls.Cancel->Title, "Cancel");
    EXPECT_EQ(controls.Cancel->Command, cmCancel);
    EXPECT_EQ(controls.Cancel->Flags, bfNormal);
}

// The cases lie on both sides of the change to two columns: 19 and 20 tracks on a 25-line screen,
// 37 and 38 on a 50-line one. Two columns split the tracks in half with the odd one at the left,
// so 25 tracks give 13 rows. The right columns stay empty where Rows equals Tracks, because no
// track gets there.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TrackListLayoutTest,
    ::testing::Values(TLayoutCase{0, false, 25, 59, 6, 0, kOneColumn, {}},
                      TLayoutCase{12, false, 25, 59, 18, 12, kOneColumn, {}},
                      TLayoutCase{12, false, 50, 59, 18, 12, kOneColumn, {}},
                      TLayoutCase{12, true, 25, 79, 18, 12, kOneColumnCompilation, {}},
                      TLayoutCase{19, false, 25, 59, 25, 19, kOneColumn, {}},
                      TLayoutCase{20, false, 25, 79, 16, 10, kTwoColumns, kTwoColumnsRight},
                      TLayoutCase{25, false, 25, 79, 19, 13, kTwoColumns, kTwoColumnsRight},
                      TLayoutCase{25, false, 50, 59, 31, 25, kOneColumn, {}},
                      TLayoutCase{25, true, 50, 79, 31, 25, kOneColumnCompilation, {}},
                      TLayoutCase{37, false, 50, 59, 43, 37, kOneColumn, {}},
                      TLayoutCase{38, false, 25, 79, 25, 19, kTwoColumns, kTwoColumnsRight},
                      TLayoutCase{38, false, 50, 79, 25, 19, kTwoColumns, kTwoColumnsRight},
                      TLayoutCase{38, true, 50, 79, 25, 19, kTwoColumnsCompilation,
                                  kTwoColumnsCompilationRight},
                      TLayoutCase{70, false, 50, 79, 41, 35, kTwoColumns, kTwoColumnsRight},
                      TLayoutCase{70, true, 50, 79, 41, 35, kTwoColumnsCompilation,
                                  kTwoColumnsCompilationRight}));

// Lines of the dialog's data record with a title per track and no time.
std::vector<TTrackLine> TitledLines(int count) {
    std::vector<TTrackLine> lines(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A title is needed for OK to be accepted, so these lines pass the checks until a test
        // clears one.
        lines[static_cast<size_t>(i)].Title = "Track " + std::to_string(i + 1);
    }
    return lines;
}

class TrackListDialogTest : public ::testing::Test, public HeadlessDialogFixture {
protected:
    // From the focused Cancel button back to OK, and press it.
    void PressOKFromCancel() {
        // OK is inserted just before Cancel, so one step back reaches it, and Enter then presses
        // the focused button.
        Key(kbShiftTab);
        Key(kbEnter);
    }
};

TEST_F(TrackListDialogTest, IsCentredOnTheDesktopEvenWhenTallerThanIt) {
    struct TCase {
        int Tracks;
        int Height;
    };
    // The desktop of a 25-line screen has 23 lines.
    for (TCase c : {TCase{12, 18}, TCase{19, 25}, TCase{40, 26}}) {
        SCOPED_TRACE(c.Tracks);
        TTrackListDialog* shown = nullptr;
        Then([&] {
            EXPECT_EQ(shown->Size.y, c.Height);
            EXPECT_EQ(shown->Origin.x, (80 - shown->Size.x) / 2);
            EXPECT_EQ(shown->Origin.y, (23 - c.Height) / 2);
        });
        Key(kbEsc);
        // The dialog is run without a data record, as only its position matters. Execute finishes
        // within the iteration, so the check may refer to c and shown.
        Execute(std::make_unique<TTrackListDialog>(c.Tracks, false, false), nullptr, shown);
    }
}

TEST_F(TrackListDialogTest, NewListStartsOnTheFirstTitleWithBlankTimes) {
    TDataRecord data = TrackLinesRecord(std::vector<TTrackLine>(3), false);
    TTrackListDialog* shown = nullptr;
    Then([&] {
        TTrackListControls controls = ControlsOf(*shown, 3, false);
        EXPECT_EQ(shown->Current, controls.Tracks[0].Title);
        for (const TTrackControls& track : controls.Tracks) {
            // The digits start at the second cell of the field. Minutes are padded with a blank
            // and seconds with a zero, so a track without a time reads " 0" and "00".
            EXPECT_EQ(TextOf(track.Minutes, 1, 0, 2), " 0");
            EXPECT_EQ(TextOf(track.Seconds, 1, 0, 2), "00");
        }
    });
    // Tab goes through title, minutes and seconds of each line in turn; typing replaces the
    // selected text.
    Type("Opening");
    Key(kbTab);
    Type("3");
    Key(kbTab);
    Type("5");
    Key(kbTab);
    Type("Blue Night");
    // Two Tabs pass over the minutes, which keep their 0, so the second track ends up as 0:40.
    Key(kbTab);
    Key(kbTab);
    Type("40");
    Key(kbTab);
    Type("Coda");
    Key(kbTab);
    Type("12");
    Key(kbEnter); // the default button, OK

    ASSERT_EQ(Execute(std::make_unique<TTrackListDialog>(3, false, false), &data, shown), cmOK);
    EXPECT_EQ(ReadTrackLines(data, 3, false),
              (std::vector<TTrackLine>{
                  {"Opening", "", 3, 5}, {"Blue Night", "", 0, 40}, {"Coda", "", 12, 0}}));
}

TEST_F(TrackListDialogTest, ExistingListShowsItsTracksWithTheFocusOnCancel) {
    std::vector<TTrackLine> lines{{"Opening", "Quartetto", 3, 7}, {"Untimed", "Jane Roe", 0, 0}};
    TDataRecord data = TrackLinesRecord(lines, true);
    // A copy to compare with afterwards, since the dialog gets the record itself.
    const TDataRecord loaded = data;
    TTrackListDialog* shown = nullptr;
    Then([&] {
        TTrackListControls controls = ControlsOf(*shown, 2, true);
        // The last constructor argument is true here, for a list that already exists, and this
        // moves the starting focus from the first title to Cancel.
        EXPECT_EQ(shown->Current, controls.Cancel);
        EXPECT_EQ(TextOf(controls.Tracks[0].Title, 1, 0, 7), "Opening");
        EXPECT_EQ(TextOf(controls.Tracks[0].Artist, 1, 0, 9), "Quartetto");
        EXPECT_EQ(TextOf(controls.Tracks[0].Minutes, 1, 0, 2), " 3");
        EXPECT_EQ(TextOf(controls.Tracks[0].Seconds, 1, 0, 2), "07");
        EXPECT_EQ(TextOf(controls.Tracks[1].Minutes, 1, 0, 2), " 0");
        EXPECT_EQ(TextOf(controls.Tracks[1].Seconds, 1, 0, 2), "00");
    });
    // The focused Cancel button holds the default role: Enter cancels.
    Key(kbEnter);

    EXPECT_EQ(Execute(std::make_unique<TTrackListDialog>(2, true, true), &data, shown), cmCancel);
    EXPECT_EQ(data, loaded);
}

TEST_F(TrackListDialogTest, ConfirmedListGivesBackWhatItWasLoadedWith) {
    for (bool compilation : {false, true}) {
        SCOPED_TRACE(compilation);
        // The artist is left empty without the artist column: the record would drop it, and the
        // lines read back would differ from these.
        std::vector<TTrackLine> lines{{"Opening", compilation ? "Quartetto" : "", 3, 7},
                                      {"Blue Night", compilation ? "Jane Roe" : "", 59, 59}};
        TDataRecord data = TrackLinesRecord(lines, compilation);
        // A line takes 81 bytes for the title and 4 each for minutes and seconds, 89 in all; the
        // artist adds another 81, which makes 170.
        EXPECT_EQ(data.size(), (compilation ? 170u : 89u) * lines.size());
        TTrackListDialog* shown = nullptr;
        PressOKFromCancel();
        ASSERT_EQ(Execute(std::make_unique<TTrackListDialog>(2, compilation, true), &data, shown),
                  cmOK);
        EXPECT_EQ(data, TrackLinesRecord(lines, compilation));
        EXPECT_EQ(ReadTrackLines(data, 2, compilation), lines);
    }
}

TEST_F(TrackListDialogTest, EmptyListConfirmsWithNoLines) {
    TDataRecord data;
    TTrackListDialog* shown = nullptr;
    // Without tracks the two buttons are the only stops, and the focus starts on Cancel although
    // the list is passed as a new one.
    PressOKFromCancel();
    EXPECT_EQ(Execute(std::make_unique<TTrackListDialog>(0, false, false), &data, shown), cmOK);
    EXPECT_TRUE(data.empty());
}

TEST_F(TrackListDialogTest, HighestTrackWithAFaultIsReportedFirst) {
    std::vector<TTrackLine> lines = TitledLines(10);
    // Indexes 2 and 6 are tracks 3 and 7. The checks run from the last track back to the first, so
    // track 7 is reported before track 3.
    lines[2].Title.clear();
    lines[6].Title.clear();
    TDataRecord data = TrackLinesRecord(lines, false);
    TTrackListDialog* shown = nullptr;
    auto expectFocusOn = [&](int track) {
        // The track number is copied, because the check runs in Execute when this call is long
        // over.
        Then([&, track] {
            TTrackListControls controls = ControlsOf(*shown, 10, false);
            EXPECT_EQ(shown->Current, controls.Tracks[static_cast<size_t>(track - 1)].Title);
        });
    };
    PressOKFromCancel();
    ExpectMessage("This field can't be left empty.");
    expectFocusOn(7);
    Type("Seven");
    // The focus has left Cancel for a title, so Enter now means OK again and starts the next round
    // of checks.
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    expectFocusOn(3);
    Type("Three");
    Key(kbEnter);

    ASSERT_EQ(Execute(std::make_unique<TTrackListDialog>(10, false, true), &data, shown), cmOK);
    lines[2].Title = "Three";
    lines[6].Title = "Seven";
    EXPECT_EQ(ReadTrackLines(data, 10, false), lines);
}

TEST_F(TrackListDialogTest, WithinALineSecondsMinutesArtistThenTitleAreChecked) {
    // One line with a fault in all four fields, so the order of the messages shows the order of
    // the checks.
    TDataRecord data = TrackLinesRecord({{"", "", 75, 99}}, true);
    TTrackListDialog* shown = nullptr;
    // Each step: the message, the field then focused (0 title, 1 artist, 2 minutes, 3
    // seconds), and what is typed to mend it.
    struct TStep {
        const char* Message;
        int Field;
        const char* Typed;
    };
    const TStep steps[] = {{"The number must be between 0 and 59.", 3, "5"},
                           {"The number must be between 0 and 59.", 2, "4"},
                           {"This field can't be left empty.", 1, "Jane Roe"},
                           {"This field can't be left empty.", 0, "Opening"}};
    for (const TStep& step : steps) {
        Key(kbEnter);
        ExpectMessage(step.Message);
        // The field number is copied into the lambda, since step no longer exists when the queue
        // is played after the loop.
        Then([&, field = step.Field] {
            // The controls are copied out because the list that ControlsOf returns is gone at the
            // end of this statement.
            const TTrackControls track = ControlsOf(*shown, 1, true).Tracks[0];
            // The order here must match the numbers in TStep::Field.
            const TView* fields[] = {track.Title, track.Artist, track.Minutes, track.Seconds};
            EXPECT_EQ(shown->Current, fields[field]);
        });
        Type(step.Typed);
    }
    Key(kbEnter);

    ASSERT_EQ(Execute(std::make_unique<TTrackListDialog>(1, true, false), &data, shown), cmOK);
    EXPECT_EQ(ReadTrackLines(data, 1, true),
              (std::vector<TTrackLine>{{"Opening", "Jane Roe", 4, 5}}));
}

TEST_F(TrackListDialogTest, BlankMinutesAreRefusedAndBlankSecondsAreZero) {
    TDataRecord data = TrackLinesRecord({{"Opening", "", 3, 7}}, false);
    TTrackListDialog* shown = nullptr;
    Key(kbTab); // minutes
    Key(kbDel);
    Key(kbTab); // seconds
    Key(kbDel);
    Key(kbEnter);
    // Both fields are blank and seconds are checked before minutes, so a first message about the
    // minutes shows that the blank seconds have passed; they come back as 0.
    ExpectMessage("The number must be between 0 and 59.");
    Then([&] { EXPECT_EQ(shown->Current, ControlsOf(*shown, 1, false).Tracks[0].Minutes); });
    Type("2");
    Key(kbEnter);

    ASSERT_EQ(Execute(std::make_unique<TTrackListDialog>(1, false, false), &data, shown), cmOK);
    EXPECT_EQ(ReadTrackLines(data, 1, false), (std::vector<TTrackLine>{{"Opening", "", 2, 0}}));
}

TEST_F(TrackListDialogTest, CancelAsksNoFieldAndDeliversNothing) {
    TDataRecord data = TrackLinesRecord(std::vector<TTrackLine>(4), false);
    const TDataRecord loaded = data;
    TTrackListDialog* shown = nullptr;
    Type("Changed");
    // The four titles are blank or only just typed, so OK would be refused; Esc closes the dialog
    // without running those checks.
    Key(kbEsc);
    EXPECT_EQ(Execute(std::make_unique<TTrackListDialog>(4, false, false), &data, shown), cmCancel);
    EXPECT_EQ(data, loaded);
    EXPECT_FALSE(backend.Contains("This field can't be left empty."));
}

TEST(TrackLinesRecordTest, ShortRecordReadsAsBlankLines) {
    TDataRecord data = TrackLinesRecord({{"Opening", "Quartetto", 3, 7}}, true);
    // The record holds one line but three are asked for; the two that it lacks come back blank
    // instead of being read past its end.
    EXPECT_EQ(ReadTrackLines(data, 3, true),
              (std::vector<TTrackLine>{{"Opening", "Quartetto", 3, 7}, {}, {}}));
    // Without the artist column the artist is not part of the record.
    EXPECT_EQ(ReadTrackLines(TrackLinesRecord({{"Opening", "Quartetto", 3, 7}}, false), 1, false),
              (std::vector<TTrackLine>{{"Opening", "", 3, 7}}));
}

} // namespace
