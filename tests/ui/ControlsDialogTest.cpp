/*
 * Tests the dialog controls working together: data transfer, focus order, labels, shortcut letters
 * and validation. A test queues keys, clicks and callbacks, and Run then plays them while the
 * dialog is open. The order in which the controls are inserted decides both the Tab order and the
 * layout of the data record, so the fixture, the Record helper and the expected orders have to be
 * changed together. The validation test leaves that fixture aside and fills an empty dialog with
 * lines of its own.
 */
#include "ControlsFixture.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

// An input line that refuses to be left empty, as the program's own lines do: it takes the
// focus and says no.
class TRequiredLine : public TInputLine {
public:
    TRequiredLine(const TRect& r, std::string name, std::vector<std::string>& log)
        : TInputLine(r, 20), Name(std::move(name)), Log(log) {}

    bool Valid(uint16_t command) override {
        // Cancel has to pass even when the line is empty, or the dialog could not be given up;
        // cmValid passes too. A filled line leaves the answer to TInputLine.
        if (command == cmCancel || command == cmValid || !GetText().empty()) {
            return TInputLine::Valid(command);
        }
        // Logged on refusal only, so the log shows which empty lines were asked, and in what
        // order.
        Log.push_back(Name);
        Select();
        return false;
    }

    std::string Name;
    std::vector<std::string>& Log;
};

// A dialog with every kind of control, in reading order: separator choice, separator text,
// compilation artists, track number box, two labels, a static text, OK and Cancel.
class ControlsDialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        separator = Add(std::make_unique<TRadioButtons>(
            TRect(2, 3, 18, 5), std::vector<std::string>{"~T~abulator", "~S~tring"}));
        text = AddInput(2, 6, 18, 8);
        artists = Add(std::make_unique<TRadioButtons>(
            TRect(19, 3, 41, 6),
            std::vector<std::string>{"Do~n~'t show", "S~a~me line", "T~w~o lines"}));
        number = Add(std::make_unique<TCheckBoxes>(TRect(19, 7, 41, 8),
                                                   std::vector<std::string>{"Track n~u~mber"}));
        // Labels are added after the controls because each needs the pointer of the control it
        // leads to.
        artistsLabel =
            Add(std::make_unique<TLabel>(TRect(19, 2, 41, 3), "~C~ompilation artists", artists));
        separatorLabel =
            Add(std::make_unique<TLabel>(TRect(2, 2, 14, 3), "Se~p~arator", separator));
        note = Add(std::make_unique<TStaticText>(TRect(2, 12, 40, 13), "A note"));
        ok = Add(std::make_unique<TButton>(TRect(12, 9, 20, 11), "O~K~", cmOK, bfDefault));
        // Inserted last of the selectable controls, which is why the dialog opens with the focus
        // here.
        cancel = Add(std::make_unique<TButton>(TRect(22, 9, 33, 11), "Cancel", cmCancel, bfNormal));
    }

    // Collects the values of all controls in insertion order; Load reads them back in the same
    // order.
    TDataRecord Data() {
        TDataRecord record;
        TDataWriter writer(record);
        dialog->GetData(writer);
        return record;
    }
    void Load(const TDataRecord& record) {
        TDataReader reader(record);
        dialog->SetData(reader);
    }

    TRadioButtons* separator = nullptr;
    TInputLine* text = nullptr;
    TRadioButtons* artists = nullptr;
    TCheckBoxes* number = nullptr;
    TLabel* artistsLabel = nullptr;
    TLabel* separatorLabel = nullptr;
    TStaticText* note = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
};

// choice (16-bit), text (length byte + 8), artists (16-bit), boxes (16-bit)
TDataRecord Record(uint16_t choice, const std::string& s, uint16_t compilation, uint16_t boxes) {
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteWord(choice);
    writer.WriteText(s, 8);
    writer.WriteWord(compilation);
    writer.WriteWord(boxes);
    return record;
}

TEST_F(ControlsDialogTest, DataRecordRoundTripsThroughEveryControlKind) {
    // 2 for the separator, 1 + 8 for the text, 2 for the artists and 2 for the box. Labels, static
    // text and buttons add nothing.
    EXPECT_EQ(dialog->DataSize(), 15u);
    TDataRecord loaded = Record(1, " - ", 2, 1);
    Load(loaded);
    EXPECT_EQ(Data(), loaded);
    EXPECT_EQ(separator->Value, 1);
    EXPECT_EQ(text->GetText(), " - ");
    EXPECT_EQ(artists->Value, 2);
    EXPECT_EQ(number->Value, 1);
}

TEST_F(ControlsDialogTest, KeyboardChangesReachTheRecord) {
    Load(Record(1, " - ", 2, 1));
    // The shortcut works from the Cancel button, where the focus starts, and brings the focus to
    // the group, so that one Tab leads into the text.
    Key(kbAltT);  // the Tabulator button
    Key(kbTab);   // into the text, all of it selected
    Type("/");    // replaces it
    Key(kbAltA);  // Same line
    Key(kbAltU);  // the box off
    Key(kbEnter); // OK, the default button
    EXPECT_EQ(Run(), cmOK);
    // Tabulator is choice 0 and "Same line" choice 1; the box loaded as 1 has been switched off.
    EXPECT_EQ(Data(), Record(0, "/", 1, 0));
}

TEST_F(ControlsDialogTest, MouseChangesReachTheRecord) {
    Load(Record(0, "", 0, 0));
    // The row clicked is the choice: row 1 is String, and row 2 of the artists below is "Two
    // lines". The click on the single box sets its bit, giving 1.
    Click(separator, 3, 1);
    Click(text, 1, 0);
    Type("ab");
    Click(artists, 3, 2);
    Click(number, 3, 0);
    Click(ok, 4, 0);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(Data(), Record(1, "ab", 2, 1));
}

TEST_F(ControlsDialogTest, OpensOnTheLastSelectableControlAndEnterPressesIt) {
    EXPECT_EQ(dialog->Current, cancel);
    // A focused button takes over the role of default from the one made with bfDefault, so Enter
    // cancels here instead of accepting.
    EXPECT_TRUE(cancel->IsDefault());
    EXPECT_FALSE(ok->IsDefault());
    Key(kbEnter);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsDialogTest, TabAndShiftTabFollowInsertionOrderSkippingTexts) {
    // The labels and the note are missing on purpose: Tab has to pass them by.
    std::vector<TView*> order{separator, text, artists, number, ok, cancel};
    separator->Select();
    for (size_t i = 1; i <= order.size(); ++i) {
        Key(kbTab);
        // The index is captured by value because the callback runs inside Run, after the loop has
        // ended. With six controls, Tab 6 wraps round to entry 0.
        Then([&, i] { EXPECT_EQ(dialog->Current, order[i % order.size()]) << "Tab " << i; });
    }
    for (size_t i = 1; i <= order.size(); ++i) {
        Key(kbShiftTab);
        Then([&, i] {
            // Backwards from entry 0: Shift-Tab 1 expects (6 - 1) % 6 = 5, the Cancel button, and
            // Shift-Tab 6 is back at 0.
            EXPECT_EQ(dialog->Current, order[(order.size() - i) % order.size()])
                << "Shift-Tab " << i;
        });
    }
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsDialogTest, LabelsFocusTheirControlsAndLightUpWithThem) {
    Load(Record(1, "x", 2, 0));
    text->Select();
    Key(kbAltC);
    Then([&] {
        EXPECT_EQ(dialog->Current, artists);
        EXPECT_EQ(artists->Value, 2) << "focusing through the label chooses nothing";
        // Column 0 of a label is a blank, so its hot letter is in column 1.
        EXPECT_EQ(AttrOf(artistsLabel, 1, 0), 0x7E) << "hot letter: yellow on gray";
        EXPECT_EQ(AttrOf(artistsLabel, 2, 0), 0x7F) << "while its control has the focus: white";
        EXPECT_EQ(AttrOf(separatorLabel, 1, 0), 0x70) << "otherwise black on gray";
        EXPECT_EQ(Row(separatorLabel, 0), " Separator  ");
        // Moves the focus for the next scripted key: the "p" that follows has to go into the line
        // although it is also the separator label's letter.
        text->Select();
    });
    Type("p");
    Then([&] {
        EXPECT_EQ(text->GetText(), "p") << "the letter alone is typed into the input line";
        ok->Select();
    });
    Type("p");
    Then([&] { EXPECT_EQ(dialog->Current, separator) << "the letter alone from a button"; });
    Click(artistsLabel, 5, 0);
    Then([&] { EXPECT_EQ(dialog->Current, artists) << "a click on the label"; });
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsDialogTest, ButtonLettersPressFromAnywhereButInputLines) {
    text->Select();
    Type("k");
    Then([&] { EXPECT_EQ(text->GetText(), "k"); });
    // With Alt the letter is no longer text, so it presses OK even while the input line has the
    // focus.
    Key(kbAltK);
    EXPECT_EQ(Run(), cmOK);
}

using ValidTest = ControlsTest;

TEST_F(ValidTest, RefusalKeepsTheDialogOpenOnThatControlLastInsertedFirst) {
    std::vector<std::string> log;
    auto* title = Add(std::make_unique<TRequiredLine>(TRect(2, 2, 30, 3), "title", log));
    auto* artist = Add(std::make_unique<TRequiredLine>(TRect(2, 4, 30, 5), "artist", log));
    AddButton(2, 8, "O~K~", cmOK, bfDefault);
    AddButton(16, 8, "Cancel", cmCancel);
    title->Select();
    // Both lines are empty, yet just one refusal is logged: the first line to say no ends the
    // round, and title is not asked.
    Key(kbEnter);
    Then([&] {
        EXPECT_EQ(log, (std::vector<std::string>{"artist"})) << "the last inserted is asked first";
        EXPECT_EQ(dialog->Current, artist) << "the refusing line took the focus";
    });
    Type("Artist");
    Key(kbEnter);
    // Artist is filled now and passes, so the question reaches title, which refuses in its turn.
    Then([&] { EXPECT_EQ(dialog->Current, title); });
    Type("Title");
    Key(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(log, (std::vector<std::string>{"artist", "title"}));

    log.clear();
    // Emptied again, so that title would refuse and be logged if Esc asked it.
    title->SetText("");
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_TRUE(log.empty()) << "Cancel asks no control";
}

} // namespace
