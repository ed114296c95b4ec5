#pragma once

#include "ui/TWindow.h"

class TCharGrid;
class TCharInfoLine;

// "ASCII table": the character grid with the line that reports the focused character. It can
// be moved and closed, not resized or zoomed. It answers cmLocateCharTable by coming to the
// front, so that only one is ever open.
class TCharTableWindow : public TWindow {
public:
    TCharTableWindow();

    void HandleEvent(TEvent& event) override;

    TCharInfoLine* InfoLine = nullptr;
    TCharGrid* Grid = nullptr;
};

// Brings the open ASCII table to the front, or opens one at (2,2) of the desktop.
void ShowCharTable();
