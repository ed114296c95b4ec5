/*
 * Checks dialogs run with a data record, a button that centres itself, the 50-line screen mode and
 * the printer check. Input is queued on the headless screen and taken when a dialog or the
 * program's loop runs, so each test queues its keys before the call that consumes them.
 */
#include "AppFixture.h"
#include "host/ProcessTestTools.h"
#include "shell/ExecuteDialog.h"
#include "shell/ScreenHelpers.h"
#include "shell/TCenteredButton.h"
#include "ui/TDialog.h"
#include "ui/TInputLine.h"
#include "ui/UiSettings.h"

namespace {

using namespace keys;

// A dialog with one input line of 10 characters and an OK button.
std::unique_ptr<TDialog> LineDialog() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Line");
    dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
    dialog->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "OK", cmOK, bfDefault));
    // The tests type straight into the dialog, so the input line must have the focus from the
    // start.
    dialog->Children()[1]->Select();
    return dialog;
}

TDataRecord TextRecord(const std::string& text) {
    TDataRecord data;
    // The width of 10 matches the input line, so whole records can be compared with what the
    // dialog writes back.
    TDataWriter(data).WriteText(text, 10);
    return data;
}

// A dialog that was not built completely.
class TBrokenDialog : public TDialog {
public:
    TBrokenDialog() : TDialog(TRect(0, 0, 30, 8), "Broken") {}
    bool Valid(uint16_t command) override { return command != cmValid; }
};

TEST_F(AppTest, ExecuteDialogCopiesBackOnlyWhenNotCancelled) {
    Start();
    TDataRecord data = TextRecord("abc");
    Type("x");
    Key(kbEsc);
    // This part of the script is for the second dialog. The typed text replaces "abc" instead of
    // following it.
    Type("new");
    Key(kbEnter);

    EXPECT_EQ(ExecuteDialog(LineDialog(), &data), cmCancel);
    EXPECT_EQ(data, TextRecord("abc"));
    EXPECT_EQ(ExecuteDialog(LineDialog(), &data), cmOK);
    EXPECT_EQ(data, TextRecord("new"));
}

TEST_F(AppTest, ExecuteDialogWithoutDataRecordAndWithABrokenDialog) {
    Start();
    Key(kbEnter);
    EXPECT_EQ(ExecuteDialog(LineDialog()), cmOK);

    TDataRecord data = TextRecord("abc");
    EXPECT_EQ(ExecuteDialog(std::make_unique<TBrokenDialog>(), &data), cmCancel);
    EXPECT_EQ(data, TextRecord("abc"));
}

TEST_F(AppTest, CenteredButtonTakesTheMiddleOfItsDialog) {
    Start();
    TDialog narrow(TRect(0, 0, 40, 11), "Narrow");
    TDialog wide(TRect(0, 0, 51, 11), "Wide");
    auto* a = narrow.Insert(
        std::make_unique<TCenteredButton>(TRect(1, 8, 11, 10), "OK", cmOK, bfDefault));
    auto* b =
        wide.Insert(std::make_unique<TCenteredButton>(TRect(1, 8, 11, 10), "OK", cmOK, bfDefault));
    // The x given to the button does not count: (40 - 10) / 2 = 15, and (51 - 10) / 2 = 20.5 is
    // cut to 20. The y stays 8.
    EXPECT_EQ(a->Origin.x, 15);
    EXPECT_EQ(b->Origin.x, 20);
    EXPECT_EQ(a->Origin.y, 8);
}

TEST_F(AppTest, ExtendedVideoModeFollowsTheScreen) {
    Start();
    EXPECT_FALSE(ExtendedVideoMode());
    // The terminal takes the new number of lines, then the program follows it.
    app->SetScreenMode(ScreenMode ^ smFont8x8);
    Then([this] {
        EXPECT_TRUE(ExtendedVideoMode());
        EXPECT_EQ(backend.Height(), 50);
        // The same XOR now clears the bit. The check is queued from inside this step so that it
        // runs in a later one, after the switch.
        app->SetScreenMode(ScreenMode ^ smFont8x8);
        Then([] { EXPECT_FALSE(ExtendedVideoMode()); });
    });
    Run();
}

TEST_F(AppTest, PrinterReadyFeedsOneLineEachTime) {
    std::filesystem::create_directory(dir / "bin");
    // The test's own lp must be found first; the rest of PATH stays because the script needs cat.
    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
    WriteScript(dir / "bin/lp", "cat > '" + dir / "job" + "'");
    Start();
    {
        host::TPrinter& printer = State().Printer;
        EXPECT_TRUE(PrinterReady(printer));
        EXPECT_TRUE(PrinterReady(printer));
        EXPECT_TRUE(printer.EndJob());
    }
    EXPECT_EQ(dir.Read("job"), "\n\n");

    WriteScript(dir / "bin/lp", "exit 1");
    std::filesystem::remove(dir / "bin/lp");
    // PATH is now the emptied directory alone, so a system lp cannot be found either.
    TScopedVariable nowhere{"PATH", dir / "bin"};
    EXPECT_FALSE(PrinterReady(State().Printer));
}

} // namespace
