#include "shell/TAccessoryApp.h"

#include "host/ProgramDirectory.h"
#include "shell/AboutBox.h"
#include "shell/AppCommands.h"
#include "shell/CreditsText.h"
#include "shell/ExecuteDialog.h"
#include "ui/TChDirDialog.h"

#include <cstdio>

TAccessoryApp::TAccessoryApp(TScreenBackend& backend, std::string_view title,
                             std::string_view docFile, std::vector<std::string> commandLine)
    : TApplication(backend), Title(title), DocFile(docFile) {
    if (!commandLine.empty()) {
        arguments.assign(commandLine.begin() + 1, commandLine.end());
    }
}

std::string TAccessoryApp::BannerText(std::string_view title) {
    return std::string(title) + " " + CreditsText();
}

void TAccessoryApp::StartInterface() {
    InitViews();
    DrawView();
    ProgramDir = host::ProgramDirectory();
    if (arguments.empty()) {
        AboutBox();
    }
}

void TAccessoryApp::AboutBox() {
    ExecuteDialog(MakeAboutBox(Title));
}

void TAccessoryApp::WriteShellMsg() {
    std::printf("Type EXIT to return to %s...", Title.c_str());
}

void TAccessoryApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    // The status line's F1 asks for the instructions, as the menu's F1 does.
    if (event.message.command == cmStatusHelp) {
        event.message.command = cmInstructions;
    }
    switch (event.message.command) {
    case cmAbout:
        AboutBox();
        ClearEvent(event);
        break;
    case cmChangeDir:
        // The dialog changes the working directory itself when it is accepted.
        ExecuteDialog(std::make_unique<TChDirDialog>(cdNormal, 0));
        ClearEvent(event);
        break;
    default:
        break;
    }
}
