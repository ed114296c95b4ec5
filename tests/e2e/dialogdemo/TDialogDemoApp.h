#pragma once

#include "ui/TApplication.h"
#include "ui/TDataRecord.h"

#include <string>

class TStaticText;

// The dialog controls on a real terminal (duvizo_dialogdemo), for the end-to-end tests and for
// looking at. F2 opens a dialog with every kind of control on a data record the program keeps;
// a window on the desktop shows how the dialog ended and the record it left. F3 runs the file
// dialog (FileDialogDemo.h). Alt-X ends it.
class TDialogDemoApp : public TApplication {
public:
    explicit TDialogDemoApp(TScreenBackend& backend);

    void HandleEvent(TEvent& event) override;

    // The fields of the controls dialog's record, in its order.
    struct TControlsData {
        std::string Name;        // input line, at most 30 characters
        uint16_t Medium = 0;     // radio buttons
        uint16_t Options = 0;    // check boxes
        std::string Description; // input line, at most 60 characters
    };

private:
    void RunControlsDialog();
    void ShowResult(uint16_t ending);

    TControlsData data;
    TStaticText* result = nullptr;
};
