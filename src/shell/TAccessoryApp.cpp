#include "shell/TAccessoryApp.h"

#include "host/Cp437.h"
#include "host/FileNames.h"
#include "host/ProgramDirectory.h"
#include "records/TTextWindow.h"
#include "shell/AboutBox.h"
#include "shell/AppCommands.h"
#include "shell/CreditsText.h"
#include "shell/ExecuteDialog.h"
#include "shell/SystemInfoBox.h"
#include "shell/TCharTableWindow.h"
#include "shell/TMouseOptionsDialog.h"
#include "ui/MessageBox.h"
#include "ui/TChDirDialog.h"
#include "ui/TDeskTop.h"
#include "ui/UiSettings.h"

#include <cstdio>
#include <optional>

namespace {

// The installed data directory, seen from the installed program's directory.
constexpr const char* kInstalledDataFromProgram = "../share/duvizo/";

} // namespace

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
    DataDir = host::DataDirectory();
    if (arguments.empty()) {
        AboutBox();
    }
}

void TAccessoryApp::AboutBox() {
    ExecuteDialog(MakeAboutBox(Title));
}

void TAccessoryApp::WriteShellMsg() {
    // The command interpreters here are left with a lower-case "exit". The line ends, so that
    // the shell's prompt starts on a line of its own.
    std::printf("Type exit to return to %s...\n", host::Cp437ToUtf8(Title).c_str());
}

void TAccessoryApp::VideoMode() {
    const uint16_t mode = ScreenMode ^ smFont8x8;
    ShadowSize.x = (mode & smFont8x8) ? 1 : 2;
    const int lines = Size.y;
    SetScreenMode(mode);
    if (Size.y == lines) {
        // The terminal did not take the request: without a word the command would seem to do
        // nothing.
        MessageBox(mfInformation | mfOKButton, "\x03The terminal stays at %d lines.", lines);
    }
}

std::string TAccessoryApp::InstructionsFileName() const {
    const std::string beside = ProgramDir + DocFile;
    // An installed program is in PREFIX/bin, its data in PREFIX/share/duvizo: looked for
    // there too, so that a tree installed under another prefix than the one it was built for
    // still finds its instructions.
    for (const std::string& directory :
         {ProgramDir, ProgramDir + kInstalledDataFromProgram, DataDir}) {
        if (std::optional<std::string> found = host::FindFile(directory + DocFile)) {
            return *found;
        }
    }
    return beside;
}

void TAccessoryApp::Instructions() {
    std::unique_ptr<TWindow> window =
        ValidView(std::make_unique<TTextWindow>(TRect(10, 3, 75, 23), InstructionsFileName()));
    if (window == nullptr || DeskTop == nullptr) {
        return;
    }
    window->Title = "Instructions";
    DeskTop->Insert(std::move(window))->Zoom();
}

void TAccessoryApp::SystemInfo() {
    const int maxWidth = DeskTop != nullptr ? DeskTop->Size.x : Size.x;
    ExecuteDialog(MakeSystemInfoBox(GatherSystemReport(), maxWidth));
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
    case cmVideoMode:
        VideoMode();
        ClearEvent(event);
        break;
    case cmInstructions:
        Instructions();
        ClearEvent(event);
        break;
    case cmSystemInfo:
        SystemInfo();
        ClearEvent(event);
        break;
    case cmMouse:
        RunMouseOptions();
        ClearEvent(event);
        break;
    case cmAsciiTable:
        ShowCharTable();
        ClearEvent(event);
        break;
    default:
        break;
    }
}
