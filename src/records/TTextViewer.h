#pragma once

#include "host/TTextFileLines.h"
#include "ui/TScroller.h"

#include <string_view>

// A text file in memory, scrolled both ways: the file is read when the viewer is made (lines
// as host::TTextFileLines holds and shows them), and the scroll area is as wide as the longest
// line and as long as the file. A file that cannot be opened is reported in an error box; the
// viewer then fails validation, so the window holding it is never shown. A file longer than
// the viewer holds is shown as far as it goes, and a message says so. A request from the
// system to end the program, made while the file is read, stops the reading and is handed on
// to the application.
class TTextViewer : public TScroller {
public:
    TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                std::string_view fileName);

    void Draw() override;
    // Whether the file could be opened, whatever the command.
    bool Valid(uint16_t command) override;

    host::TTextFileLines Lines; // the file's lines, first line first
    bool IsValid = true;
};
