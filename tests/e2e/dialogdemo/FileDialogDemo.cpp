/*
 * Runs the file dialog modally and puts what came of it into a window on the desktop. The dialog
 * is loaded from a record, executed, and read back into a second record unless it was cancelled.
 * The ending command and the name then go to ShowResult, which swaps the previous result window
 * for a new one.
 */
#include "FileDialogDemo.h"

#include "ui/TDeskTop.h"
#include "ui/TFileDialog.h"
#include "ui/TProgram.h"
#include "ui/TStaticText.h"
#include "ui/TWindow.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kResultTitle = "File chosen";

const char* EndingName(uint16_t ending) {
    switch (ending) {
    case cmFileOpen:
        return "cmFileOpen";
    case cmOK:
        return "cmOK";
    default:
        return "cmCancel";
    }
}

// Replaces the result window of the previous run, if it is still open.
void ShowResult(const std::string& text) {
    TDeskTop* desk = TProgram::Application->DeskTop;
    // The desktop can hold views that are not windows, so the cast comes before the title is
    // compared.
    if (TView* old = desk->FirstThat([](TView* v) {
            auto* w = dynamic_cast<TWindow*>(v);
            return w != nullptr && w->Title == kResultTitle;
        })) {
        desk->Destroy(old);
    }
    auto window = std::make_unique<TWindow>(TRect(1, 15, 79, 20), kResultTitle, 2);
    TRect inside = window->GetExtent();
    inside.Grow(-2, -1);
    window->Insert(std::make_unique<TStaticText>(inside, text));
    TProgram::Application->InsertWindow(std::move(window));
}

} // namespace

void RunFileDialogDemo() {
    TProgram* app = TProgram::Application;
    std::unique_ptr<TFileDialog> dialog = app->ValidView(
        std::make_unique<TFileDialog>("*.vud", "Load collection", "~N~ame", fdOpenButton, 100));
    if (dialog == nullptr) {
        return;
    }
    TDataRecord record = TFileDialog::MakeData("*.vud");
    TDataReader reader(record);
    dialog->SetData(reader);
    const uint16_t ending = app->ExecView(dialog.get());
    std::string name;
    // After a cancel the name stays empty and the window shows "File: []".
    if (ending != cmCancel) {
        TDataRecord chosen;
        TDataWriter writer(chosen);
        dialog->GetData(writer);
        name = TFileDialog::NameIn(chosen);
    }
    ShowResult(std::string("Ended: ") + EndingName(ending) + "\rFile: [" + name + "]");
}
