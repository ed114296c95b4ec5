/*
 * Checks the parsing of numbers and the numeric, non-empty and medium controls, mostly inside a
 * dialog run on scripted keys. A test adds controls to `dialog`, prepares a data record with its
 * fields in insertion order, queues keys and checks, and then calls Run. Queued checks execute
 * during Run, and the record takes the new values unless the dialog was cancelled. Run gives the
 * dialog away and it is destroyed there, so the control pointers must not be used afterwards.
 */
#include "HeadlessDialogFixture.h"
#include "model/Medium.h"
#include "records/TMediumButtons.h"
#include "records/TNonEmptyLine.h"
#include "records/TNumberLine.h"
#include "ui/TButton.h"

#include <optional>
#include <string>
#include <utility>

namespace {

using namespace keys;

// Leading spaces, one sign and a $ for hexadecimal are accepted, in that order, and nothing may
// follow the digits. The value must fit 32 signed bits: 2147483647 is read, 2147483648 is not.
TEST(ReadNumberTest, WhatANumericLineAccepts) {
    const struct {
        const char* Text;
        std::optional<int32_t> Value;
    } cases[] = {
        {"7", 7},
        {"  7", 7},
        {"+5", 5},
        {"-5", -5},
        {"$A", 10},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"7a", std::nullopt},
        {"7 ", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        // The text is quoted in the failure message so that blank cases can be told apart.
        EXPECT_EQ(ReadNumber(c.Text), c.Value) << '"' << c.Text << '"';
    }
}

// A dialog holding the controls under test and an OK button, run on a script.
class InputControlsTest : public ::testing::Test, public HeadlessDialogFixture {
protected:
    InputControlsTest() : dialog(std::make_unique<TDialog>(TRect(0, 0, 50, 14), "Test")) {}

    // The dialog takes ownership; the returned pointer is for the script's checks and for Run.
    template <class T>
    T* Add(std::unique_ptr<T> control) {
        return dialog->Insert(std::move(control));
    }
    // Taking the base type lets the space-padded and zero-padded lines through as well.
    TNumberLine* AddNumber(std::unique_ptr<TNumberLine> line) { return Add(std::move(line)); }
    // Inserts the OK button and focuses `first`, then runs the dialog on the record.
    uint16_t Run(TView* first, TDataRecord& data) {
        // The button goes in last and adds no field to the record. Being the default button, it is
        // what Enter presses from an input line.
        dialog->Insert(std::make_unique<TButton>(TRect(2, 10, 12, 12), "OK", cmOK, bfDefault));
        // Selected after the button is inserted, so that the script starts on this control.
        first->Select();
        // This leaves `dialog` empty; a test that runs a second one must make a new dialog first.
        return RunDialog(std::move(dialog), &data);
    }
    // The control focused in the dialog when the script reaches this point.
    void ExpectFocused(TView* control) {
        // The cast is unchecked, so the front view must be a group; a message box has to be closed
        // before this point.
        Then([this, control] {
            EXPECT_EQ(static_cast<TGroup*>(app->DeskTop->Current)->Current, control);
        });
    }
    // Ctrl-Y empties the line whatever is selected, so the text typed next is all it holds.
    void Retype(const char* text) {
        Key(kbCtrlY);
        Type(text);
    }

    static TDataRecord Longs(std::initializer_list<int32_t> values) {
        TDataRecord data;
        TDataWriter writer(data);
        for (int32_t v : values) {
            // The cast keeps the bit pattern of a negative value.
            writer.WriteLong(static_cast<uint32_t>(v));
        }
        return data;
    }

    std::unique_ptr<TDialog> dialog;
};

TEST_F(InputControlsTest, NumberLineRefusesWhatIsNotANumberInRange) {
    auto* line = AddNumber(std::make_unique<TNumberLine>(TRect(2, 2, 6, 3), 2, 1, 70));
    TDataRecord data = Longs({10});
    // 0 and 71 lie just outside the range, -5 is a number far from it and 7a is no number; all
    // four get the same message.
    for (const char* text : {"0", "71", "-5", "7a"}) {
        Retype(text);
        Key(kbEnter);
        ExpectMessage("The number must be between 1 and 70.");
        ExpectFocused(line);
        // The refused text stays and is wholly selected, so that typing replaces it. `text` is
        // copied because the loop is over when this runs.
        Then([line, text] {
            EXPECT_EQ(line->GetText(), text);
            EXPECT_EQ(line->SelectionEnd() - line->SelectionStart(),
                      static_cast<int>(line->GetText().size()));
        });
    }
    // An empty text is refused as 0, and shows as 0.
    Key(kbCtrlY);
    Key(kbEnter);
    ExpectMessage("The number must be between 1 and 70.");
    Then([line] { EXPECT_EQ(line->GetText(), "0"); });
    // The upper bound itself is accepted.
    Retype("70");
    Key(kbEnter);

    EXPECT_EQ(Run(line, data), cmOK);
    EXPECT_EQ(data, Longs({70}));
}

TEST_F(InputControlsTest, NumberLineTakesALeadingSpaceAndShowsItsValueSelected) {
    auto* line = AddNumber(std::make_unique<TNumberLine>(TRect(2, 2, 6, 3), 2, 1, 70));
    TDataRecord data = Longs({5});
    Then([line] {
        EXPECT_EQ(line->GetText(), "5");
        EXPECT_EQ(line->SelectionEnd(), 1);
    });
    // The space takes one of the two characters the line allows, and the value read is 7.
    Retype(" 7");
    Key(kbEnter);

    EXPECT_EQ(Run(line, data), cmOK);
    EXPECT_EQ(data, Longs({7}));
}

// A record read from a file may hold 120 pieces or a 255-minute track: cutting the digits would
// turn them into 12 or 25, valid numbers the user never typed.
TEST_F(InputControlsTest, NumberLineShowsAValueTooLongForItAsOneItRefuses) {
    auto* line = AddNumber(std::make_unique<TNumberLine>(TRect(2, 2, 6, 3), 2, 1, 70));
    TDataRecord data = Longs({120});
    // 120 needs three digits where two fit, so 99 is shown; it is refused because it lies above
    // this line's maximum of 70.
    Then([line] { EXPECT_EQ(line->GetText(), "99"); });
    Key(kbEnter);
    ExpectMessage("The number must be between 1 and 70.");
    Retype("12");
    Key(kbEnter);

    EXPECT_EQ(Run(line, data), cmOK);
    EXPECT_EQ(data, Longs({12}));
}

TEST_F(InputControlsTest, CancelAsksNoControl) {
    auto* number = AddNumber(std::make_unique<TNumberLine>(TRect(2, 2, 6, 3), 2, 1, 70));
    Add(std::make_unique<TNonEmptyLine>(TRect(2, 4, 20, 5), 20));
    TDataRecord data = Longs({5});
    // The text follows the long because the dialog reads its record in insertion order.
    TDataWriter(data).WriteText("", 20);
    // 99 is out of range and the other line is empty, so OK would be refused on both counts, while
    // Esc goes through.
    Retype("99");
    Key(kbEsc);

    EXPECT_EQ(Run(number, data), cmCancel);
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_TRUE(backend.Exhausted());
}

TEST_F(InputControlsTest, NumberLineDataOfUnreadableTextIsZero) {
    TNumberLine line(TRect(2, 2, 6, 3), 2, 1, 70);
    // Set directly, with no validation in between: GetData has to cope with unreadable text by
    // itself and still write a full 4-byte field.
    line.SetText("ab");
    TDataRecord data;
    TDataWriter writer(data);
    line.GetData(writer);
    EXPECT_EQ(data, Longs({0}));
    EXPECT_EQ(line.DataSize(), 4u);
}

TEST_F(InputControlsTest, MinutesAreSpacePaddedAndABlankFieldIsRefused) {
    auto* minutes = AddNumber(std::make_unique<TSpacePadNumberLine>(TRect(2, 2, 6, 3), 2, 0, 59));
    TDataRecord data = Longs({3});
    Then([minutes] { EXPECT_EQ(minutes->GetText(), " 3"); });
    // Although 0 is in the range, a blank field does not count as 0 here, unlike in the
    // zero-padded line; after the refusal it shows two spaces.
    Key(kbCtrlY);
    Key(kbEnter);
    ExpectMessage("The number must be between 0 and 59.");
    Then([minutes] { EXPECT_EQ(minutes->GetText(), "  "); });
    // Hexadecimal fits the two characters too: $A is delivered as 10.
    Retype("$A");
    Key(kbEnter);

    EXPECT_EQ(Run(minutes, data), cmOK);
    EXPECT_EQ(data, Longs({10}));
}

TEST_F(InputControlsTest, SecondsAreZeroPaddedAndABlankFieldIsZero) {
    auto* seconds = AddNumber(std::make_unique<TZeroPadNumberLine>(TRect(2, 2, 6, 3), 2, 0, 59));
    TDataRecord data = Longs({7});
    Then([seconds] { EXPECT_EQ(seconds->GetText(), "07"); });
    Retype("5");
    Key(kbEnter);
    EXPECT_EQ(Run(seconds, data), cmOK);
    EXPECT_EQ(data, Longs({5}));

    // Run consumed the first dialog along with its line, so both are made anew. `data` still holds
    // 5, which makes the final 0 proof that the blank field was delivered.
    dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 14), "Test");
    seconds = AddNumber(std::make_unique<TZeroPadNumberLine>(TRect(2, 2, 6, 3), 2, 0, 59));
    Key(kbCtrlY);
    Key(kbEnter);
    EXPECT_EQ(Run(seconds, data), cmOK);
    EXPECT_EQ(data, Longs({0}));
}

TEST_F(InputControlsTest, NonEmptyLinesAreAskedLastInsertedFirst) {
    // The title is inserted first and focused at the start, yet the artist is asked first; the
    // title's turn comes only once the artist is filled.
    auto* title = Add(std::make_unique<TNonEmptyLine>(TRect(2, 2, 20, 3), 20));
    auto* artist = Add(std::make_unique<TNonEmptyLine>(TRect(2, 4, 20, 5), 20));
    TDataRecord data;
    TDataWriter writer(data);
    writer.WriteText("", 20);
    writer.WriteText("", 20);
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    ExpectFocused(artist);
    Type("Quartetto");
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    ExpectFocused(title);
    Type("Blue Night");
    Key(kbEnter);

    EXPECT_EQ(Run(title, data), cmOK);
    TDataReader reader(data);
    // Reading back follows the insertion order, title then artist, whatever the order in which
    // they were typed.
    EXPECT_EQ(reader.ReadText(20), "Blue Night");
    EXPECT_EQ(reader.ReadText(20), "Quartetto");
}

// Typed text CP437 lacks is kept in its nearest form, never dropped: each case is typed into
// the line afresh and read back as the line holds it.
TEST_F(InputControlsTest, TypedTextOutsideCp437IsStoredInItsNearestForm) {
    // Stored texts are CP437 bytes: \xA2 is o acute, \xA0 a acute and \x8D i grave. One typed
    // character may become several, as the euro sign becomes EUR, and one without a near form
    // becomes a question mark. The literal after L\xA2 is split because the d would otherwise be
    // read as part of the hexadecimal escape.
    const std::pair<const char*, std::string> cases[] = {
        {"Guðmundsdóttir", "Gudmundsd\xA2ttir"},
        {"Dvořák", "Dvor\xA0k"},
        {"Łódź", "L\xA2"
                 "dz"},
        {"Œuvre", "OEuvre"},
        {"A — B", "A - B"},
        {"5 €", "5 EUR"},
        {"Wait…", "Wait..."},
        {"Ξένος", "Xenos"},
        {"Москва", "Moskva"},
        {"Sì 😀", "S\x8D ?"},
    };
    auto* artist = Add(std::make_unique<TNonEmptyLine>(TRect(2, 2, 40, 3), 40));
    TDataRecord data;
    TDataWriter(data).WriteText("", 40);
    for (const auto& [typed, stored] : cases) {
        Retype(typed);
        // Copied by name because structured bindings cannot be captured directly before C++20.
        Then([artist, typed = typed, stored = stored] {
            EXPECT_EQ(artist->GetText(), stored) << typed;
        });
    }
    Key(kbEnter);

    EXPECT_EQ(Run(artist, data), cmOK);
    // The cases share one line, so the record delivers only the last of them.
    EXPECT_EQ(TDataReader(data).ReadText(40), "S\x8D ?");
}

TEST_F(InputControlsTest, NonEmptyLineIsValidWhenTheDialogIsBuilt) {
    TNonEmptyLine line(TRect(2, 2, 20, 3), 20);
    // The line is still empty here: emptiness is refused on confirming, not for these two
    // commands.
    EXPECT_TRUE(line.Valid(cmValid));
    EXPECT_TRUE(line.Valid(cmCancel));
}

TEST_F(InputControlsTest, MediumButtonsTakeTheirPlaceAndDeliverThePosition) {
    auto* media = Add(std::make_unique<TMediumButtons>(TPoint{3, 2}));
    // Only the top left corner is given; the control sizes itself to 19 columns and 6 rows, one
    // for each medium.
    EXPECT_EQ(media->GetBounds(), TRect(3, 2, 22, 8));
    EXPECT_EQ(media->Strings, (std::vector<std::string>{"~C~D", "~L~P", "~E~P", "~S~ingle",
                                                        "C~a~ssette", "~V~ideo"}));
    TDataRecord data;
    TDataWriter(data).WriteWord(0);
    // A plain letter is enough because the buttons have the focus. EP is third, so the position
    // goes from 0 to 2.
    Type("e"); // "~E~P"
    Key(kbEnter);

    EXPECT_EQ(Run(media, data), cmOK);
    uint16_t position = TDataReader(data).ReadWord();
    EXPECT_EQ(position, 2);
    // The record carries the button's position, which MediumCodeOf turns into the model's medium
    // code.
    EXPECT_EQ(MediumCodeOf(position), mdEP);
}

} // namespace
