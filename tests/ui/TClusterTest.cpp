/*
 * Checks radio button and check box clusters: how the items are laid out and coloured, how keys,
 * hot letters and the mouse change Sel and Value, and how Value passes through a data record. The
 * helpers add the clusters to the fixture's dialog. Some tests hand events straight to the view
 * and look at the result at once. Others queue keys, clicks and Then callbacks, which are played
 * in that order once Run starts, and they end the script with Esc so that Run returns.
 */
#include "ControlsFixture.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

class ClusterTest : public ControlsTest {
protected:
    TRadioButtons* AddRadio(const TRect& r, std::vector<std::string> items) {
        return Add(std::make_unique<TRadioButtons>(r, std::move(items)));
    }
    TCheckBoxes* AddChecks(const TRect& r, std::vector<std::string> items) {
        return Add(std::make_unique<TCheckBoxes>(r, std::move(items)));
    }
    // The dialog does not route this event, so it reaches the view whatever else could claim it.
    // The event is a local, so a test that must know whether the view consumed it has to build its
    // own, as the disabled item test does.
    static void Send(TView* view, uint16_t code) {
        TEvent event = TEvent::Key(code, code & 0xFF);
        view->HandleEvent(event);
    }
    // Five items in columns two high: One Two | Three Four | Five.
    TRadioButtons* FiveInColumns() {
        return AddRadio(TRect(2, 2, 40, 4), {"~O~ne", "~T~wo", "T~h~ree", "~F~our", "F~i~ve"});
    }
};

TEST_F(ClusterTest, LaysItemsOutInColumnsAfterTheWidestText) {
    TRadioButtons* radio = FiveInColumns();
    TCheckBoxes* checks = AddChecks(TRect(2, 5, 20, 7), {"~A~lpha", "~B~eta"});
    // Value is a bit mask for check boxes, bit 0 for the first item, so 2 marks Beta. For radio
    // buttons it is the index of the chosen item.
    checks->Value = 2;
    radio->Select();
    Show();
    // Each column takes its widest text plus 6 cells for the marker and the blanks. "One" and
    // "Two" give 3 + 6 = 9, "Three" gives 5 + 6 = 11, so the third column starts at 9 + 11 = 20.
    EXPECT_EQ(Row(radio, 0), " (•) One  ( ) Three  ( ) Five         ");
    EXPECT_EQ(Row(radio, 1), " ( ) Two  ( ) Four                    ");
    EXPECT_EQ(Row(checks, 0), " [ ] Alpha        ");
    EXPECT_EQ(Row(checks, 1), " [X] Beta         ");
    EXPECT_EQ(radio->Column(4), 20);
    EXPECT_EQ(radio->FindSel({21, 0}), 4);
    // Cell (21, 1) would belong to a sixth item, which does not exist, so the search gives -1
    // instead of the nearest item.
    EXPECT_EQ(radio->FindSel({21, 1}), -1);
    EXPECT_EQ(AttrOf(radio, 6, 0), 0x3F) << "the cursor item of the focused cluster: white";
    EXPECT_EQ(AttrOf(radio, 5, 1), 0x3E) << "hot letter: yellow on cyan";
    EXPECT_EQ(AttrOf(radio, 6, 1), 0x30) << "text: black on cyan";
    EXPECT_EQ(AttrOf(checks, 5, 0), 0x3E) << "not focused: no highlighted item";
    EXPECT_EQ(backend.CursorX(), At(radio, 2, 0).x) << "the cursor sits in the marker";
}

TEST_F(ClusterTest, ArrowsMoveThroughItemsAndColumns) {
    TRadioButtons* radio = FiveInColumns();
    radio->Select();
    struct Step {
        uint16_t key;
        // Each step starts from the item the step before it left, so the order of the table
        // matters. Right runs 0, 2, 4, 1, 3 and back to 0. Left is not its exact mirror: from 0 it
        // goes to 4, not to 3.
        int sel;
    };
    // Down and Up go through all items and wrap; Right and Left keep the line across columns
    // and wrap to the next or previous line.
    for (Step step :
         {Step{kbDown, 1}, Step{kbDown, 2}, Step{kbUp, 1}, Step{kbUp, 0}, Step{kbUp, 4},
          Step{kbDown, 0}, Step{kbRight, 2}, Step{kbRight, 4}, Step{kbRight, 1}, Step{kbRight, 3},
          Step{kbRight, 0}, Step{kbLeft, 4}, Step{kbLeft, 2}, Step{kbLeft, 0}}) {
        Send(radio, step.key);
        EXPECT_EQ(radio->Sel, step.sel) << "after key " << std::hex << step.key;
        EXPECT_EQ(radio->Value, step.sel) << "moving the cursor chooses the radio button";
    }
}

TEST_F(ClusterTest, SpaceTogglesACheckBox) {
    TCheckBoxes* checks = AddChecks(TRect(2, 2, 20, 5), {"~A~", "~B~", "~C~"});
    checks->Select();
    Send(checks, kbDown);
    EXPECT_EQ(checks->Value, 0) << "moving does not toggle";
    Send(checks, kbSpace);
    Send(checks, kbDown);
    Send(checks, kbSpace);
    // The first Down moved to item 1 and Space set bit 1; the second moved to item 2 and Space set
    // bit 2. The next Space clears bit 2 again.
    EXPECT_EQ(checks->Value, 0b110);
    Send(checks, kbSpace);
    EXPECT_EQ(checks->Value, 0b010);
}

TEST_F(ClusterTest, HotLettersFocusAndPress) {
    TCheckBoxes* checks = AddChecks(TRect(2, 2, 20, 4), {"~A~lpha", "~B~eta"});
    TRadioButtons* radio = AddRadio(TRect(22, 2, 40, 5), {"~R~ed", "~G~reen", "B~l~ue"});
    TInputLine* line = AddInput(2, 6, 20, 10);
    TButton* button = AddButton(2, 8, "~O~K", cmOK, bfDefault);
    line->Select();
    Key(kbAltG);
    Then([&] {
        EXPECT_EQ(dialog->Current, radio) << "Alt+letter from an input line";
        EXPECT_EQ(radio->Value, 1);
        // This runs while the script is played, so the input line has the focus back before the
        // queued "b" arrives.
        line->Select();
    });
    Type("b");
    Then([&] {
        EXPECT_EQ(line->GetText(), "b") << "the letter alone goes into the input line";
        EXPECT_EQ(checks->Value, 0);
        button->Select();
    });
    Type("b");
    Then([&] {
        EXPECT_EQ(dialog->Current, checks) << "the letter alone while a button has the focus";
        EXPECT_EQ(checks->Value, 0b10);
        EXPECT_EQ(checks->Sel, 1);
    });
    Type("a");
    Then([&] { EXPECT_EQ(checks->Value, 0b11) << "the focused cluster's own letter"; });
    Type("l");
    Then([&] { EXPECT_EQ(radio->Value, 2) << "another cluster's letter from a cluster"; });
    Key(kbEsc);
    Run();
}

TEST_F(ClusterTest, MouseClickPressesTheItemReleasedOn) {
    TCheckBoxes* checks = AddChecks(TRect(2, 2, 20, 4), {"~A~lpha", "~B~eta"});
    AddInput(2, 6, 20, 10); // the focus starts here
    Click(checks, 7, 1);
    Then([&] {
        EXPECT_EQ(dialog->Current, checks) << "a click focuses the cluster";
        EXPECT_EQ(checks->Value, 0b10);
    });
    TPoint first = At(checks, 7, 0);
    TPoint second = At(checks, 7, 1);
    backend.PushMouseDown(first.x, first.y);
    backend.PushMouseMove(second.x, second.y);
    // The press was on item 0 and the release is on item 1. Neither bit may change, so Value keeps
    // the 0b10 from the first click.
    backend.PushMouseUp(second.x, second.y);
    Then([&] { EXPECT_EQ(checks->Value, 0b10) << "released on another item: nothing"; });
    // "Beta" covers columns 5 to 8, so column 10 is a blank past the text. The click still counts
    // for item 1 and clears its bit.
    Click(checks, 10, 1);
    Then([&] { EXPECT_EQ(checks->Value, 0b00) << "the blanks after the text count"; });
    Key(kbEsc);
    Run();
}

TEST_F(ClusterTest, DisabledItemsAreDimmedSkippedAndInert) {
    TRadioButtons* radio = AddRadio(TRect(2, 2, 20, 6), {"~R~ed", "~G~reen", "B~l~ue", "~W~hite"});
    // The mask names items by bit: 0b0110 disables Green and Blue and leaves Red and White.
    radio->SetButtonState(0b0110, false);
    radio->Select();
    Show();
    EXPECT_EQ(AttrOf(radio, 5, 1), 0x38) << "dark gray on cyan";
    Send(radio, kbDown);
    EXPECT_EQ(radio->Sel, 3) << "Down skips the disabled items";
    // The event is kept here because its state afterwards is the point: a consumed event turns
    // into evNothing.
    TEvent alt = TEvent::Key(kbAltG);
    radio->HandleEvent(alt);
    EXPECT_EQ(radio->Value, 3);
    EXPECT_NE(alt.what, evNothing) << "a disabled item's letter is left alone";

    Click(radio, 6, 2);
    Key(kbEsc);
    Run();
    EXPECT_EQ(radio->Value, 3) << "a click on a disabled item";

    // Items 1 and 2 are still disabled from the first call, so adding 0 and 3 leaves none enabled.
    radio->SetButtonState(0b1001, false);
    EXPECT_FALSE(radio->Options & ofSelectable) << "no item left to choose";
    radio->SetButtonState(0b0001, true);
    EXPECT_TRUE(radio->Options & ofSelectable);
}

TEST_F(ClusterTest, DataRecordHoldsTheSixteenBitValue) {
    TRadioButtons* radio = FiveInColumns();
    TCheckBoxes* checks = AddChecks(TRect(2, 5, 20, 7), {"~A~", "~B~"});
    TDataRecord record{3, 0, 0x02, 0x00};
    TDataReader reader(record);
    // Both clusters read from one reader, two bytes each, so the calls must follow the order of
    // the record.
    radio->SetData(reader);
    checks->SetData(reader);
    EXPECT_EQ(radio->Value, 3);
    EXPECT_EQ(radio->Sel, 3) << "the cursor starts on the chosen button";
    EXPECT_EQ(checks->Value, 2);
    EXPECT_EQ(radio->DataSize(), 2u);

    // 0x0104 names no button, yet both bytes must come out unchanged, low byte first: 0x04, 0x01.
    radio->Value = 0x0104;
    checks->Value = 0xFFFF;
    TDataRecord out;
    TDataWriter writer(out);
    radio->GetData(writer);
    checks->GetData(writer);
    EXPECT_EQ(out, (TDataRecord{0x04, 0x01, 0xFF, 0xFF}));

    // A value naming no button marks none and leaves the cursor on the first one.
    TDataRecord outside{9, 0};
    TDataReader outsideReader(outside);
    radio->SetData(outsideReader);
    EXPECT_EQ(radio->Sel, 0);
    for (int i = 0; i < radio->ItemCount(); ++i) {
        EXPECT_FALSE(radio->Mark(i));
    }
}

} // namespace
