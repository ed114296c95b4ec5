/*
 * Checks what a message box looks like and which command it returns. MessageBox runs its own event
 * loop and returns only once it is answered, so each test queues its callbacks and input in the
 * backend first and makes the call afterwards. The callbacks look at the screen while the box is
 * open, and the return value shows how the input was understood. The position constants describe
 * the default box and are shared by the layout checks and the mouse clicks.
 */
#include "ui/MessageBox.h"

#include "UiTestSupport.h"
#include "term/KeyCodes.h"
#include "ui/TFrame.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

// The 40 x 9 box centred on the 80 x 23 desktop below the menu line: screen (20, 8)-(60, 17).
constexpr int kBoxX = 20;
// (23 - 9) / 2 = 7 on the desktop, plus one for the menu line.
constexpr int kBoxY = 8;
// The text area starts 3 columns and 2 lines inside the box and is 35 columns wide.
constexpr int kTextX = kBoxX + 3;
constexpr int kTextY = kBoxY + 2;
constexpr int kTextWidth = 35;
// The buttons stand on the third line from the bottom: 8 + 9 - 3 = 14.
constexpr int kButtonY = kBoxY + 6;

class MessageBoxTest : public UiTest {
protected:
    // Runs `check` on the screen as the box shows it, then the remaining keys.
    void WhileShown(std::function<void()> check) { backend.PushCallback(std::move(check)); }
    // Returns all 35 cells of a text line, counted from 0, with the trailing blanks, so expected
    // strings must be padded to the full width.
    std::string TextLine(int line) const {
        return backend.TextAt(kTextX, kTextY + line, kTextWidth);
    }
};

TEST_F(MessageBoxTest, KindGivesTheTitleAndButtonsSitCentredAtTheBottom) {
    WhileShown([&] {
        EXPECT_EQ(backend.Find("Attenzione!").Y, kBoxY);
        EXPECT_EQ(backend.TextAt(kBoxX, kBoxY, 1), "╔");
        // The right and bottom bounds are exclusive, so the last corner is at (59, 16), not (60,
        // 17).
        EXPECT_EQ(backend.TextAt(kBoxX + 39, kBoxY + 8, 1), "╝");
        // Three buttons 10 wide, 2 apart, centred: columns 23, 35 and 47.
        EXPECT_EQ(backend.Find("Sì").Y, kButtonY);
        EXPECT_EQ(backend.Find("Annulla").Y, kButtonY);
        std::string row = backend.TextAt(kBoxX, kButtonY, 40);
        // The three buttons and two gaps take 34 of 40 columns, which leaves 3 on each side. The
        // two letters of "Sì" are centred in 10 cells, hence offset 4. find counts bytes, which
        // equal cells here because only one-byte characters come before.
        EXPECT_EQ(backend.TextAt(kBoxX + 3, kButtonY, 10).find("Sì"), 4u) << row;
        EXPECT_NE(backend.TextAt(kBoxX + 15, kButtonY, 10).find("No"), std::string::npos) << row;
        EXPECT_NE(backend.TextAt(kBoxX + 27, kButtonY, 10).find("Annulla"), std::string::npos)
            << row;
        EXPECT_FALSE(backend.Contains("OK"));
    });
    // Queued after the callback, so the box is still open while the checks run.
    backend.PushKey(kbEsc);
    EXPECT_EQ(MessageBox("\x03Save?", mfWarning | mfYesNoCancel), cmCancel);
}

TEST_F(MessageBoxTest, TitlesOfTheFourKinds) {
    const std::pair<uint16_t, const char*> kinds[] = {{mfWarning, "Attenzione!"},
                                                      {mfError, "Errore"},
                                                      {mfInformation, "Info"},
                                                      {mfConfirmation, "Conferma"}};
    for (const auto& [kind, title] : kinds) {
        // Starts false for each kind, so the test also fails if the callback is never run.
        bool seen = false;
        // A structured binding cannot be captured portably by a lambda in C++17, so title is
        // copied into a capture of its own.
        WhileShown([&, title = title] { seen = backend.Find(title).Y == kBoxY; });
        backend.PushKey(kbEnter);
        EXPECT_EQ(MessageBox("Text", kind | mfOKButton), cmOK);
        EXPECT_TRUE(seen) << title;
    }
}

TEST_F(MessageBoxTest, CentringMarkLineBreaksAndWrapping) {
    WhileShown([&] {
        // Seven letters in 35 columns leave 28 blanks, 14 on each side.
        EXPECT_EQ(TextLine(0), std::string(14, ' ') + "Centred" + std::string(14, ' '));
        // The centring mark holds only for the line it starts; the text after the \r is back at
        // the left edge.
        EXPECT_EQ(TextLine(1), "Left" + std::string(31, ' '));
        // Words wrap into lines of at most 35: the first line fills all of them.
        EXPECT_EQ(TextLine(2), "alpha beta gamma delta epsilon zeta");
        EXPECT_EQ(TextLine(3), "eta theta" + std::string(26, ' '));
    });
    backend.PushKey(kbEnter);
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // "\x03Centred" would read as \x03Ce.
    MessageBox("\x03"
               "Centred\rLeft\ralpha beta gamma delta epsilon zeta eta theta",
               mfInformation | mfOKButton);
}

TEST_F(MessageBoxTest, AccentedButtonAndTextShowTheirGlyphs) {
    WhileShown([&] {
        EXPECT_TRUE(backend.Contains("Città è già lì?"));
        EXPECT_TRUE(backend.Contains("Sì"));
    });
    backend.PushKey(kbEsc);
    // The accented letters go in as single bytes, such as \x85 for à, while the backend is
    // searched for them as UTF-8 text.
    MessageBox("Citt\x85 \x8A gi\x85 l\x8D?", mfConfirmation | mfYesNoCancel);
}

// One script of input for a box with the given options, and the command it must return.
struct TAnswerCase {
    const char* Name;
    uint16_t Options;
    std::vector<uint16_t> Keys; // key codes; values below 0x100 are typed characters
    uint16_t Expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case by its name instead
    // of its raw bytes.
    friend void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.Name; }
};

class MessageBoxAnswerTest : public MessageBoxTest,
                             public ::testing::WithParamInterface<TAnswerCase> {};

// The whole script is queued before the call, since nothing can be added from here while
// MessageBox is blocking.
TEST_P(MessageBoxAnswerTest, ButtonsGiveTheirCommands) {
    for (uint16_t key : GetParam().Keys) {
        if (key < 0x100) {
            backend.PushChar(static_cast<uint8_t>(key));
        } else {
            backend.PushKey(key);
        }
    }
    EXPECT_EQ(MessageBox("Question", GetParam().Options), GetParam().Expected);
}

// Tab moves on from the first button, so Tab and Enter press the second one and give cmNo. The
// letters 's' and 'N' show that hot letters work in either case, and OK answers to its K. Esc
// gives cmCancel even when the box has no such button. The case names become test name suffixes,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerTest,
    ::testing::Values(
        TAnswerCase{"EnterPressesTheFirst", mfWarning | mfYesNoCancel, {kbEnter}, cmYes},
        TAnswerCase{"EnterOnOKAlone", mfError | mfOKButton, {kbEnter}, cmOK},
        TAnswerCase{"EnterOnOKCancel", mfConfirmation | mfOKCancel, {kbEnter}, cmOK},
        TAnswerCase{"TabThenEnter", mfWarning | mfYesNoCancel, {kbTab, kbEnter}, cmNo},
        TAnswerCase{"TabTwiceThenSpace", mfWarning | mfYesNoCancel, {kbTab, kbTab, ' '}, cmCancel},
        TAnswerCase{"HotLetterS", mfWarning | mfYesNoCancel, {'s'}, cmYes},
        TAnswerCase{"HotLetterN", mfWarning | mfYesNoCancel, {'N'}, cmNo},
        TAnswerCase{"HotLetterK", mfError | mfOKCancel, {'k'}, cmOK},
        TAnswerCase{"EscCancels", mfWarning | mfYesNoCancel, {kbEsc}, cmCancel},
        TAnswerCase{
            "EscWithoutCancelButton", mfWarning | mfYesButton | mfNoButton, {kbEsc}, cmCancel}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MessageBoxTest, CloseIconAndMouseClicks) {
    backend.PushClick(kBoxX + TFrame::kCloseIconX + 1, kBoxY);
    EXPECT_EQ(MessageBox("Question", mfWarning | mfYesNoCancel), cmCancel);
    // Column 20 + 15 + 4 = 39 lies inside the second button, which covers columns 35 to 44.
    backend.PushClick(kBoxX + 15 + 4, kButtonY); // on "No"
    EXPECT_EQ(MessageBox("Question", mfWarning | mfYesNoCancel), cmNo);
}

TEST_F(MessageBoxTest, RectVariantTakesTheBoundsAndTheFormattedVariantFillsIn) {
    WhileShown([&] {
        EXPECT_EQ(backend.Find("Info").Y, 8) << "desktop line 7 is screen line 8";
        EXPECT_EQ(backend.TextAt(20, 8, 1), "╔");
        EXPECT_EQ(backend.TextAt(59, 18, 1), "╝");
        // Find gives a Y of -1 when the text is nowhere on the screen.
        EXPECT_EQ(backend.Find("O K").Y, -1);
        EXPECT_EQ(backend.Find("OK").Y, 8 + 11 - 3);
    });
    backend.PushKey(kbEnter);
    // The bounds are in desktop coordinates, one line above the screen ones. The text is split
    // after the mark because the E of "Empty." is a hex digit too.
    EXPECT_EQ(MessageBoxRect(TRect(20, 7, 60, 18),
                             "\x03"
                             "Empty.",
                             mfInformation | mfOKButton),
              cmOK);

    WhileShown([&] {
        // These words take 32 columns. A blank and "70." would make 36, one more than fits, so the
        // number wraps to the next line.
        EXPECT_EQ(TextLine(0), "The number must be between 1 and   ");
        EXPECT_EQ(TextLine(1), "70." + std::string(32, ' '));
    });
    backend.PushKey(kbEnter);
    EXPECT_EQ(MessageBox(mfError | mfOKButton, "The number must be between %d and %d.", 1, 70),
              cmOK);
}

// Compares the whole screen before and after a box, so any cell it failed to give back shows up as
// a difference.
TEST_F(MessageBoxTest, LeavesTheDesktopAsItWas) {
    OpenWindow(TRect(2, 2, 40, 12), "Behind", 1);
    Show();
    std::string before = backend.ScreenText();
    backend.PushKey(kbEsc);
    MessageBox("Question", mfWarning | mfYesNoCancel);
    Show();
    EXPECT_EQ(backend.ScreenText(), before);
}

} // namespace
