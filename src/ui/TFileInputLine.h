#pragma once

#include "ui/TInputLine.h"

// The name line of a file dialog. While the focus is elsewhere it shows the entry focused in
// the file list: a file's name, or a directory's name with "/" and the dialog's pattern
// ("sub/*.vud"), so that accepting it enters the directory.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int maxLen);

    void HandleEvent(TEvent& event) override;
};
