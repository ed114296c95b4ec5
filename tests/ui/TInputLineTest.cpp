/*
 * Checks the single-line text input: editing keys, selection, sideways scrolling, cursor shape,
 * mouse use and the data record. Most editing behaviour sits in the kEditCases table, where each
 * case loads a text, sends a list of keys and compares the text, cursor and selection. The other
 * tests deal with the screen, the focus or the mouse. Key tests pass events straight to the line,
 * while mouse tests queue clicks and Then callbacks that are played when Run is called. Loading
 * always goes through a data record, the same way a dialog fills its controls.
 */
#include "ControlsFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace keys;

namespace {

// A key as the back end delivers it: typed characters carry their byte.
TEvent KeyOf(uint16_t code, uint16_t shift = 0) {
    return TEvent::Key(code, code & 0xFF, shift);
}
// The character goes through uint8_t first, because a plain char above 0x7F may be negative and
// would then spread set bits over the scan code. The scan code goes into the high byte of the key
// code and the character into the low byte.
TEvent CharOf(char c) {
    uint8_t byte = static_cast<uint8_t>(c);
    return TEvent::Key(static_cast<uint16_t>(ScanCodeOf(c) << 8 | byte), byte);
}

class InputLineTest : public ControlsTest {
protected:
    // A focused line 12 cells wide (10 characters shown) holding text, all of it selected.
    TInputLine* LineWith(const std::string& text, int maxLen = 20) {
        // One cell at each end is kept for the scroll arrows, so 12 cells show 10 characters.
        TInputLine* line = AddInput(2, 2, 12, maxLen);
        Load(line, text, maxLen);
        line->Select();
        return line;
    }
    // The record is written with maxLen text bytes and read back by the line with its own limit.
    // Pass the same maxLen the line was made with, or the two disagree on the size of the record.
    static void Load(TInputLine* line, const std::string& text, int maxLen) {
        TDataRecord record;
        TDataWriter(record).WriteText(text, static_cast<size_t>(maxLen));
        TDataReader reader(record);
        line->SetData(reader);
    }
    // The event is taken by value, and the line marks a key it used by setting the event to
    // evNothing. The result therefore says whether the line consumed the key, and the caller's
    // event stays as it was.
    static bool Send(TInputLine* line, TEvent event) {
        line->HandleEvent(event);
        return event.what == evNothing;
    }
};

// The members after cursor have defaults, so a case names them just where it differs. They are
// filled by position: a case that sets maxLen must also write out both selection ends, as in
// "max_len_stops_typing" with 5, 0, 0, 5.
struct EditCase {
    const char* name;
    std::string start; // loaded with SetData, so all of it is selected
    std::vector<TEvent> keys;
    std::string text;
    int cursor;
    // No selection is reported as 0 and 0 wherever the cursor is, so a case that leaves these two
    // out also checks that nothing stays selected.
    int selStart = 0;
    int selEnd = 0;
    int maxLen = 20;
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<TEvent> Typed(const char* s) {
    std::vector<TEvent> events;
    for (; *s != 0; ++s) {
        events.push_back(CharOf(*s));
    }
    return events;
}

std::vector<TEvent> Join(std::vector<TEvent> a, const std::vector<TEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These have to stay above kEditCases, which copies them. Objects in one file are initialised from
// top to bottom.
const TEvent kHome = KeyOf(kbHome);
const TEvent kEnd = KeyOf(kbEnd);
const TEvent kLeftKey = KeyOf(kbLeft);
const TEvent kRightKey = KeyOf(kbRight);
const TEvent kShiftLeft = KeyOf(kbLeft, kbLeftShift);
const TEvent kShiftRight = KeyOf(kbRight, kbLeftShift);

// Loaded text starts fully selected with the cursor at its end. That is why a single Backspace
// empties "hello", and why cases about a plain cursor begin with Home or End, which drop the
// selection. In "shift_left_selects" End puts the cursor at 5 and two Shift-Lefts move it to 3
// while 5 stays fixed, giving the selection 3 to 5. From full selection the fixed end is 0, so one
// Shift-Left leaves 0 to 4. The words of "one two three" start at 0, 4 and 8, the stops of
// Ctrl-Left and Ctrl-Right.
const EditCase kEditCases[] = {
    {"typing_replaces_selection", "hello", Typed("xy"), "xy", 2},
    {"end_then_type_appends", "hello", Join({kEnd}, Typed("!")), "hello!", 6},
    {"home_inserts_at_start", "hello", Join({kHome}, Typed("X")), "Xhello", 1},
    {"left_collapses_selection", "hello", {kLeftKey}, "hello", 4},
    {"right_at_end_stays", "hi", {kEnd, kRightKey}, "hi", 2},
    {"backspace_before_cursor", "hello", {kEnd, kLeftKey, kLeftKey, KeyOf(kbBack)}, "helo", 2},
    {"backspace_deletes_selection", "hello", {KeyOf(kbBack)}, "", 0},
    {"backspace_at_start_nothing", "abc", {kHome, KeyOf(kbBack)}, "abc", 0},
    {"del_at_cursor", "hello", {kHome, KeyOf(kbDel)}, "ello", 0},
    {"del_deletes_selection", "hello", {KeyOf(kbDel)}, "", 0},
    {"del_at_end_nothing", "abc", {kEnd, KeyOf(kbDel)}, "abc", 3},
    {"ctrl_y_clears", "hello world", {kHome, KeyOf(kbCtrlY)}, "", 0},
    {"ctrl_left_word", "one two three", {kEnd, KeyOf(kbCtrlLeft)}, "one two three", 8},
    {"ctrl_left_twice",
     "one two three",
     {kEnd, KeyOf(kbCtrlLeft), KeyOf(kbCtrlLeft)},
     "one two three",
     4},
    {"ctrl_left_to_start", "one  two", {kEnd, KeyOf(kbCtrlLeft), KeyOf(kbCtrlLeft)}, "one  two", 0},
    {"ctrl_right_word", "one two three", {kHome, KeyOf(kbCtrlRight)}, "one two three", 4},
    {"ctrl_right_to_end", "one two", {kHome, KeyOf(kbCtrlRight), KeyOf(kbCtrlRight)}, "one two", 7},
    {"overwrite", "abc", Join({kHome, KeyOf(kbIns)}, Typed("XY")), "XYc", 2},
    {"overwrite_past_end_appends", "ab", Join({kEnd, KeyOf(kbIns)}, Typed("c")), "abc", 3},
    {"insert_again_after_two_ins", "abc", Join({kHome, KeyOf(kbIns), KeyOf(kbIns)}, Typed("X")),
     "Xabc", 1},
    {"max_len_stops_typing", "abcde", Join({kEnd}, Typed("f")), "abcde", 5, 0, 0, 5},
    {"overwrite_at_max_len", "abcde", Join({kHome, KeyOf(kbIns)}, Typed("X")), "Xbcde", 1, 0, 0, 5},
    {"shift_left_selects", "hello", {kEnd, kShiftLeft, kShiftLeft}, "hello", 3, 3, 5},
    {"typing_replaces_shift_selection", "hello", Join({kEnd, kShiftLeft, kShiftLeft}, Typed("X")),
     "helX", 4},
    {"shift_home_selects_to_start",
     "hello",
     {kEnd, kLeftKey, KeyOf(kbHome, kbLeftShift)},
     "hello",
     0,
     0,
     4},
    {"shift_end_selects_to_end",
     "hello",
     {kHome, kRightKey, KeyOf(kbEnd, kbLeftShift)},
     "hello",
     5,
     1,
     5},
    {"shift_right_then_back",
     "hello",
     {kHome, kShiftRight, kShiftRight, kShiftLeft},
     "hello",
     1,
     0,
     1},
    {"shift_left_from_full_selection", "hello", {kShiftLeft}, "hello", 4, 0, 4},
    {"plain_move_drops_selection", "hello", {kEnd, kShiftLeft, kRightKey}, "hello", 5},
    {"shift_ctrl_right_selects_word",
     "one two",
     {kHome, KeyOf(kbCtrlRight, kbLeftShift)},
     "one two",
     4,
     0,
     4},
    {"cp437_character", "", {TEvent::Key(0x008D, 0x8D)}, "\x8D", 1},
    {"wordstar_ctrl_s_d", "abc", {kHome, KeyOf(kbCtrlD), KeyOf(kbCtrlD), KeyOf(kbCtrlS)}, "abc", 1},
};

class InputLineEditing : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(InputLineEditing, Keys) {
    const EditCase& edit = GetParam();
    TInputLine* line = LineWith(edit.start, edit.maxLen);
    for (const TEvent& key : edit.keys) {
        // A key that changes nothing, such as Backspace at the start or a letter at the maximum
        // length, must still be consumed, or it would travel on to the dialog.
        EXPECT_TRUE(Send(line, key)) << "the line takes key " << std::hex << key.keyDown.keyCode;
    }
    EXPECT_EQ(line->GetText(), edit.text);
    EXPECT_EQ(line->CursorPos(), edit.cursor);
    EXPECT_EQ(line->SelectionStart(), edit.selStart);
    EXPECT_EQ(line->SelectionEnd(), edit.selEnd);
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InputLineEditing, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputLineTest, LeavesOtherKeysToTheDialog) {
    TInputLine* line = LineWith("abc");
    // Ctrl-B stands for control codes without an editing meaning: unlike Ctrl-Y, Ctrl-S and Ctrl-D
    // it is refused, and it must not end up in the text as a character.
    for (uint16_t code : {kbEnter, kbTab, kbShiftTab, kbEsc, kbF1, kbAltX, kbUp, kbDown, kbCtrlB}) {
        EXPECT_FALSE(Send(line, KeyOf(code))) << std::hex << code;
    }
    EXPECT_EQ(line->GetText(), "abc");
    EXPECT_EQ(line->SelectionEnd(), 3) << "the selection is kept";
}

TEST_F(InputLineTest, DataRecordIsALengthByteAndMaxLenBytes) {
    TInputLine* line = LineWith("abc", 5);
    EXPECT_EQ(line->DataSize(), 6u);
    TDataRecord record;
    TDataWriter writer(record);
    line->GetData(writer);
    // One length byte plus MaxLen of 5 makes 6 bytes. The unused ones are written as zero, so the
    // size does not depend on the text.
    EXPECT_EQ(record, (TDataRecord{3, 'a', 'b', 'c', 0, 0}));
    EXPECT_EQ(line->SelectionStart(), 0);
    EXPECT_EQ(line->SelectionEnd(), 3) << "loaded text is selected";

    // A stored length above MaxLen is cut; the rest of the record stays for the next control.
    TDataRecord longer{9, 'a', 'b', 'c', 'd', 'e', 'f', 0xAA};
    TDataReader reader(longer);
    line->SetData(reader);
    EXPECT_EQ(line->GetText(), "abcde");
    // The stored length 9 is cut to 5, and the line reads 1 + 5 bytes. Reading 9 characters
    // instead would eat into the data of the next control; here 'f' and 0xAA remain.
    EXPECT_EQ(reader.Position(), 6u);
}

TEST_F(InputLineTest, SelectsAllOnGainingTheFocusAndShowsTheSelection) {
    TInputLine* first = LineWith("first");
    TInputLine* second = AddInput(2, 4, 12, 20);
    Load(second, "second", 20);
    first->Select();
    // End drops the selection first, so that the full selection found later can only come from
    // gaining the focus again.
    Send(first, kEnd);
    EXPECT_EQ(first->SelectionEnd(), 0);
    second->Select();
    EXPECT_EQ(first->CursorPos(), 0) << "a line that lost the focus shows its start";
    first->Select();
    EXPECT_EQ(first->SelectionStart(), 0);
    EXPECT_EQ(first->SelectionEnd(), 5);
    Show();
    EXPECT_EQ(Row(first, 0), " first      ");
    EXPECT_EQ(AttrOf(first, 1, 0), 0x2F) << "selected text: white on green";
    // Column 0 is kept for the arrow, so "first" covers columns 1 to 5 and column 6 is the first
    // cell behind the selection.
    EXPECT_EQ(AttrOf(first, 6, 0), 0x1F) << "after it: white on blue";
    EXPECT_EQ(AttrOf(second, 1, 0), 0x1F) << "a line without the focus shows no selection";
}

TEST_F(InputLineTest, ScrollsSidewaysWithArrowsAtTheEdges) {
    TInputLine* line = LineWith("");
    for (TEvent key : Typed("abcdefghijklmno")) {
        Send(line, key);
    }
    Show();
    // With 15 characters typed the cursor stands at 15 and 10 cells are shown, so the view starts
    // at 15 - 10 = 5. The cursor is then in column 1 + 15 - 5 = 11, the cell of the right arrow,
    // which is free because no text is hidden there.
    EXPECT_EQ(line->FirstPos(), 5);
    EXPECT_EQ(Row(line, 0), "◄fghijklmno ");
    EXPECT_EQ(AttrOf(line, 0, 0), 0x1A) << "arrows: light green on blue";
    EXPECT_EQ(backend.CursorX(), At(line, 11, 0).x) << "the cursor after the last character";

    Send(line, kHome);
    Show();
    EXPECT_EQ(Row(line, 0), " abcdefghij►");
    Send(line, KeyOf(kbCtrlRight));
    Send(line, KeyOf(kbEnd));
    // The cursor goes from 15 to 14, still within the shown characters 5 to 14, so the start of
    // the view stays.
    Send(line, kLeftKey);
    Show();
    EXPECT_EQ(line->FirstPos(), 5) << "moving inside the shown part does not scroll";
}

TEST_F(InputLineTest, CursorShapeFollowsInsertAndOverwrite) {
    TInputLine* line = LineWith("abc");
    Show();
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Underline);
    Send(line, KeyOf(kbIns));
    Show();
    EXPECT_TRUE(line->Overwriting());
    EXPECT_EQ(backend.CursorShape(), TCursorShape::Block);
}

TEST_F(InputLineTest, MouseClickPlacesTheCursorDragSelectsDoubleClickSelectsAll) {
    TInputLine* line = LineWith("hello wor");
    Click(line, 4, 0);
    Then([&] {
        // Column 4 is character 3, since the text begins in column 1. The click also has to drop
        // the selection made on loading.
        EXPECT_EQ(line->CursorPos(), 3);
        EXPECT_EQ(line->SelectionStart(), line->SelectionEnd()) << "a click selects nothing";
    });
    // A drag from column 2 to column 6 selects characters 1 to 5.
    TPoint from = At(line, 2, 0);
    TPoint to = At(line, 6, 0);
    backend.PushMouseDown(from.x, from.y);
    backend.PushMouseMove(to.x, to.y);
    backend.PushMouseUp(to.x, to.y);
    Then([&] {
        EXPECT_EQ(line->SelectionStart(), 1);
        EXPECT_EQ(line->SelectionEnd(), 5);
        EXPECT_EQ(line->CursorPos(), 5);
    });
    // Without the pause this click could pair up with the press of the drag just before it.
    backend.PushPause(2000); // the next click is no double click
    Click(line, 3, 0, true);
    Then([&] {
        EXPECT_EQ(line->SelectionStart(), 0);
        // All 9 characters, including the blank: a double click takes the whole text and not just
        // the word under the mouse.
        EXPECT_EQ(line->SelectionEnd(), 9);
    });
    Key(kbEsc);
    Run();
}

TEST_F(InputLineTest, ClickOnAnEdgeArrowScrolls) {
    TInputLine* line = LineWith("abcdefghijklmno");
    // Home scrolls back to the start, so that text is hidden on the right and column 11 holds an
    // arrow to click. Each click then moves the view by one character.
    Send(line, kHome);
    Click(line, 11, 0);
    Then([&] { EXPECT_EQ(line->FirstPos(), 1); });
    Click(line, 0, 0);
    Then([&] { EXPECT_EQ(line->FirstPos(), 0); });
    Key(kbEsc);
    Run();
}

TEST_F(InputLineTest, ClickFocusesAnotherLine) {
    TInputLine* first = LineWith("first");
    TInputLine* second = AddInput(2, 4, 12, 20);
    Load(second, "second", 20);
    first->Select();
    Click(second, 3, 0);
    Then([&] {
        EXPECT_EQ(dialog->Current, second);
        // The press is not used up by the change of focus, and the full selection made on gaining
        // the focus gives way to the clicked position, column 3 minus 1.
        EXPECT_EQ(second->CursorPos(), 2) << "the click that focuses also places the cursor";
    });
    Key(kbEsc);
    Run();
}

} // namespace
