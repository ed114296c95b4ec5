/*
 * Runs list boxes in a modal dialog on scripted keys and mouse actions, and checks focus,
 * scrolling, drawing, choosing, searching and data transfer. Calls such as Key and Click only
 * queue input, which is handled once Run starts, so a check on a state in mid-script has to be
 * queued with Then, while checks after Run see the end state. Direct calls such as FocusItem and
 * NewList act at once and set where the script starts. A chosen item shows up as a broadcast,
 * which a counter in the same dialog records.
 */
#include "KeyCaseNames.h"
#include "ListsFixture.h"
#include "ui/TListBox.h"
#include "ui/TScrollBar.h"
#include "ui/TSortedListBox.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace keys;

namespace {

std::vector<std::string> Items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "item %02d", i);
        items.emplace_back(text);
    }
    return items;
}

// A list box of 20 items, 5 rows high, with its vertical scroll bar, in a running dialog.
class ListViewerTest : public ListsTest {
protected:
    // The bar is made before the list because the list's constructor takes a pointer to it; the
    // bar stands in column 22, just right of the list.
    void Build(int columns, int rows, int count) {
        selected = Add(std::make_unique<TBroadcastCounter>(cmListItemSelected));
        bar = Add(std::make_unique<TScrollBar>(TRect(22, 2, 23, 2 + rows)));
        list = Add(std::make_unique<TListBox>(TRect(2, 2, 22, 2 + rows), columns, bar));
        list->NewList(Items(count));
    }
    void SetUp() override {
        ListsTest::SetUp();
        Build(1, 5, 20);
    }

    TBroadcastCounter* selected = nullptr;
    TScrollBar* bar = nullptr;
    TListBox* list = nullptr;
};

struct KeyCase {
    int Columns;
    int Start;
    uint16_t Key;
    int Focused;
    int TopItem;
    friend void PrintTo(const KeyCase& c, std::ostream* os) {
        *os << KeyCaseName(c.Key) << " from " << c.Start << " in " << c.Columns
            << (c.Columns == 1 ? " column" : " columns");
    }
};

// The parameter comes in through WithParamInterface because the base class is already a test
// fixture.
class ListViewerKeyTest : public ListViewerTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override {
        // Calls the grandparent's SetUp: ListViewerTest::SetUp would also build its own one-column
        // list in the dialog.
        ListsTest::SetUp();
        const KeyCase& c = GetParam();
        Build(c.Columns, c.Columns == 1 ? 5 : 4, 20);
    }
};

TEST_P(ListViewerKeyTest, MovesTheFocus) {
    const KeyCase& c = GetParam();
    list->FocusItem(c.Start);
    Key(c.Key);
    Run();
    EXPECT_EQ(list->Focused, c.Focused);
    EXPECT_EQ(list->TopItem, c.TopItem);
    // The bar tracks the focused item, not the top one: after PgDn from 0 its value is 5 although
    // TopItem is 1.
    EXPECT_EQ(bar->Value, c.Focused);
}

// With 5 rows, starting at item 7 puts 3..7 on view, so Home gives 3 and End 7, the edges of the
// view and not of the list. PgDn moves by a full view, 0 to 5, and scrolls just enough to show it.
// With two columns of 4 rows, Right adds 4 and stops at the last item, 17 + 4 = 21 becoming 19,
// and the top moves by whole columns: 0, 4, 12.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListViewerKeyTest,
    ::testing::Values(
        // one column of 5 rows
        KeyCase{1, 0, kbDown, 1, 0}, KeyCase{1, 0, kbUp, 0, 0}, KeyCase{1, 4, kbDown, 5, 1},
        KeyCase{1, 0, kbPgDn, 5, 1}, KeyCase{1, 7, kbPgUp, 2, 2}, KeyCase{1, 7, kbHome, 3, 3},
        KeyCase{1, 7, kbEnd, 7, 3}, KeyCase{1, 0, kbEnd, 4, 0}, KeyCase{1, 3, kbCtrlPgDn, 19, 15},
        KeyCase{1, 12, kbCtrlPgUp, 0, 0}, KeyCase{1, 19, kbDown, 19, 15},
        KeyCase{1, 5, kbLeft, 5, 1}, KeyCase{1, 5, kbRight, 5, 1},
        // two columns of 4 rows
        KeyCase{2, 1, kbRight, 5, 0}, KeyCase{2, 5, kbLeft, 1, 0}, KeyCase{2, 1, kbLeft, 0, 0},
        KeyCase{2, 0, kbPgDn, 8, 4}, KeyCase{2, 6, kbEnd, 7, 0}, KeyCase{2, 6, kbDown, 7, 0},
        KeyCase{2, 7, kbDown, 8, 4}, KeyCase{2, 17, kbRight, 19, 12}));

TEST_F(ListViewerTest, SpaceChoosesTheFocusedItem) {
    list->FocusItem(3);
    Key(kbSpace);
    Run();
    EXPECT_EQ(selected->Count, 1);
    EXPECT_EQ(selected->Info, list);
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, AClickFocusesTheItemUnderTheMouse) {
    list->FocusItem(7); // items 3..7 on view
    // Row 1 of a view that starts at item 3 is item 4; a single click moves the focus but sends no
    // broadcast.
    Click(list, 4, 1);
    Run();
    EXPECT_EQ(list->Focused, 4);
    EXPECT_EQ(selected->Count, 0);
}

TEST_F(ListViewerTest, AClickInTheSecondColumn) {
    dialog->Delete(list);
    list = Add(std::make_unique<TListBox>(TRect(2, 8, 22, 12), 2, nullptr));
    list->NewList(Items(20));
    // Cell 12 lies past the first 11, so in the second column; with 4 rows a column, row 1 there
    // is item 4 + 1 = 5.
    Click(list, 12, 1); // columns are 11 cells wide
    Run();
    EXPECT_EQ(list->Focused, 5);
}

TEST_F(ListViewerTest, AClickBelowTheLastItemFocusesTheLast) {
    list->NewList(Items(3));
    // Row 4 would be item 4, but the list ends at item 2, so the focus stops there.
    Click(list, 3, 4);
    Run();
    EXPECT_EQ(list->Focused, 2);
}

TEST_F(ListViewerTest, ADoubleClickChoosesTheItem) {
    DoubleClick(list, 3, 2);
    Run();
    EXPECT_EQ(list->Focused, 2);
    EXPECT_EQ(selected->Count, 1);
}

TEST_F(ListViewerTest, ADoubleClickOnNoItemChoosesNothing) {
    list->NewList(Items(3));
    // The same empty row as in the single-click case, which does focus the last item; a double
    // click there must still not choose it.
    DoubleClick(list, 3, 4);
    Run();
    EXPECT_EQ(selected->Count, 0);
}

TEST_F(ListViewerTest, DraggingFollowsTheMouse) {
    Press(list, 3, 0);
    MoveTo(list, 3, 2);
    // Checked while the button is still down: the focus moves during the drag and not just on
    // release.
    Then([this] { EXPECT_EQ(list->Focused, 2); });
    MoveTo(list, 3, 3);
    Release(list, 3, 3);
    Run();
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, TheWheelMovesTheFocus) {
    // One wheel step moves the focus by 3 items: 0 to 3 to 6, then one step up gives 3.
    Wheel(list, 3, 0, false);
    Wheel(list, 3, 0, false);
    Then([this] { EXPECT_EQ(list->Focused, 6); });
    Wheel(list, 3, 0, true);
    Run();
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, TheListFollowsItsScrollBar) {
    Click(bar, 0, 4); // down arrow
    Then([this] { EXPECT_EQ(list->Focused, 1); });
    // The page step of the bar is one less than the 5 rows, so 1 + 4 = 5, whereas the PgDn key
    // moves by 5.
    Click(bar, 0, 3); // page area below the thumb: a page of 4
    Run();
    EXPECT_EQ(list->Focused, 5);
    EXPECT_EQ(list->TopItem, 1);
    EXPECT_EQ(dialog->Current, list); // a click on its bar focuses the list
}

TEST_F(ListViewerTest, ShowsTheItemsFromTheTopItem) {
    auto* other =
        dialog->InsertBefore(std::make_unique<TListBox>(TRect(30, 2, 40, 4), 1, nullptr), list);
    list->Select();
    // Item 7 in 5 rows makes item 3 the top one, so row 4 is the focused row and row 3 an ordinary
    // one to compare with.
    list->FocusItem(7);
    Then([this] {
        EXPECT_EQ(Row(list, 0), " item 03            ");
        EXPECT_EQ(Row(list, 4), " item 07            ");
        // The focused item stands out while the list has the focus, and is marked otherwise.
        EXPECT_EQ(AttrOf(list, 0, 4), list->MapColor(3));
        EXPECT_EQ(AttrOf(list, 0, 3), list->MapColor(1));
        EXPECT_EQ(Column(bar, 0), "▲░■░▼");
    });
    Key(kbShiftTab); // the list loses the focus
    Then([this, other] {
        EXPECT_EQ(dialog->Current, other);
        EXPECT_EQ(AttrOf(list, 0, 4), list->MapColor(4));
        EXPECT_EQ(AttrOf(list, 0, 3), list->MapColor(2));
    });
    Run();
}

TEST_F(ListViewerTest, ColumnsAreDividedAndAnEmptyListSaysSo) {
    dialog->Delete(list);
    list = Add(std::make_unique<TListBox>(TRect(2, 8, 22, 10), 2, nullptr));
    list->NewList(Items(3));
    Then([this] {
        EXPECT_EQ(Row(list, 0), " item 00  │ item 02 ");
        EXPECT_EQ(Row(list, 1), " item 01  │         ");
        list->NewList({});
        // The list was emptied inside the callback, so the screen has to be drawn again before its
        // cells are read.
        Show();
        EXPECT_EQ(Row(list, 0), " <vuoto>  │         ");
    });
    // The list is empty by now; neither key may move the focus off 0 or choose anything.
    Key(kbDown);
    Key(kbSpace);
    Run();
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(selected->Count, 0);
}

TEST_F(ListViewerTest, NewListFocusesTheFirstItemAndSetsTheBarRange) {
    list->FocusItem(15);
    list->NewList(Items(8));
    EXPECT_EQ(list->Range, 8);
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(list->TopItem, 0);
    // The highest bar value is the last index, 8 - 1 = 7; for an empty list it stays at 0 and does
    // not become -1.
    EXPECT_EQ(bar->Max, 7);
    EXPECT_EQ(bar->Value, 0);
    list->SetRange(0);
    EXPECT_EQ(bar->Max, 0);
}

TEST_F(ListViewerTest, TheDataRecordCarriesTheListAndTheFocusedItem) {
    // The record holds the item count, the texts and last the index of the focused item. Reading
    // it into the list and writing it out again must give the same bytes.
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteWord(2);
    writer.WriteText("beta", 4);
    writer.WriteText("alfa", 4);
    writer.WriteWord(1);
    TDataReader reader(record);
    list->SetData(reader);
    EXPECT_EQ(list->List(), (std::vector<std::string>{"beta", "alfa"}));
    EXPECT_EQ(list->Focused, 1);
    EXPECT_EQ(list->DataSize(), record.size());

    TDataRecord back;
    TDataWriter out(back);
    list->GetData(out);
    EXPECT_EQ(back, record);

    // A cut-off record gives what it holds and no more.
    record.resize(9);
    // Nine bytes end inside the second text. The count still says two, but just the first text is
    // whole, and with the index gone too the focus falls back to 0.
    TDataReader shortReader(record);
    list->SetData(shortReader);
    EXPECT_EQ(list->List(), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(list->Focused, 0);
}

// ---------------------------------------------------------------------------------------------

class SortedListBoxTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        list = Add(std::make_unique<TSortedListBox>(TRect(2, 2, 22, 8), 1, nullptr));
        list->NewList({"delta", "Alpha", "charlie", "bravo", "Bob", "alpha"});
    }
    TSortedListBox* list = nullptr;
};

TEST_F(SortedListBoxTest, KeepsItsTextsInOrderWithoutCase) {
    EXPECT_EQ(list->List(),
              (std::vector<std::string>{"Alpha", "alpha", "Bob", "bravo", "charlie", "delta"}));
}

TEST_F(SortedListBoxTest, TypingFindsTheFirstItemBeginningWithTheText) {
    // The search text takes its case from the item found: typing b lands on Bob and gives B, then
    // R lands on bravo and gives br.
    Type("b");
    Then([this] {
        EXPECT_EQ(list->Focused, 2);
        EXPECT_EQ(list->SearchText(), "B");
    });
    Type("R");
    Then([this] {
        EXPECT_EQ(list->Focused, 3);
        EXPECT_EQ(list->SearchText(), "br");
        // The cursor stands after the matched part: one blank margin plus two letters is column 3.
        EXPECT_EQ(backend.CursorX(), At(list, 3, 0).x);
    });
    Type("x"); // nothing continues with it: refused
    Then([this] {
        EXPECT_EQ(list->Focused, 3);
        EXPECT_EQ(list->SearchText(), "br");
    });
    // Back shortens the search text but leaves the focus on bravo, although Bob also begins with
    // b.
    Key(kbBack);
    Then([this] {
        EXPECT_EQ(list->Focused, 3);
        EXPECT_EQ(list->SearchText(), "b");
    });
    Key(kbDown); // moving the focus starts the search again
    Then([this] {
        EXPECT_EQ(list->Focused, 4);
        EXPECT_EQ(list->SearchText(), "");
    });
    // Found only because the search was cleared: d after a leftover b would match no item.
    Type("d");
    Run();
    EXPECT_EQ(list->Focused, 5);
}

TEST_F(SortedListBoxTest, CharactersItCannotUseGoOnToTheDialog) {
    auto* closer = Add(std::make_unique<TBroadcastCounter>(cmListItemSelected));
    list->Select();
    // No item begins with 7, so the focus stays at 0, and the single broadcast counted shows that
    // 7 and Enter choose nothing.
    Type("7");
    Key(kbSpace);
    Key(kbEnter);
    Run();
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(closer->Count, 1); // Space still chooses the item
}

} // namespace
