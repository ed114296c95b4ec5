/*
 * Runs the record and track search dialogs on a headless screen and checks what they show and what
 * they hand back. A test first queues its keystrokes and checks with Type, Key and Then; they take
 * effect when Execute opens the dialog, plays the queue and returns the closing command. The
 * search values travel in a data record that is filled before the run and decoded after it for
 * comparison.
 */
#include "HeadlessDialogFixture.h"
#include "records/TMediumButtons.h"
#include "records/TNumberLine.h"
#include "records/TRecordSearchDialog.h"
#include "records/TTrackSearchDialog.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

class SearchDialogsTest : public ::testing::Test, public HeadlessDialogFixture {
protected:
    // The plain input lines of a dialog (not the numeric ones), in insertion order.
    template <class Dialog>
    static std::vector<TInputLine*> TextLines(const Dialog& dialog) {
        std::vector<TInputLine*> lines;
        for (TInputLine* line : ChildrenOf<TInputLine>(dialog)) {
            // Numeric lines are input lines too, so ChildrenOf<TInputLine> returns them as well;
            // without this test the minutes and seconds of the track search would be counted as
            // texts.
            if (dynamic_cast<TNumberLine*>(line) == nullptr) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The label linked to a control.
    template <class Dialog>
    static TLabel* LabelOf(const Dialog& dialog, const TView* control) {
        for (TLabel* label : ChildrenOf<TLabel>(dialog)) {
            if (label->Link == control) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(SearchDialogsTest, RecordSearchStartsFromItsDefaultsAndKeepsWhatWasConfirmed) {
    TDataRecord query = RecordSearchRecord({});
    // Two 2-byte numbers (the ticked boxes and the medium), then two 81-byte texts: 166 bytes.
    EXPECT_EQ(query.size(), 2u + 2u + 81u + 81u);
    // Execute sets this pointer before the queued checks run. They capture it by reference, so it
    // may still be null while they are being queued.
    TRecordSearchDialog* shown = nullptr;
    Then([&] {
        EXPECT_EQ(shown->Title, "Record search");
        EXPECT_EQ(shown->GetBounds(), TRect(20, 1, 60, 22));
        std::vector<TInputLine*> lines = TextLines(*shown);
        // A failed assertion leaves only the lambda, which is enough to keep lines[0] and lines[1]
        // from being read when they don't exist.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(shown->Current, lines[0]);
        EXPECT_EQ(LabelOf(*shown, lines[0])->GetText(), "Tit~l~e to be found");
        EXPECT_EQ(LabelOf(*shown, lines[1])->GetText(), "A~r~tist to be found");
        EXPECT_TRUE(backend.Contains("[X] Title")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("[ ] Artist"));
        EXPECT_TRUE(backend.Contains("[ ] Medium"));
        EXPECT_EQ(ChildrenOf<TMediumButtons>(*shown).front()->Value, 0); // CD
    });
    Type("Blue");
    Key(kbAltR); // the artist line
    Type("Owls");
    Key(kbAltM); // the Medium box
    Key(kbAltE); // the EP button
    Key(kbEnter);
    ASSERT_EQ(Execute(std::make_unique<TRecordSearchDialog>(), &query, shown), cmOK);
    // Bit 0 is Title, ticked from the start, and bit 2 is Medium, ticked by Alt+M, which gives
    // 0b101. Typing an artist does not tick the Artist box, so bit 1 stays clear. EP is medium 2,
    // where CD is 0.
    const TRecordSearchData confirmed{0b101, 2, "Blue", "Owls"};
    EXPECT_EQ(ReadRecordSearch(query), confirmed);

    // The next search opens on the values confirmed; empty texts are accepted.
    Then([&] { EXPECT_EQ(TextLines(*shown)[0]->GetText(), "Blue"); });
    // The text is selected when the dialog opens, so a single Del clears the whole of "Blue".
    Key(kbDel);
    Key(kbEnter);
    ASSERT_EQ(Execute(std::make_unique<TRecordSearchDialog>(), &query, shown), cmOK);
    EXPECT_EQ(ReadRecordSearch(query), (TRecordSearchData{0b101, 2, "", "Owls"}));

    Type("Ignored");
    Key(kbEsc);
    // A cancelled dialog must not write to the record, so the values of the last confirmed search
    // remain.
    EXPECT_EQ(Execute(std::make_unique<TRecordSearchDialog>(), &query, shown), cmCancel);
    EXPECT_EQ(ReadRecordSearch(query), (TRecordSearchData{0b101, 2, "", "Owls"}));
}

TEST_F(SearchDialogsTest, TrackSearchStartsFromItsDefaults) {
    TDataRecord query = TrackSearchRecord({});
    EXPECT_EQ(query.size(), 2u + 2u + 81u + 81u + 2u + 4u + 4u);
    TTrackSearchDialog* shown = nullptr;
    Then([&] {
        EXPECT_EQ(shown->Title, "Track search");
        EXPECT_EQ(shown->GetBounds(), TRect(20, 1, 60, 23));
        std::vector<TInputLine*> lines = TextLines(*shown);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(shown->Current, lines[0]);
        EXPECT_EQ(LabelOf(*shown, lines[0])->GetText(), "Trac~k~ to be found");
        EXPECT_EQ(LabelOf(*shown, lines[1])->GetText(), "A~r~tist to be found");
        EXPECT_TRUE(backend.Contains("[X] Title")) << backend.ScreenText();
        EXPECT_TRUE(backend.Contains("[ ] Time"));
        // The comparison, then minutes and seconds with their colon, on one line.
        EXPECT_EQ(TextOf(shown, 2, 15, 26), " Time    (•) <     3 : 00 ");
        EXPECT_EQ(ChildrenOf<TMediumButtons>(*shown).front()->Value, 0); // CD
    });
    Key(kbAltI); // the Time box
    Key(kbAltK); // the track line
    Type("Night");
    Key(kbTab);  // the artist line
    Key(kbTab);  // the comparison
    Key(kbDown); // "="
    Key(kbTab);  // minutes
    // Replaces the default 3, which is selected when Tab arrives, so the result is 4 and not 34.
    Type("4");
    Key(kbTab); // seconds
    Type("5");
    Key(kbEnter);
    ASSERT_EQ(Execute(std::make_unique<TTrackSearchDialog>(), &query, shown), cmOK);
    // 0b1001 is Title (bit 0) with Time (bit 3). Comparison 1 is "=", one step down from "<" at 0.
    EXPECT_EQ(ReadTrackSearch(query), (TTrackSearchData{0b1001, 0, "Night", "", 1, 4, 5}));
}

TEST_F(SearchDialogsTest, TrackSearchChecksTheTimeEvenWhenItDoesNotCount) {
    TTrackSearchData start;
    start.Minutes = 75;
    start.Seconds = 60;
    TDataRecord query = TrackSearchRecord(start);
    TTrackSearchDialog* shown = nullptr;
    auto expectFocusOnNumber = [&](size_t index) {
        // The index is copied because the check runs during Execute, after this call has returned.
        Then([&, index] { EXPECT_EQ(shown->Current, ChildrenOf<TNumberLine>(*shown).at(index)); });
    };
    // Time is not ticked, yet 75:60 is refused. Each Enter reports one fault and leaves the dialog
    // open with the focus on the faulty field, so typing replaces its value. Number 0 is the
    // minutes, number 1 the seconds.
    Key(kbEnter);
    ExpectMessage("The number must be between 0 and 59."); // the seconds first
    expectFocusOnNumber(1);
    Type("9");
    Key(kbEnter);
    ExpectMessage("The number must be between 0 and 59.");
    expectFocusOnNumber(0);
    Key(kbDel); // a blank minutes field is no 0 either
    Key(kbEnter);
    ExpectMessage("The number must be between 0 and 59.");
    Type("2");
    Key(kbEnter);
    ASSERT_EQ(Execute(std::make_unique<TTrackSearchDialog>(), &query, shown), cmOK);
    EXPECT_EQ(ReadTrackSearch(query), (TTrackSearchData{1, 0, "", "", 0, 2, 9}));
}

TEST(SearchRecordsTest, ShortRecordsReadAsZerosAndEmptyTexts) {
    TTrackSearchData full{0b1111, 5, "Night", "Owls", 2, 59, 59};
    EXPECT_EQ(ReadTrackSearch(TrackSearchRecord(full)), full);
    TDataRecord cut = TrackSearchRecord(full);
    // Four bytes hold just the first two numbers, so 0b1111 and 5 survive and the fields behind
    // them read as zero or empty.
    cut.resize(4);
    EXPECT_EQ(ReadTrackSearch(cut), (TTrackSearchData{0b1111, 5, "", "", 0, 0, 0}));
    // An empty record gives plain zeros, not the defaults of a new search, which have Title
    // ticked.
    EXPECT_EQ(ReadRecordSearch(TDataRecord{}), (TRecordSearchData{0, 0, "", ""}));
}

} // namespace
