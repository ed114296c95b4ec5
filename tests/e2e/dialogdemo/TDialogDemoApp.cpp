/*
 * Keeps one set of field values in the application and lets the user edit it through a modal
 * dialog. The constructor fills in starting values and builds the result window; HandleEvent picks
 * up keys the base class left over and starts a dialog run. The values travel as a record:
 * ToRecord packs them for SetData, GetData and FromRecord bring them back, and ShowResult prints
 * them.
 */
#include "TDialogDemoApp.h"

#include "FileDialogDemo.h"

#include "term/KeyCodes.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TRadioButtons.h"
#include "ui/TStaticText.h"
#include "ui/TWindow.h"

#include <cstdio>
#include <memory>

namespace {

// Never enabled: its button shows dimmed.
constexpr uint16_t cmDemoHelp = 200;

constexpr size_t kNameLength = 30;
constexpr size_t kDescriptionLength = 60;

// The dialog, in reading order (which is its Tab order and the order of its record).
std::unique_ptr<TDialog> ControlsDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "Controls");
    // Centring decides the position, so the rectangle above matters only for its size, 60 by 20.
    d->Options |= ofCentered;
    auto* name = d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), kNameLength));
    auto* medium = d->Insert(std::make_unique<TRadioButtons>(
        TRect(3, 6, 30, 9),
        std::vector<std::string>{"~C~D", "~L~P", "~E~P", "~S~ingle", "C~a~ssette", "~V~ideo"}));
    auto* options = d->Insert(std::make_unique<TCheckBoxes>(
        TRect(33, 6, 57, 9),
        std::vector<std::string>{"~R~everse", "~T~rack number", "Com~p~ilation"}));
    auto* description =
        d->Insert(std::make_unique<TInputLine>(TRect(3, 11, 57, 12), kDescriptionLength));
    // Labels come after the fields because each is built with a pointer to the field it names.
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 30, 3), "~N~ame", name));
    d->Insert(std::make_unique<TLabel>(TRect(2, 5, 30, 6), "~M~edium", medium));
    d->Insert(std::make_unique<TLabel>(TRect(32, 5, 57, 6), "~O~ptions", options));
    d->Insert(std::make_unique<TLabel>(TRect(2, 10, 30, 11), "~D~escription", description));
    // The \x03 escape ends at the T, which is no hex digit; a text starting with A to F would be
    // read into it.
    d->Insert(std::make_unique<TStaticText>(
        TRect(3, 13, 57, 15), "\x03Tab moves between the fields; Enter presses the default "
                              "button.\rAlt and a letter chooses."));
    d->Insert(std::make_unique<TButton>(TRect(8, 16, 20, 18), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(23, 16, 35, 18), "Cancel", cmCancel, bfNormal));
    d->Insert(std::make_unique<TButton>(TRect(38, 16, 50, 18), "~H~elp", cmDemoHelp, bfNormal));
    name->Select();
    return d;
}

// The writes follow the insert order of the four fields in ControlsDialog, with the same length
// limits; FromRecord reads in this order too, so a new field has to go into all three.
TDataRecord ToRecord(const TDialogDemoApp::TControlsData& data) {
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteText(data.Name, kNameLength);
    writer.WriteWord(data.Medium);
    writer.WriteWord(data.Options);
    writer.WriteText(data.Description, kDescriptionLength);
    return record;
}

TDialogDemoApp::TControlsData FromRecord(const TDataRecord& record) {
    TDataReader reader(record);
    TDialogDemoApp::TControlsData data;
    data.Name = reader.ReadText(kNameLength);
    data.Medium = reader.ReadWord();
    data.Options = reader.ReadWord();
    data.Description = reader.ReadText(kDescriptionLength);
    return data;
}

const char* EndingName(uint16_t ending) {
    switch (ending) {
    case cmOK:
        return "cmOK";
    case cmCancel:
        return "cmCancel";
    default:
        return "none";
    }
}

} // namespace

TDialogDemoApp::TDialogDemoApp(TScreenBackend& backend) : TApplication(backend) {
    InitViews();
    DisableCommand(cmDemoHelp);
    data.Name = "Duvizo";
    // Bit 0 is the first check box, so "Reverse" starts ticked and the window shows "Options:
    // 0001".
    data.Options = 0x0001;
    auto window = std::make_unique<TWindow>(TRect(1, 1, 79, 8), "Data record", 1);
    // The window is 78 by 7; without its border and margins 74 by 5 remain, one row for each of
    // the five lines ShowResult writes.
    TRect inside = window->GetExtent();
    inside.Grow(-2, -1);
    result = window->Insert(std::make_unique<TStaticText>(inside, ""));
    InsertWindow(std::move(window));
    // Zero stands for no run yet: EndingName turns it into "none". The call needs result to be set
    // already.
    ShowResult(0);
}

void TDialogDemoApp::HandleEvent(TEvent& event) {
    // The base class goes first, so a key it handles and clears is no longer evKeyDown below.
    TApplication::HandleEvent(event);
    if (event.what != evKeyDown) {
        return;
    }
    if (event.keyDown.keyCode == keys::kbF2) {
        ClearEvent(event);
        RunControlsDialog();
    } else if (event.keyDown.keyCode == keys::kbF3) {
        ClearEvent(event);
        RunFileDialogDemo();
    } else if (event.keyDown.keyCode == keys::kbAltX) {
        ClearEvent(event);
        EndModal(cmQuit);
    }
}

void TDialogDemoApp::RunControlsDialog() {
    std::unique_ptr<TDialog> dialog = ValidView(ControlsDialog());
    if (dialog == nullptr) {
        return;
    }
    TDataRecord record = ToRecord(data);
    TDataReader reader(record);
    dialog->SetData(reader);
    uint16_t ending = ExecView(dialog.get());
    // Cancelling leaves data as it was, while ShowResult still reports the ending.
    if (ending != cmCancel) {
        TDataRecord changed;
        TDataWriter writer(changed);
        dialog->GetData(writer);
        data = FromRecord(changed);
    }
    ShowResult(ending);
}

void TDialogDemoApp::ShowResult(uint16_t ending) {
    // The longest case, "Medium: 65535" and "Options: FFFF" with a carriage return each, takes 28
    // characters plus the terminator.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "Medium: %u\rOptions: %04X\r", data.Medium,
                  data.Options);
    result->SetText(std::string("Ended: ") + EndingName(ending) + "\rName: [" + data.Name + "]\r" +
                    numbers + "Description: [" + data.Description + "]");
}
