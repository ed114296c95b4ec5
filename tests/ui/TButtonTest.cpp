/*
 * Checks the look of dialog buttons and the ways to press them: Enter, Space, hot letters and the
 * mouse. The fixture adds three buttons that end the dialog, so the command returned by Run tells
 * which one was pressed. Where a press must do nothing, the script goes on with Esc, and a result
 * of cmCancel shows that the dialog was still open. Run is called repeatedly on the same dialog,
 * so focus and button state carry over from one step to the next.
 */
#include "ControlsFixture.h"
#include "Probe.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

constexpr uint16_t cmFirst = 200;
constexpr uint16_t cmBroadcastMe = 201;

// The ending command of a dialog whose buttons end it: cmOK, cmYes, cmNo and cmCancel do.
class ButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the buttons are added to the dialog it prepares.
        // Their order here is also their Tab order, and the last one, "No", starts with the focus.
        ControlsTest::SetUp();
        ok = AddButton(2, 10, "O~K~", cmOK, bfDefault);
        yes = AddButton(16, 10, "~Y~es", cmYes);
        no = AddButton(30, 10, "~N~o", cmNo);
    }
    TButton* ok = nullptr;
    TButton* yes = nullptr;
    TButton* no = nullptr;
};

TEST_F(ButtonTest, LooksLikeAShadowedGreenButton) {
    auto* line = AddInput(2, 2, 20, 10);
    auto* left = AddButton(2, 13, "~L~eft", cmFirst, bfLeftJust);
    line->Select();
    Show();
    // A button of 12 columns has a face of 10, in columns 1 to 10, with the shadow at the right
    // and below. "OK" is centred on the face: (10 - 2) / 2 = 4 cells in, which is column 5. With
    // bfLeftJust the text starts in column 2.
    EXPECT_EQ(Row(ok, 0), "     OK    ▄");
    EXPECT_EQ(Row(ok, 1), "  ▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(Row(yes, 0), "    Yes    ▄");
    EXPECT_EQ(Row(left, 0), "  Left     ▄");
    EXPECT_EQ(AttrOf(ok, 1, 0), 0x2B) << "default: light cyan on green";
    EXPECT_EQ(AttrOf(yes, 1, 0), 0x20) << "normal: black on green";
    EXPECT_EQ(AttrOf(yes, 4, 0), 0x2E) << "hot letter: yellow on green";
    EXPECT_EQ(AttrOf(ok, 11, 0), 0x70) << "shadow: black on gray";
    EXPECT_EQ(AttrOf(ok, 0, 0), 0x70) << "the left column belongs to the shadow side";

    yes->Select();
    Show();
    EXPECT_EQ(AttrOf(yes, 1, 0), 0x2F) << "focused: white on green";
    EXPECT_EQ(AttrOf(ok, 1, 0), 0x20) << "the default role went to the focused button";
    EXPECT_FALSE(ok->IsDefault());
    EXPECT_TRUE(yes->IsDefault());
}

TEST_F(ButtonTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    auto* line = AddInput(2, 2, 20, 10);
    line->Select();
    Key(kbEnter);
    EXPECT_EQ(Run(), cmOK) << "from an input line, Enter presses the default button";

    // Selecting another button moves the default role along with the focus, so Enter now gives
    // cmYes although OK was created with bfDefault.
    yes->Select();
    Key(kbEnter);
    EXPECT_EQ(Run(), cmYes) << "a focused button takes over the default role";

    // Tab back to the input line: the default role returns to OK.
    line->Select();
    EXPECT_TRUE(ok->IsDefault());
    EXPECT_FALSE(yes->IsDefault());
    Key(kbEnter);
    EXPECT_EQ(Run(), cmOK);
}

TEST_F(ButtonTest, SpacePressesOnlyTheFocusedButton) {
    no->Select();
    Key(kbSpace);
    EXPECT_EQ(Run(), cmNo);

    auto* line = AddInput(2, 2, 20, 10);
    line->Select();
    Key(kbSpace);
    // The check runs before Esc in the script, while the dialog is still open.
    Then([&] { EXPECT_EQ(line->GetText(), " ") << "the space went into the line"; });
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ButtonTest, HotLetterWithAltAlwaysAloneOnlyOutsideInputLines) {
    auto* line = AddInput(2, 2, 20, 10);
    line->Select();
    Key(kbAltN);
    EXPECT_EQ(Run(), cmNo) << "Alt+letter from an input line";

    line->Select();
    Type("n");
    Then([&] { EXPECT_EQ(line->GetText(), "n") << "the letter alone is typed into the line"; });
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);

    ok->Select();
    Type("y");
    EXPECT_EQ(Run(), cmYes) << "the letter alone while a button has the focus";
    no->Select();
    Type("N");
    EXPECT_EQ(Run(), cmNo) << "the focused button's own letter, in either case";
}

TEST_F(ButtonTest, MousePressReleaseInsideDragOutCancels) {
    Click(yes, 5, 0);
    EXPECT_EQ(Run(), cmYes);

    // Pressed, dragged out and released outside: nothing; the button is drawn raised again.
    TPoint in = At(no, 5, 0);
    // Four rows down is clear of the button, which has one face row and one shadow row.
    TPoint out = At(no, 5, 4);
    backend.PushMouseDown(in.x, in.y);
    Then([&] { EXPECT_EQ(Row(no, 0), "      No    ") << "held down: shifted, no shadow"; });
    backend.PushMouseMove(out.x, out.y);
    Then([&] { EXPECT_EQ(Row(no, 0), "     No    ▄"); });
    backend.PushMouseUp(out.x, out.y);
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);

    // Dragged out and back in, released inside: pressed.
    backend.PushMouseDown(in.x, in.y);
    backend.PushMouseMove(out.x, out.y);
    // Coming back one column further right still counts as inside, since the whole face accepts
    // the release.
    backend.PushMouseMove(in.x + 1, in.y);
    backend.PushMouseUp(in.x + 1, in.y);
    EXPECT_EQ(Run(), cmNo);

    // The shadow is not part of the button.
    Click(no, 5, 1);
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ButtonTest, ClickTakesTheFocusOnlyWithGrabFocus) {
    auto* line = AddInput(2, 2, 20, 10);
    // cmFirst does not end the dialog, so the script goes on after this button is pressed and can
    // look at the focus.
    auto* grab = AddButton(2, 13, "~G~rab", cmFirst, bfGrabFocus);
    line->Select();
    Click(grab, 5, 0);
    Then([&] {
        EXPECT_EQ(dialog->Current, grab);
        // Puts the focus back on the input line so that the click on "Yes" can show whether it
        // moves.
        line->Select();
    });
    Click(yes, 5, 0);
    EXPECT_EQ(Run(), cmYes);
    EXPECT_EQ(dialog->Current, line) << "a plain button leaves the focus where it was";
}

TEST_F(ButtonTest, DisabledCommandDimsTheButtonAndMakesItInert) {
    TView::DisableCommand(cmYes);
    Key(kbEsc); // lets the program broadcast the change before the script goes on
    Run();
    Show();
    // The button's state follows the broadcast about the changed command set, which is why the
    // dialog had to run once after DisableCommand.
    EXPECT_TRUE(yes->GetState(sfDisabled));
    EXPECT_EQ(AttrOf(yes, 4, 0), 0x78) << "dark gray on gray, hot letter too";
    EXPECT_EQ(AttrOf(yes, 5, 0), 0x78);

    no->Select();
    Key(kbAltY);
    Click(yes, 5, 0);
    Key(kbTab); // Tab skips the disabled button: from "No" round to OK
    Then([&] { EXPECT_EQ(dialog->Current, ok); });
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);

    TView::EnableCommand(cmYes);
    Key(kbAltY);
    EXPECT_EQ(Run(), cmYes) << "enabled again after cmCommandSetChanged";
    EXPECT_FALSE(yes->GetState(sfDisabled));
}

TEST_F(ButtonTest, DisabledDefaultButtonIgnoresEnter) {
    TView::DisableCommand(cmOK);
    auto* line = AddInput(2, 2, 20, 10);
    line->Select();
    Key(kbEnter);
    // Had Enter pressed the disabled button, Run would have returned cmOK before reaching this
    // key.
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ButtonTest, EmptyButtonIsAnInvisibleDefault) {
    // Delete hands the button back to the caller and reset destroys it. OK has to go so that the
    // hidden button is the sole default, and the pointer is cleared because its target no longer
    // exists.
    dialog->Delete(ok).reset();
    ok = nullptr;
    auto* hidden = Add(std::make_unique<TButton>(TRect(0, 0, 0, 0), "", cmYes, bfDefault));
    EXPECT_FALSE(hidden->Options & ofSelectable) << "never takes the focus";
    EXPECT_EQ(dialog->Current, no) << "the last selectable control keeps the focus";
    auto* line = AddInput(2, 2, 20, 10);
    line->Select();
    // Three selectable controls are left, "Yes", "No" and the input line, so three Tabs from the
    // line lead back to it. A stop on the hidden button would end the round on "No".
    Key(kbTab);
    Key(kbTab);
    Key(kbTab);
    Then([&] { EXPECT_EQ(dialog->Current, line) << "Tab goes round without stopping on it"; });
    Key(kbEnter);
    EXPECT_EQ(Run(), cmYes) << "Enter in the input line presses the hidden default";
}

TEST_F(ButtonTest, BroadcastFlagBroadcastsTheCommandToTheDialog) {
    std::vector<std::string> log;
    auto* probe = Add(std::make_unique<TProbe>(TRect(40, 2, 41, 3), "probe", log));
    auto* sender = AddButton(2, 13, "~B~roadcast", cmBroadcastMe, bfBroadcast);
    // Without ofSelectable the probe cannot take the focus, so Space and Esc do not show up in its
    // log.
    probe->Options &= static_cast<uint16_t>(~ofSelectable);
    sender->Select();
    Key(kbSpace);
    Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
    // The log has "bc" and no "cmd" entry: with bfBroadcast the command is sent as a broadcast in
    // place of a plain command.
    EXPECT_EQ(log, (std::vector<std::string>{"probe:bc:201"}));
}

} // namespace
