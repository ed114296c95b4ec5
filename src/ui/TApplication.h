#pragma once

#include "ui/TProgram.h"

// The program with the standard commands: cmTile, cmCascade and cmDosShell.
class TApplication : public TProgram {
public:
    explicit TApplication(TScreenBackend& backend) : TProgram(backend) {}

    void HandleEvent(TEvent& event) override;
    // Gives the terminal to a command shell until it exits, then redraws everything.
    virtual void DosShell();
    // Written to standard output before the shell starts; nothing by default.
    virtual void WriteShellMsg() {}
    // Runs the command interpreter (host::RunCommandShell: COMSPEC, else SHELL, else /bin/sh).
    virtual void RunShell();
    // The area that Tile and Cascade use: the whole desktop.
    virtual TRect GetTileRect();
    void Tile();
    void Cascade();
};
