/*
 * Runs the mouse settings along two paths. The speed bypasses the data record: HandleEvent writes
 * each bar movement straight to the global DoubleDelay, and EndModal restores StartDelay on
 * cancel. The button swap travels in the record, which RunMouseOptions fills before the dialog and
 * reads back after it.
 */
#include "shell/TMouseOptionsDialog.h"

#include "shell/ExecuteDialog.h"
#include "shell/TDoubleClickField.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TLabel.h"
#include "ui/TScrollBar.h"
#include "ui/UiSettings.h"

namespace {

constexpr int kFastestDelay = 1;
constexpr int kSlowestDelay = 20;

} // namespace

TMouseOptionsDialog::TMouseOptionsDialog() : TDialog(TRect(0, 0, 34, 12), "Mouse options") {
    Options |= ofCentered;
    HelpCtx = hcNoContext;
    // Taken before SetParams, so that StartDelay gets the original value even if setting up the
    // bar changes DoubleDelay through HandleEvent.
    const uint16_t delay = DoubleDelay;

    SpeedBar = Insert(std::make_unique<TScrollBar>(TRect(3, 4, 30, 5)));
    SpeedBar->SetParams(DoubleDelay, kFastestDelay, kSlowestDelay, kSlowestDelay, 1);
    SpeedBar->Options |= ofSelectable;
    Insert(std::make_unique<TLabel>(TRect(2, 2, 23, 3), "~D~ouble clic speed", SpeedBar));
    Insert(std::make_unique<TDoubleClickField>(TRect(3, 3, 30, 4), "Fast       Medium      Slow"));
    Insert(std::make_unique<TCheckBoxes>(TRect(3, 6, 30, 7),
                                         std::vector<std::string>{"~S~wap buttons"}));
    Insert(std::make_unique<TButton>(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(20, 9, 31, 11), "Cancel", cmCancel, bfNormal));

    StartDelay = delay;
    // From the last control, forwards round to the first: the bar.
    SelectNext(true);
}

void TMouseOptionsDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr == SpeedBar) {
        // At once, so that the new speed can be tried while the dialog is open.
        DoubleDelay = static_cast<uint16_t>(SpeedBar->Value);
        ClearEvent(event);
    }
}

void TMouseOptionsDialog::EndModal(uint16_t command) {
    // Since the bar has already changed DoubleDelay, cancelling must undo it here; any other
    // command keeps the new speed.
    if (command == cmCancel) {
        DoubleDelay = StartDelay;
    }
    TDialog::EndModal(command);
}

void RunMouseOptions() {
    TDataRecord data;
    TDataWriter(data).WriteWord(MouseReverse ? 1 : 0);
    if (ExecuteDialog(std::make_unique<TMouseOptionsDialog>(), &data) != cmCancel) {
        // Only bit 0 belongs to the check box, so the rest of the word is masked off.
        MouseReverse = (TDataReader(data).ReadWord() & 1) != 0;
    }
}
