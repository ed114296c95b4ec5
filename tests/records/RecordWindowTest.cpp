/*
 * Checks the window that shows a record: its size and place, the rows drawn, scrolling, the
 * marking of found tracks, and its answers to the close, edit and info commands. Tests set
 * preferences or the edit hook first, open a window with Open and compare its state and the rows
 * of its scroller with expected values. The expected sizes share one layout: four lines above the
 * tracks and a blank one below, inside a frame. Two derived fixtures use screens of 50 and 12
 * lines to reach other height limits.
 */
#include "RecordViewFixture.h"
#include "model/TMusicCollection.h"
#include "records/RecordViewCommands.h"
#include "records/TRecordInfoDialog.h"
#include "records/TRecordScroller.h"
#include "records/TRecordWindow.h"
#include "ui/TScrollBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace keys;

namespace {

const std::string kTriangle = "\u25BA"; // how the screen shows character 16

class RecordWindowTest : public ::testing::Test, public RecordViewFixture {
protected:
    explicit RecordWindowTest(int lines = 25) : RecordViewFixture(lines) {}

    // Built anew on each Open, so a test sets editHook before it opens the window. The third value
    // tells whether the screen has at least 43 lines.
    TRecordViewContext Context() {
        return {preferences, Runner(), [this] { return backend.Height() >= 43; }, editHook};
    }
    TRecordWindow* Open(const std::shared_ptr<TRecord>& record, const char* title = "JAZZ") {
        TWindow* window =
            app->InsertWindow(std::make_unique<TRecordWindow>(record, title, Context()));
        // Drawn at once, so that a test can read the rows right after Open.
        app->FlushScreen();
        return dynamic_cast<TRecordWindow*>(window);
    }
    static TRecordScroller* ScrollerOf(TWindow* window) {
        for (TView* child : window->Children()) {
            if (auto* scroller = dynamic_cast<TRecordScroller*>(child)) {
                return scroller;
            }
        }
        return nullptr;
    }
    // The rows of the window's interior as shown.
    std::vector<std::string> Rows(TWindow* window) const {
        TRecordScroller* scroller = ScrollerOf(window);
        std::vector<std::string> rows;
        for (int y = 0; y < scroller->Size.y; ++y) {
            rows.push_back(RowOf(scroller, y));
        }
        return rows;
    }
    std::shared_ptr<TRecord> Kind() {
        return Make(
            Data("Kind", "Vized", {{"Intro", 3, 5}, {"So What", 9, 22}, {"Blue in Green", 5, 37}}));
    }
    // One timed and one untimed track, each with its own artist; the 0:00 of Duet is shown as no
    // time at all.
    std::shared_ptr<TRecord> Compilation() {
        return Make(
            Data("Mix", "Various", {{"Alone", 4, 0, "Ann Lee"}, {"Duet", 0, 0, "Bob Cat"}}, true));
    }

    std::function<void(const std::shared_ptr<TRecord>&)> editHook;
};

class TallScreenTest : public RecordWindowTest {
protected:
    TallScreenTest() : RecordWindowTest(50) {}
};

class TinyScreenTest : public RecordWindowTest {
protected:
    TinyScreenTest() : RecordWindowTest(12) {}
};

TEST_F(RecordWindowTest, SizedToTheRecordWithTheTimesInOneColumn) {
    struct TCase {
        bool Numbers;
        TPoint Size;
        std::vector<std::string> Rows;
    };
    // The widest row with numbers has 2 columns of margin, 3 for the number, 13 for "Blue in
    // Green", 2 of gap and 5 for the time, 25 in all; one more at the right and 2 for the frame
    // give 28. Without numbers it is 25. The height is 3 tracks, 5 other lines and 2 for the
    // frame.
    const TCase cases[] = {
        {true,
         {28, 10},
         {"", "  " + kTriangle + " Kind", "  " + kTriangle + " Vized", "",
          "  1. Intro" + std::string(8, ' ') + "  " + " 3:05", "  2. So What         9:22",
          "  3. Blue in Green   5:37", ""}},
        {false,
         {25, 10},
         {"", "  " + kTriangle + " Kind", "  " + kTriangle + " Vized", "",
          "  Intro" + std::string(8, ' ') + "  " + " 3:05", "  So What         9:22",
          "  Blue in Green   5:37", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Numbers ? "with numbers" : "without numbers");
        preferences.ShowTrackNumber = c.Numbers;
        TRecordWindow* window = Open(Kind());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Size, c.Size);
        // The desktop has 23 rows on a screen of 25 lines, so the window is centred at row (23 -
        // 10) / 2 = 6.
        EXPECT_EQ(window->GetBounds().a, (TPoint{1, (23 - 10) / 2}));
        EXPECT_EQ(window->Title, "JAZZ");
        EXPECT_EQ(window->Number, wnNoNumber);
        EXPECT_NE(window->Options & ofTileable, 0);
        EXPECT_EQ(window->HScrollBar, nullptr);
        EXPECT_EQ(ScrollerOf(window)->Limit, (TPoint{128, 8}));
        EXPECT_EQ(Rows(window), c.Rows);
        // Closing a linked window sends a broadcast; unlinked, it goes without one before the next
        // case opens its own.
        window->Linked = false;
        window->Close();
    }
}

TEST_F(RecordWindowTest, CompilationArtistsInTheChosenStyleWithNumbers) {
    preferences.ShowTrackNumber = true;
    struct TCase {
        uint16_t Style;
        TPoint Size;
        std::vector<std::string> Tracks;
    };
    // Style 0 leaves the artists out, 1 puts them after the title and 2 on a line of their own. In
    // style 2 "(Ann Lee)" with 9 characters is wider than "Alone", so it sets the time column: 2 +
    // 3 + 9 + 2 + 5 + 3 = 24 columns. The two extra lines raise the height from 9 to 11.
    const TCase cases[] = {
        {0, {20, 9}, {"  1. Alone   4:00", "  2. Duet"}},
        {1, {30, 9}, {"  1. Alone (Ann Lee)   4:00", "  2. Duet (Bob Cat)"}},
        {2, {24, 11}, {"  1. Alone       4:00", "     (Ann Lee)", "  2. Duet", "     (Bob Cat)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style));
        preferences.CompilationArtists = c.Style;
        TRecordWindow* window = Open(Compilation());
        EXPECT_EQ(window->Size, c.Size);
        std::vector<std::string> rows = Rows(window);
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.end() - 1), c.Tracks);
        EXPECT_EQ(rows.back(), "");
        window->Linked = false;
        window->Close();
    }
}

TEST_F(RecordWindowTest, MoreThanNineTracksRightAlignTheNumbers) {
    preferences.ShowTrackNumber = true;
    TRecordWindow* window = Open(Make(Data("Twelve", "Vized", Numbered(12))));
    std::vector<std::string> rows = Rows(window);
    // Track n stands in row n + 3. Numbers take two columns here, and the titles are padded to the
    // three characters of "T12".
    EXPECT_EQ(rows[4], "   1. T1    3:05");
    EXPECT_EQ(rows[12], "   9. T9    3:05");
    EXPECT_EQ(rows[15], "  12. T12   3:05");
}

TEST_F(RecordWindowTest, SeventyTracksScrollInTheLargestWindow) {
    struct TCase {
        uint16_t Style;
        int ContentLines;
        std::string LastTrackRow;
    };
    const TCase cases[] = {{1, 75, "  T70 (Artist 70)   3:05"}, {2, 145, "  (Artist 70)"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style));
        preferences.CompilationArtists = c.Style;
        TRecordWindow* window = Open(Make(Data("Long", "Vized", Numbered(70), true)));
        TRecordScroller* scroller = ScrollerOf(window);
        EXPECT_EQ(window->Size.y, 21);
        EXPECT_EQ(scroller->Limit.y, c.ContentLines);
        scroller->ScrollTo(0, c.ContentLines); // as far as it goes
        app->FlushScreen();
        // 70 tracks and 5 other lines make 75, or 145 with separate artist lines. The interior has
        // 21 - 2 = 19 rows, so scrolling stops at 56 or 126, with the blank last line in row 18.
        EXPECT_EQ(scroller->Delta.y, c.ContentLines - 19);
        EXPECT_EQ(RowOf(scroller, 17), c.LastTrackRow);
        EXPECT_EQ(RowOf(scroller, 18), "");
        window->Linked = false;
        window->Close();
    }
}

TEST_F(TallScreenTest, SeventyTracksTakeThirtyNineLines) {
    TRecordWindow* window = Open(Make(Data("Long", "Vized", Numbered(70))));
    // The 75 lines of content are limited to a window of 39 rows here, against 21 on the 25-line
    // screen.
    EXPECT_EQ(window->Size.y, 39);
    EXPECT_EQ(window->GetBounds().a, (TPoint{1, (48 - 39) / 2}));
}

TEST_F(TinyScreenTest, WindowKeptWithinASmallDesktop) {
    TRecordWindow* window = Open(Make(Data("Long", "Vized", Numbered(70))));
    // A screen of 12 lines leaves a desktop of 10 rows, and the window fills them all. Its width
    // is 2 + 3 + 2 + 5 + 3 = 15.
    EXPECT_EQ(window->GetBounds(), TRect(1, 0, 16, 10));
}

TEST_F(RecordWindowTest, LongTitleGivesTheWidestWindowAndIsCut) {
    const std::string title(70, 'k');
    TRecordWindow* window = Open(Make(Data(title, "Vized", {{"Intro", 3, 5}})));
    EXPECT_EQ(window->Size.x, 64);
    // 64 columns leave 62 inside the frame; margin, triangle and blank take 4, so 58 of the 70
    // letters show.
    EXPECT_EQ(Rows(window)[1], "  " + kTriangle + " " + title.substr(0, 62 - 4));
}

// Every time starts after the widest title, timed or not, so the window is wide enough for the
// time column of that title even when only a shorter track has a time.
TEST_F(RecordWindowTest, TimeAfterAWiderUntimedTitleShowsWhole) {
    struct TCase {
        std::string Untimed;
        bool Numbers;
        int Width;
        std::string TimedRow;
    };
    const std::string longTitle = "A very long untimed title";
    // The untimed title sets the width: "Intro" gives 2 + 5 + 2 + 5 + 3 = 17, numbers add 3, and
    // the 25 characters of the long title give 37. There "Tr1" is padded with 25 - 3 = 22 blanks.
    const TCase cases[] = {
        {"Intro", false, 17, "  Tr1     1:05"},
        {"Intro", true, 20, "  2. Tr1     1:05"},
        {longTitle, false, 37, "  Tr1" + std::string(22, ' ') + "  " + " 1:05"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Untimed + (c.Numbers ? " with numbers" : ""));
        preferences.ShowTrackNumber = c.Numbers;
        TRecordWindow* window = Open(Make(Data("Rec", "Ann", {{c.Untimed, 0, 0}, {"Tr1", 1, 5}})));
        EXPECT_EQ(window->Size.x, c.Width);
        EXPECT_EQ(Rows(window)[5], c.TimedRow);
        window->Linked = false;
        window->Close();
    }
}

TEST_F(RecordWindowTest, FoundTracksShowAsFullWidthBars) {
    struct TCase {
        uint16_t Style;
        std::vector<bool> Highlighted; // the rows of the interior
    };
    // Track 1 starts in row 4; in style 2 its artist line belongs to the bar as well.
    const TCase cases[] = {{1, {false, false, false, false, true, false, false}},
                           {2, {false, false, false, false, true, true, false, false, false}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style));
        preferences.CompilationArtists = c.Style;
        std::shared_ptr<TRecord> record = Compilation();
        record->Track(1)->SetFound(true);
        TRecordWindow* window = Open(record);
        TRecordScroller* scroller = ScrollerOf(window);
        ASSERT_EQ(scroller->Size.y, static_cast<int>(c.Highlighted.size()));
        const uint8_t selected = scroller->MapColor(2);
        // With equal colours the comparison below would prove nothing.
        ASSERT_NE(selected, scroller->MapColor(1));
        for (int y = 0; y < scroller->Size.y; ++y) {
            for (int x = 0; x < scroller->Size.x; ++x) {
                TPoint p = scroller->MakeGlobal({x, y});
                EXPECT_EQ(backend.AttrAt(p.x, p.y) == selected, c.Highlighted[y]) << x << "," << y;
            }
        }
        window->Linked = false;
        window->Close();
    }
}

// Counts the closing broadcasts that reach the desktop.
class TClosingListener : public TView {
public:
    // Without a size it covers nothing on the desktop. A group passes broadcasts only to views
    // whose mask has evBroadcast, so the bit has to be added.
    TClosingListener() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmRecordWindowClosed) {
            Closed.push_back(event.message.infoPtr);
        }
    }
    // Addresses for comparison only: the test reads them after the window has closed.
    std::vector<void*> Closed;
};

TEST_F(RecordWindowTest, ClosingALinkedWindowTellsTheDesktopOnce) {
    auto* listener = app->DeskTop->Insert(std::make_unique<TClosingListener>());
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "kept");
        listener->Closed.clear();
        TRecordWindow* window = Open(Kind());
        window->Linked = linked;
        TEvent close = TEvent::Command(cmClose);
        window->HandleEvent(close);
        EXPECT_FALSE(app->DeskTop->Contains(window));
        // Exactly one entry shows that the broadcast came once and carried the window itself; the
        // unlinked window sends none.
        EXPECT_EQ(listener->Closed, linked ? std::vector<void*>{window} : std::vector<void*>{});
    }
}

TEST_F(RecordWindowTest, EditingFromTheWindowShowsTheChangedTracks) {
    auto catalogue = std::make_shared<TMusicCollection>("JAZZ", "");
    std::shared_ptr<TRecord> record = Kind();
    catalogue->AddRecord(record);
    std::vector<TRecord*> edited;
    // The first edit leaves 8 tracks and the second 2, so the content first outgrows the window
    // and then becomes smaller than it.
    editHook = [&](const std::shared_ptr<TRecord>& r) {
        edited.push_back(r.get());
        TRecordData data = Data(r->Title(), r->Artist(), Numbered(edited.size() == 1 ? 8 : 2));
        catalogue->ReplaceRecord(r, std::move(data), model);
    };
    TRecordWindow* window = Open(record);
    const TPoint size = window->Size;
    TRecordScroller* scroller = ScrollerOf(window);

    TEvent edit = TEvent::Command(cmEditRecord);
    window->HandleEvent(edit);
    EXPECT_EQ(edit.what, evNothing);
    EXPECT_EQ(edited, std::vector<TRecord*>{record.get()});
    // The window keeps its 8 inner rows although the content now has 13 lines, so the last track
    // can be seen only by scrolling.
    EXPECT_EQ(window->Size, size);
    EXPECT_EQ(scroller->Limit.y, 8 + 5);
    Key(kbCtrlPgDn);
    Then([&] {
        EXPECT_EQ(RowOf(scroller, 6), "  T8   3:05");
        EXPECT_EQ(RowOf(scroller, 7), "");
    });
    app->Run();
    EXPECT_TRUE(backend.Exhausted());

    // As a broadcast too; the window now holds fewer lines than before.
    message(app->DeskTop, evBroadcast, cmEditRecord);
    app->FlushScreen();
    EXPECT_EQ(edited.size(), 2U);
    EXPECT_EQ(scroller->Limit.y, 2 + 5);
    // The 7 lines now fit into 8 rows, so the earlier offset of 5 has to return to 0.
    EXPECT_EQ(scroller->Delta.y, 0);
    EXPECT_EQ(RowOf(scroller, 5), "  T2   3:05");
}

TEST_F(RecordWindowTest, WithoutAnEditHookTheEditCommandIsLeftToOthers) {
    TRecordWindow* window = Open(Kind());
    TEvent edit = TEvent::Command(cmEditRecord);
    window->HandleEvent(edit);
    // editHook is empty here, and the event is still a command: the window has not consumed it.
    EXPECT_EQ(edit.what, evCommand);
}

TEST_F(RecordWindowTest, InfoCommandShowsTheRecordInfo) {
    TRecordWindow* window = Open(Kind());
    // Queued first, because HandleEvent runs the dialog and returns only after Enter has closed
    // it.
    Then([&] {
        EXPECT_NE(dynamic_cast<TRecordInfoDialog*>(app->DeskTop->Current), nullptr);
        EXPECT_TRUE(backend.Contains("Title:  Kind")) << backend.ScreenText();
    });
    Key(kbEnter);
    TEvent info = TEvent::Command(cmRecordInfo);
    window->HandleEvent(info);
    EXPECT_EQ(info.what, evNothing);
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_TRUE(backend.Exhausted());
    EXPECT_EQ(app->DeskTop->Current, window);
}

} // namespace
