#pragma once

#include "ui/TScroller.h"

#include <string>
#include <string_view>
#include <vector>

// A text file in memory, scrolled both ways: the file is read when the viewer is made (lines
// as host::TextFileLines makes them), and the scroll area is as wide as the longest line and
// as long as the file. A file that cannot be opened is reported in an error box; the viewer
// then fails validation, so the window holding it is never shown.
class TTextViewer : public TScroller {
public:
    TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                std::string_view fileName);

    void Draw() override;
    // Whether the file could be opened, whatever the command.
    bool Valid(uint16_t command) override;

    std::vector<std::string> Lines; // the file's lines, first line first
    bool IsValid = true;
};
