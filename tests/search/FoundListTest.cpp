#include "host/ProcessTestTools.h"
#include "host/TPrinter.h"
#include "model/TMusicCollection.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "records/RecordViewCommands.h"
#include "records/RecordViewFixture.h"
#include "records/TRecordInfoDialog.h"
#include "records/TRecordWindow.h"
#include "search/ResultWindows.h"
#include "search/TFoundListBox.h"
#include "search/TFoundListWindow.h"
#include "search/TSearchContext.h"
#include "ui/TButton.h"
#include "ui/TDeskTop.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace keys;

namespace {

// A found list over a small catalogue of records by one artist, on a program whose record
// commands are watched: the records edited, the records whose info dialog opened, and a fake
// spooler that keeps every printout.
class FoundListTest : public ::testing::Test, public RecordViewFixture {
protected:
    FoundListTest() {
        std::filesystem::create_directory(dir / "bin");
        WriteScript(dir / "bin/lp", "cat >> '" + dir / "printed" + "'");
    }
    ~FoundListTest() override {
        // The sets take their windows with them while the program still exists.
        ClearSearch(recordResults, trackResults);
    }

    // A record of this title in the catalogue, with one track or the tracks given.
    std::shared_ptr<TRecord> AddRecord(const std::string& title,
                                       const std::vector<TTrackEntry>& tracks = {{"Opening"}}) {
        std::shared_ptr<TRecord> record = Make(Data(title, "Owls", tracks));
        catalogue.AddRecord(record);
        return record;
    }
    // A record set holding records of these titles in this order.
    TRecordResultSet& RecordSet(const std::vector<std::string>& titles) {
        recordResults = std::make_shared<TRecordResultSet>(0, static_cast<int>(titles.size()));
        for (const std::string& title : titles) {
            recordResults->Insert(AddRecord(title));
        }
        return *recordResults;
    }
    // Titles "Entry 01" to "Entry <count>".
    static std::vector<std::string> Entries(int count) {
        std::vector<std::string> titles;
        for (int i = 1; i <= count; ++i) {
            titles.push_back((i < 10 ? "Entry 0" : "Entry ") + std::to_string(i));
        }
        return titles;
    }

    TSearchContext Context() {
        TRecordViewContext view{
            preferences,
            [this](std::unique_ptr<TDialog> dialog, TDataRecord*) {
                if (auto* info = dynamic_cast<TRecordInfoDialog*>(dialog.get())) {
                    inspected.push_back(&info->Record);
                }
                return cmCancel;
            },
            [] { return false; },
            [this](const std::shared_ptr<TRecord>& record) { edited.push_back(record.get()); }};
        // Ends the search as the application does: the sets go, and their windows with them.
        auto endSearch = [this](TView* window) {
            ended.push_back(window);
            ClearSearch(recordResults, trackResults);
        };
        return {catalogue,    model,       std::move(view), printer,  recordResults,
                trackResults, recordQuery, trackQuery,      endSearch};
    }
    // Opens the list as the output routing does.
    template <class TSet>
    TFoundListWindow* Open(TSet& set) {
        catalogue.SetModified(false); // only what the list does counts
        auto window = std::make_unique<TFoundListWindow>(set, Context());
        list = app->DeskTop->Insert(std::move(window));
        Pump();
        return list;
    }

    // Handles what is waiting (commands put, then the script) as the program's loop does,
    // without ending the input.
    void Pump() {
        app->Idle();
        while (app->PeekEvent()) {
            TEvent event;
            app->GetEvent(event);
            app->HandleEvent(event);
            app->Idle();
        }
        ReleaseDestroyedViews();
        app->FlushScreen();
    }
    void Press(uint16_t key) {
        backend.PushKey(key);
        Pump();
    }
    void Down(int times) {
        for (int i = 0; i < times; ++i) {
            backend.PushKey(kbDown);
        }
        Pump();
    }
    // Clicks the list's button for the command; `answers` are keys for the message box it opens.
    void Click(uint16_t command, std::vector<uint16_t> answers = {}) {
        const std::vector<TButton*> buttons = ChildrenOf<TButton>(*list);
        auto button = std::find_if(buttons.begin(), buttons.end(),
                                   [command](TButton* b) { return b->Command == command; });
        ASSERT_NE(button, buttons.end());
        const TPoint face = (*button)->MakeGlobal({5, 0});
        backend.PushClick(face.x, face.y);
        for (uint16_t key : answers) {
            backend.PushKey(key);
        }
        Pump();
    }

    // The title of the record a record command acted on, as its hook, its info dialog or its
    // printout shows it; empty when it acted on none.
    std::string ActedOn(uint16_t command) {
        edited.clear();
        inspected.clear();
        std::filesystem::remove(dir / "printed");
        Click(command);
        if (command == cmEditRecord) {
            return edited.size() == 1 ? edited.front()->Title() : "";
        }
        if (command == cmRecordInfo) {
            return inspected.size() == 1 ? inspected.front()->Title() : "";
        }
        FinishPrintouts();
        // The printout starts with the title and the artist after the empty lines.
        std::istringstream printout(dir.Read("printed"));
        std::string line;
        while (std::getline(printout, line) && line.empty()) {
        }
        return line.substr(0, line.find(" - "));
    }

    // Runs the program's idle work, as its loop does between events, until the spooler has
    // taken every printout started (it takes them in its own time: look again shortly).
    void FinishPrintouts() {
        while (app->RunIdleTasks()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string FocusedTitle() const { return list->FocusedRecord()->Title(); }
    // The first rows of the list, from the window's row 3 on, without the blanks around them.
    std::vector<std::string> ShownRows(int count) const {
        std::vector<std::string> rows;
        for (int y = 3; y < 3 + count; ++y) {
            std::string row = TextOf(list, 2, y, 30);
            row.erase(row.find_last_not_of(' ') + 1);
            rows.push_back(row.substr(std::min(row.find_first_not_of(' '), row.size())));
        }
        return rows;
    }
    int RecordWindowsOnDesktop() const {
        const std::vector<TView*> windows = app->DeskTop->Children();
        return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](TView* view) {
            return dynamic_cast<TRecordWindow*>(view) != nullptr;
        }));
    }

    TMusicCollection catalogue{"ROCK", "Rock records"};
    host::TPrinter printer;
    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
    TRecordSearchData recordQuery;
    TTrackSearchData trackQuery;
    std::shared_ptr<TRecordResultSet> recordResults;
    std::shared_ptr<TTrackResultSet> trackResults;
    TFoundListWindow* list = nullptr;
    std::vector<const TRecord*> edited;
    std::vector<const TRecord*> inspected;
    std::vector<TView*> ended;
};

TEST_F(FoundListTest, ListsTheSetItselfInItsOrderByTitleAlone) {
    Open(RecordSet({"Road", "Alpha", "Mountain"}));
    EXPECT_EQ(list->Kind, fkRecords);
    EXPECT_TRUE(backend.Contains("Records found")) << backend.ScreenText();
    EXPECT_EQ(TextOf(list, 2, 2, 10), " Titles   ");
    EXPECT_EQ(ShownRows(4), (std::vector<std::string>{"Road", "Alpha", "Mountain", ""}));
    const char* buttons[] = {"Edit", "Info", "Delete", "Print", "Keep", "End"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(TextOf(list, 34, 3 + 2 * i, 12).find(buttons[i]), std::string::npos)
            << backend.ScreenText();
    }
    // The list has the focus, on the first entry, and no record is shown yet.
    EXPECT_EQ(app->DeskTop->Current, list);
    EXPECT_EQ(list->Current, list->ListBox());
    EXPECT_EQ(FocusedTitle(), "Road");
    EXPECT_EQ(list->CurrentRecord, nullptr);
    EXPECT_EQ(RecordWindowsOnDesktop(), 0);
}

TEST_F(FoundListTest, TracksListShowsEachTrackByItsTitleEvenWhenTitlesRepeat) {
    std::shared_ptr<TRecord> alpha = AddRecord("Alpha", {{"Intro"}, {"Road"}});
    std::shared_ptr<TRecord> bravo = AddRecord("Bravo", {{"Intro"}});
    trackResults = std::make_shared<TTrackResultSet>(0, 2);
    trackResults->Insert(bravo->Track(1));
    trackResults->Insert(alpha->Track(1));
    trackResults->Insert(alpha->Track(2));
    Open(*trackResults);
    EXPECT_EQ(list->Kind, fkTracks);
    EXPECT_TRUE(backend.Contains("Tracks found")) << backend.ScreenText();
    EXPECT_EQ(ShownRows(3), (std::vector<std::string>{"Intro", "Intro", "Road"}));
    EXPECT_EQ(FocusedTitle(), "Bravo");
}

class FoundListPlacementTest : public FoundListTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FoundListPlacementTest, StandsOnRowOneOneColumnFromTheRightEdge) {
    const auto [screenWidth, column] = GetParam();
    backend.PushResize(screenWidth, 25);
    Pump();
    Open(RecordSet({"Alpha"}));
    EXPECT_EQ(list->GetBounds(), TRect(column, 1, column + 48, 18));
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, FoundListPlacementTest,
                         ::testing::Values(std::pair{80, 31}, std::pair{100, 51}));

TEST_F(FoundListTest, TracksListActsOnTheFocusedTracksRecordAndDisablesDeleteUntilItGoes) {
    std::shared_ptr<TRecord> alpha = AddRecord("Alpha", {{"Intro"}, {"Road"}});
    std::shared_ptr<TRecord> bravo = AddRecord("Bravo", {{"Sky"}});
    trackResults = std::make_shared<TTrackResultSet>(0, 2);
    trackResults->Insert(alpha->Track(1));
    trackResults->Insert(bravo->Track(1));
    trackResults->Insert(alpha->Track(2));
    Open(*trackResults);
    EXPECT_FALSE(TView::CommandEnabled(cmDeleteRecord));
    for (TButton* button : ChildrenOf<TButton>(*list)) {
        EXPECT_EQ(button->GetState(sfDisabled), button->Command == cmDeleteRecord) << button->Title;
    }

    Down(1); // Sky, on Bravo
    EXPECT_EQ(ActedOn(cmRecordInfo), "Bravo");
    EXPECT_EQ(ActedOn(cmPrintRecord), "Bravo");
    Down(1); // Road, on Alpha: nothing was shown yet, so the commands follow the focus
    EXPECT_EQ(ActedOn(cmPrintRecord), "Alpha");
    EXPECT_EQ(ActedOn(cmEditRecord), "Alpha");
    // The record edited is shown, and stays the one acted on.
    ASSERT_NE(list->RecordWindow(), nullptr);
    EXPECT_EQ(list->RecordWindow()->Record(), alpha);
    Press(kbCtrlPgUp);
    EXPECT_EQ(ActedOn(cmRecordInfo), "Alpha");

    EXPECT_FALSE(TView::CommandEnabled(cmDeleteRecord));
    ClearSearch(recordResults, trackResults);
    ReleaseDestroyedViews();
    EXPECT_TRUE(TView::CommandEnabled(cmDeleteRecord));
    EXPECT_EQ(RecordWindowsOnDesktop(), 0);
}

class FoundListChoosingTest : public FoundListTest,
                              public ::testing::WithParamInterface<uint16_t> {};

TEST_P(FoundListChoosingTest, ShowsTheFocusedRecordBehindTheListInAFreshWindowEachTime) {
    Open(RecordSet({"Alpha", "Bravo", "Charlie"}));
    Down(1);
    Press(GetParam());
    TRecordWindow* first = list->RecordWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Record()->Title(), "Bravo");
    EXPECT_EQ(list->CurrentRecord, first->Record());
    // The list stays in front with the focus.
    EXPECT_EQ(app->DeskTop->Current, list);
    EXPECT_EQ(app->DeskTop->Stacking().back(), list);

    Press(GetParam());
    ASSERT_NE(list->RecordWindow(), nullptr);
    EXPECT_NE(list->RecordWindow(), first);
    EXPECT_EQ(list->RecordWindow()->Record()->Title(), "Bravo");
    EXPECT_EQ(RecordWindowsOnDesktop(), 1);

    // Closed by the user, it is forgotten; the next choice makes a fresh one.
    list->RecordWindow()->Close();
    Pump();
    EXPECT_EQ(list->RecordWindow(), nullptr);
    EXPECT_EQ(RecordWindowsOnDesktop(), 0);
    Press(GetParam());
    ASSERT_NE(list->RecordWindow(), nullptr);

    // A kept window is left alone by the next choice.
    TRecordWindow* kept = list->RecordWindow();
    Click(cmKeepWindow);
    EXPECT_EQ(list->RecordWindow(), nullptr);
    EXPECT_FALSE(kept->Linked);
    EXPECT_EQ(app->DeskTop->Current, kept);
    list->Select();
    Press(GetParam());
    EXPECT_EQ(RecordWindowsOnDesktop(), 2);
    EXPECT_TRUE(app->DeskTop->Contains(kept));
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, FoundListChoosingTest, ::testing::Values(kbEnter, kbSpace));

TEST_F(FoundListTest, RecordCommandsActOnTheShownRecordWhereverTheFocusMoved) {
    Open(RecordSet(Entries(10)));
    Down(1);
    Press(kbEnter);
    Down(3);
    ASSERT_EQ(FocusedTitle(), "Entry 05");
    for (uint16_t command : {cmPrintRecord, cmRecordInfo, cmEditRecord}) {
        EXPECT_EQ(ActedOn(command), "Entry 02") << command;
    }
}

struct TDeletionCase {
    int Focused;              // the entry focused and deleted, from 1
    std::string FocusedAfter; // the title focused afterwards

    friend void PrintTo(const TDeletionCase& c, std::ostream* os) { *os << "entry " << c.Focused; }
};

class FoundListDeletionTest : public FoundListTest,
                              public ::testing::WithParamInterface<TDeletionCase> {};

TEST_P(FoundListDeletionTest, DeletingTheFocusedEntryMovesTheFocusToTheEntryBefore) {
    Open(RecordSet(Entries(10)));
    Down(GetParam().Focused - 1);
    const std::shared_ptr<TRecord> deleted = list->FocusedRecord();
    Click(cmDeleteRecord, {kbAltS});
    EXPECT_EQ(recordResults->Count(), 9);
    EXPECT_EQ(std::count(recordResults->Records().begin(), recordResults->Records().end(), deleted),
              0);
    EXPECT_EQ(catalogue.RecordCount(), 9);
    EXPECT_TRUE(catalogue.Modified());
    EXPECT_EQ(list->ListBox()->Range, 9);
    EXPECT_EQ(FocusedTitle(), GetParam().FocusedAfter);
    EXPECT_TRUE(ended.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, FoundListDeletionTest,
                         ::testing::Values(TDeletionCase{5, "Entry 04"},
                                           TDeletionCase{1, "Entry 02"},
                                           TDeletionCase{10, "Entry 09"}));

TEST_F(FoundListTest, DeletesTheShownRecordLeavingItsWindowAndEndsTheSearchWithTheLast) {
    Open(RecordSet({"Alpha", "Bravo", "Charlie"}));
    Down(1);
    Press(kbEnter); // Bravo shown
    Down(1);        // Charlie focused

    Click(cmDeleteRecord, {kbAltN});
    EXPECT_EQ(recordResults->Count(), 3);
    EXPECT_EQ(catalogue.RecordCount(), 3);
    EXPECT_FALSE(catalogue.Modified());
    EXPECT_EQ(list->CurrentRecord->Title(), "Bravo");

    Click(cmDeleteRecord, {kbAltS});
    EXPECT_EQ(recordResults->Count(), 2);
    EXPECT_EQ(list->CurrentRecord, nullptr);
    // The window still shows the deleted record; the focus went back from Charlie's place.
    ASSERT_NE(list->RecordWindow(), nullptr);
    EXPECT_EQ(list->RecordWindow()->Record()->Title(), "Bravo");
    EXPECT_EQ(FocusedTitle(), "Charlie");

    // Nothing shown now: the focused entry goes, then the last one.
    Click(cmDeleteRecord, {kbAltS});
    EXPECT_EQ(FocusedTitle(), "Alpha");
    EXPECT_TRUE(ended.empty());
    TFoundListWindow* window = list;
    Click(cmDeleteRecord, {kbAltS});
    EXPECT_EQ(catalogue.RecordCount(), 0);
    EXPECT_EQ(ended, std::vector<TView*>{window});
    EXPECT_FALSE(app->DeskTop->Contains(window));
    EXPECT_EQ(RecordWindowsOnDesktop(), 0);
}

TEST_F(FoundListTest, EscEndsTheSearchAsTheCloseBoxDoes) {
    Open(RecordSet({"Alpha", "Bravo"}));
    TFoundListWindow* window = list;
    Press(kbEsc);
    EXPECT_EQ(ended, std::vector<TView*>{window});
    EXPECT_FALSE(app->DeskTop->Contains(window));

    Open(RecordSet({"Charlie"}));
    window = list;
    const TPoint closeBox = list->MakeGlobal({3, 0});
    backend.PushClick(closeBox.x, closeBox.y);
    Pump();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back(), window);
}

// Typing into the list. Script: characters are typed; '|' is a pause of a second, ':' one a
// millisecond shorter, '<' Backspace, '$' Ctrl-PgDn (the last entry).
struct TTypingCase {
    const char* Script;
    const char* FocusedAfter;

    friend void PrintTo(const TTypingCase& c, std::ostream* os) { *os << '"' << c.Script << '"'; }
};

class FoundListTypingTest : public FoundListTest,
                            public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(FoundListTypingTest, TypedTextFindsTheNextTitleBeginningWithIt) {
    Open(RecordSet({"Blue", "Road", "Rain", "rock", "Roadhouse", "Tango", "\x82t\x82"}));
    for (const char* c = GetParam().Script; *c != '\0'; ++c) {
        switch (*c) {
        case '|':
            backend.PushPause(1000);
            break;
        case ':':
            backend.PushPause(999);
            break;
        case '<':
            backend.PushKey(kbBack);
            break;
        case '$':
            backend.PushKey(kbCtrlPgDn);
            break;
        default:
            backend.PushChar(static_cast<uint8_t>(*c));
            break;
        }
    }
    Pump();
    EXPECT_EQ(FocusedTitle(), GetParam().FocusedAfter) << GetParam().Script;
    EXPECT_EQ(recordResults->Count(), 7);
    EXPECT_EQ(list->CurrentRecord, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FoundListTypingTest,
    ::testing::Values(TTypingCase{"r", "Road"},    // the next entry on, letters folded
                      TTypingCase{"ro", "Road"},   // extended, the entry still fits
                      TTypingCase{"ROC", "rock"},  // extended past it
                      TTypingCase{"ro:a", "Road"}, // within the second: still one text
                      TTypingCase{"r|r", "Rain"},  // after a pause: afresh, from the next
                      TTypingCase{"r|a", "Road"},  // afresh: nothing begins with "a"
                      TTypingCase{"rrr", "Rain"},  // "rr" fits none: afresh from Road
                      TTypingCase{"r<r", "Rain"},  // a key that is no character: afresh
                      TTypingCase{"x", "Blue"},    // nothing fits: the focus stays
                      TTypingCase{"t", "Tango"},   // not the label's hot letter
                      TTypingCase{"$b", "Blue"},   // from the last entry round to the first
                      TTypingCase{"\x90", "Blue"}, // accented letters are not folded
                      TTypingCase{"\x82", "\x82t\x82"}));

} // namespace
