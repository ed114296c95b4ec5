/*
 * Handles the standard window and shell commands that the base program leaves over. The base class
 * sees each event first, and a command handled here is cleared.
 */
#include "ui/TApplication.h"

#include "host/CommandShell.h"
#include "ui/TDeskTop.h"

#include <cstdio>

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
    case cmTile:
        Tile();
        ClearEvent(event);
        break;
    case cmCascade:
        Cascade();
        ClearEvent(event);
        break;
    case cmDosShell:
        DosShell();
        ClearEvent(event);
        break;
    default:
        break;
    }
}

TRect TApplication::GetTileRect() {
    return DeskTop != nullptr ? DeskTop->GetExtent() : TRect();
}

void TApplication::Tile() {
    if (DeskTop != nullptr) {
        DeskTop->Tile(GetTileRect());
    }
}

void TApplication::Cascade() {
    if (DeskTop != nullptr) {
        DeskTop->Cascade(GetTileRect());
    }
}

void TApplication::RunShell() {
    host::RunCommandShell();
}

void TApplication::DosShell() {
    // The order matters: the screen is released before anything is printed, the message is flushed
    // so that it precedes the shell's output, and the backend is resumed before the screen is laid
    // out again.
    Backend().Suspend();
    WriteShellMsg();
    std::fflush(stdout);
    RunShell();
    Backend().Resume();
    ScreenResized();
}
