#pragma once

#include "ui/TWindow.h"

#include <string_view>

// A window on the desktop showing a text file (a TTextViewer with both scroll bars, one blank
// column between the frame and the text on each side), titled with the file name. The caller
// validates it (TProgram::ValidView or InsertWindow): a file that cannot be opened fails.
class TTextWindow : public TWindow {
public:
    TTextWindow(const TRect& bounds, std::string_view fileName);
};
