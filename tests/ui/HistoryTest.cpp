/*
 * Checks the history store and the drop-down list that an input line opens on it. The store is
 * global and keyed by a number; it keeps entries oldest first, while the list shows them newest
 * first. Opening the list, leaving the line or pressing an accepting button records the line's
 * text, and cancelling does not. The dialog tests queue input and callbacks, then call Run to play
 * them.
 */
#include "ListsFixture.h"
#include "ui/TButton.h"
#include "ui/THistory.h"
#include "ui/THistoryList.h"
#include "ui/THistoryWindow.h"
#include "ui/TInputLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace keys;

namespace {

// Index 0 is the oldest entry, so the result runs from oldest to newest.
std::vector<std::string> Entries(uint16_t id) {
    std::vector<std::string> entries;
    for (int i = 0; i < HistoryCount(id); ++i) {
        entries.push_back(HistoryStr(id, i));
    }
    return entries;
}

// The store outlives each test, so it is cleared on both sides to keep entries from leaking into
// other tests.
class HistoryListTest : public ::testing::Test {
protected:
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }
};

// Adding a.vud again moves it behind b.vud, and empty text is ignored. Number 0 is a list like the
// others. With two entries, indexes 2 and -1 are out of range and give an empty string.
TEST_F(HistoryListTest, EntriesAreKeptOnceMostRecentLast) {
    HistoryAdd(100, "a.vud");
    HistoryAdd(100, "b.vud");
    HistoryAdd(100, "a.vud");
    HistoryAdd(100, "");
    HistoryAdd(0, "/tmp");
    EXPECT_EQ(Entries(100), (std::vector<std::string>{"b.vud", "a.vud"}));
    EXPECT_EQ(Entries(0), (std::vector<std::string>{"/tmp"}));
    EXPECT_EQ(HistoryStr(100, 2), "");
    EXPECT_EQ(HistoryStr(100, -1), "");
    EXPECT_EQ(HistoryCount(7), 0);
    ClearHistory();
    EXPECT_EQ(HistoryCount(100), 0);
    EXPECT_EQ(HistoryCount(0), 0);
}

// Constructing the application empties the store, so entries a test needs must be added after
// that.
TEST_F(HistoryListTest, ANewProgramStartsWithoutHistory) {
    HistoryAdd(100, "a.vud");
    THeadlessBackend backend;
    TApplication app(backend);
    EXPECT_EQ(HistoryCount(100), 0);
}

TEST_F(HistoryListTest, AFullListLosesItsOldestEntry) {
    // Runs one time more than the limit, so "entry 0" is pushed out and "entry 1" becomes the
    // oldest.
    for (int i = 0; i <= kHistoryMaxEntries; ++i) {
        HistoryAdd(1, "entry " + std::to_string(i));
    }
    EXPECT_EQ(HistoryCount(1), kHistoryMaxEntries);
    EXPECT_EQ(HistoryStr(1, 0), "entry 1");
    EXPECT_EQ(HistoryStr(1, kHistoryMaxEntries - 1), "entry " + std::to_string(kHistoryMaxEntries));
}

// An input line with its history icon and, for moving the focus, a second line and a button.
class HistoryTest : public ListsTest {
protected:
    static constexpr uint16_t kId = 5;

    // The icon is built from the line's pointer, so the line comes first. Select is last, so that
    // the tests start with the focus in the line.
    void SetUp() override {
        ListsTest::SetUp();
        other = Add(std::make_unique<TInputLine>(TRect(3, 6, 20, 7), 20));
        Add(std::make_unique<TButton>(TRect(3, 10, 13, 12), "O~K~", cmOK, bfDefault));
        line = Add(std::make_unique<TInputLine>(TRect(3, 3, 25, 4), 30));
        icon = Add(std::make_unique<THistory>(TRect(25, 3, 28, 4), line, kId));
        line->SetText("quattro");
        line->Select();
    }
    // Oldest first. Once "quattro" has joined, the list reads quattro, tre, due, uno.
    void Fill() {
        HistoryAdd(kId, "uno");
        HistoryAdd(kId, "due");
        HistoryAdd(kId, "tre");
    }

    TInputLine* other = nullptr;
    TInputLine* line = nullptr;
    THistory* icon = nullptr;
};

TEST_F(HistoryTest, TheIconSitsBesideTheLine) {
    Then([this] { EXPECT_EQ(Row(icon, 0), "▐↓▌"); });
    Run();
}

TEST_F(HistoryTest, DownInTheLineDropsTheListMostRecentFirst) {
    Fill();
    Key(kbDown);
    Then([this] {
        // The list lies over the line and below it; the line's own text has joined the list,
        // and the entry before it has the focus.
        EXPECT_EQ(Row(line, 0).substr(0, 9), " quattro ");
        TPoint below = At(line, 0, 1);
        EXPECT_EQ(backend.TextAt(below.x, below.y, 6), " tre  ");
        EXPECT_EQ(backend.TextAt(below.x, below.y + 2, 6), " uno  ");
    });
    // The focus starts on "tre", so one Down reaches "due".
    Key(kbDown);
    Key(kbEnter);
    Then([this] {
        EXPECT_EQ(line->GetText(), "due");
        EXPECT_EQ(line->SelectionEnd() - line->SelectionStart(), 3); // shown selected
        EXPECT_EQ(dialog->Current, line);
    });
    Run();
    // Opening the list added "quattro" at the end; choosing "due" did not move it there.
    EXPECT_EQ(Entries(kId), (std::vector<std::string>{"uno", "due", "tre", "quattro"}));
}

// Esc closes only the list; the dialog is still running when the callback checks the line.
TEST_F(HistoryTest, EscLeavesTheLineAsItWas) {
    Fill();
    Click(icon, 1, 0);
    Key(kbEsc);
    Then([this] {
        EXPECT_EQ(line->GetText(), "quattro");
        EXPECT_EQ(dialog->Current, line);
    });
    Run();
}

TEST_F(HistoryTest, AClickOnTheIconOpensTheListAndADoubleClickChooses) {
    Fill();
    Click(icon, 1, 0);
    // The list lies over the line and below it: quattro, tre, due, uno.
    DoubleClick(line, 2, 3);
    Then([this] { EXPECT_EQ(line->GetText(), "uno"); });
    Run();
}

TEST_F(HistoryTest, AClickOutsideTheListClosesIt) {
    Fill();
    Click(icon, 1, 0);
    // A cell of the dialog beyond the list: the click must close the list without choosing an
    // entry.
    Click(dialog, 40, 12);
    Then([this] {
        EXPECT_EQ(line->GetText(), "quattro");
        EXPECT_EQ(dialog->Current, line);
    });
    Run();
}

// Tab records "quattro". The text then changes while the focus is elsewhere, so "cinque" can only
// be recorded by the button press.
TEST_F(HistoryTest, LeavingTheLineOrPressingAButtonRecordsItsText) {
    Key(kbTab);
    Then([this] {
        EXPECT_EQ(Entries(kId), (std::vector<std::string>{"quattro"}));
        line->SetText("cinque");
    });
    Key(kbEnter); // the default button
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(Entries(kId), (std::vector<std::string>{"quattro", "cinque"}));
}

// Unlike the OK button, one that carries cmCancel must not make the line record "quattro".
TEST_F(HistoryTest, PressingACancelButtonRecordsNothing) {
    auto* cancel =
        Add(std::make_unique<TButton>(TRect(15, 10, 25, 12), "Annulla", cmCancel, bfNormal));
    cancel->Press();
    EXPECT_EQ(HistoryCount(kId), 0);
}

TEST_F(HistoryTest, ClosingTheDialogWithEscRecordsNothing) {
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(HistoryCount(kId), 0);
}

// Empty text adds no entry, so the list shows a placeholder. Enter must not copy that placeholder
// into the line.
TEST_F(HistoryTest, AnEmptyHistoryOpensAnEmptyList) {
    line->SetText("");
    Key(kbDown);
    Then([this] { EXPECT_EQ(Row(line, 0).substr(0, 8), " <vuoto>"); });
    Key(kbEnter);
    Run();
    EXPECT_EQ(line->GetText(), "");
}

} // namespace
