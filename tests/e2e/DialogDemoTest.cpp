// The dialog controls in a real terminal: duvizo_dialogdemo's dialog with every kind of
// control, filled in by keyboard and by mouse, and the data record it leaves.
#include "ProgramInTerminal.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Each test drives a demo process of its own through tmux: it opens the dialog, works the
// controls, and then reads the values that the program prints on its main screen once the dialog
// has ended.
class DialogDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        DUVIZO_REQUIRE_TMUX();
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{TmuxSession::Program("dialogdemo")});
        // The printed record shows that the program has drawn its screen, so keys sent from here
        // on are not too early. It is also the starting name that the later tests compare with.
        ASSERT_TRUE(session->WaitFor("Name: [Duvizo]")) << session->ScreenText();
    }

    void OpenDialog() {
        session->SendKey("F2");
        ASSERT_TRUE(session->WaitFor("Tab moves between the fields")) << session->ScreenText();
    }

    // The screen cell where text first appears inside the dialog (60 x 20, centred on the
    // desktop of 80 x 23 that starts on line 1), columns counted in characters, not bytes.
    struct TCell {
        // Negative coordinates mean "not found"; callers check x before they click.
        int x = -1;
        int y = -1;
    };
    TCell Find(const std::string& text) const {
        std::vector<std::string> lines = session->Screen();
        for (size_t y = 2; y < 22 && y < lines.size(); ++y) {
            for (size_t at = lines[y].find(text); at != std::string::npos;
                 at = lines[y].find(text, at + 1)) {
                int column = 0;
                // A frame character such as "═" takes three bytes, E2 95 90, and only E2 passes
                // the test. Text at byte 13 after ten spaces and one such character is therefore
                // in column 11, the cell a mouse click needs.
                for (size_t i = 0; i < at; ++i) {
                    // Count the first byte of each UTF-8 character only.
                    column += (static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80;
                }
                if (column >= 10 && column < 70) {
                    return {column, static_cast<int>(y)};
                }
            }
        }
        return {};
    }
    // Clicks the first character of the topmost match, so the text must not appear higher up in
    // the dialog than the control that is meant.
    void ClickOn(const std::string& text) {
        TCell cell = Find(text);
        ASSERT_GE(cell.x, 0) << "no \"" << text << "\" on the screen\n" << session->ScreenText();
        session->SendMouseClick(cell.x, cell.y);
    }

    std::unique_ptr<TmuxSession> session;
};

TEST_F(DialogDemoTest, LooksLikeAClassicDialog) {
    OpenDialog();
    std::string screen = session->ScreenText();
    std::cout << screen << "\n";
    EXPECT_NE(screen.find("═ Controls ═"), std::string::npos) << "a double-lined active frame";
    EXPECT_NE(screen.find("[■]"), std::string::npos) << "the close icon";
    EXPECT_NE(screen.find(" (•) CD "), std::string::npos) << "the chosen radio button";
    EXPECT_NE(screen.find(" ( ) Single"), std::string::npos);
    EXPECT_NE(screen.find(" [X] Reverse"), std::string::npos) << "a checked box";
    EXPECT_NE(screen.find(" [ ] Track number"), std::string::npos);
    EXPECT_NE(screen.find("OK    ▄"), std::string::npos) << "a button with its shadow";
    EXPECT_NE(screen.find("▀▀▀▀▀▀▀▀▀▀"), std::string::npos);
    EXPECT_NE(screen.find("Name"), std::string::npos);
    EXPECT_EQ(screen.find('~'), std::string::npos) << "hot-letter marks are not shown";
}

TEST_F(DialogDemoTest, KeyboardFillsTheRecord) {
    OpenDialog();
    session->SendText("Rock");                  // replaces the selected name
    session->SendKeys({"Tab", "Down", "Down"}); // medium: EP
    session->SendKey("M-t");                    // Track number on
    session->SendKey("M-d");                    // to the description through its label
    session->SendText("first");
    session->SendKeys({"Home", "S-Right", "S-Right"});
    session->SendText("F"); // replaces "fi"
    session->SendKey("Enter");
    ASSERT_TRUE(session->WaitFor("Ended: cmOK")) << session->ScreenText();
    std::string screen = session->ScreenText();
    EXPECT_NE(screen.find("Name: [Rock]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Medium: 2"), std::string::npos) << screen;
    // Reverse was already checked when the dialog opened and Alt-T added Track number, so two bits
    // are set.
    EXPECT_NE(screen.find("Options: 0003"), std::string::npos) << screen;
    // "first" loses its selected "fi" to the typed "F", which leaves "Frst".
    EXPECT_NE(screen.find("Description: [Frst]"), std::string::npos) << screen;
}

TEST_F(DialogDemoTest, MouseFillsTheRecord) {
    OpenDialog();
    ClickOn("Video");
    ClickOn("Reverse"); // off
    ClickOn("Compilation");
    // The label only serves as a reference point: the input line is on the row below it, so the
    // click is worked out from the label's cell.
    TCell description = Find("Description");
    ASSERT_GE(description.x, 0);
    session->SendMouseClick(description.x + 3, description.y + 1); // into its line
    session->SendText("by mouse");
    ClickOn("Help"); // disabled: nothing happens
    // This click can end the dialog with cmOK only if the one on the disabled button left it open.
    ClickOn("OK");
    ASSERT_TRUE(session->WaitFor("Ended: cmOK")) << session->ScreenText();
    std::string screen = session->ScreenText();
    EXPECT_NE(screen.find("Name: [Duvizo]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Medium: 5"), std::string::npos) << screen;
    // Reverse was switched off and Compilation on, so the starting bit is gone and a single other
    // one is set.
    EXPECT_NE(screen.find("Options: 0004"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Description: [by mouse]"), std::string::npos) << screen;
}

TEST_F(DialogDemoTest, CancelLeavesTheRecordAsItWas) {
    OpenDialog();
    // The name is changed first, so that a record still holding the old one proves that Escape
    // threw the edit away.
    session->SendText("Changed");
    session->SendKey("M-v");
    session->SendKey("Escape");
    ASSERT_TRUE(session->WaitFor("Ended: cmCancel")) << session->ScreenText();
    EXPECT_TRUE(session->WaitFor("Name: [Duvizo]"));
    EXPECT_TRUE(session->WaitFor("Medium: 0"));

    // The second round leaves by the Cancel button and must end with the same command as Escape.
    OpenDialog();
    ClickOn("Cancel");
    ASSERT_TRUE(session->WaitFor("Ended: cmCancel")) << session->ScreenText();

    // With the dialog closed, Alt-X reaches the program itself, which must end with status 0.
    session->SendKey("M-x");
    EXPECT_EQ(session->WaitForExit(), 0);
}

} // namespace
