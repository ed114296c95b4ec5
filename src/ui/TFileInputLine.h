#pragma once

#include "ui/TInputLine.h"

#include <string>

// The name line of a file dialog. While the focus is elsewhere it shows the entry focused in
// the file list: a file's name, or a directory's name with "/" and the dialog's pattern
// ("sub/*.vud"), so that accepting it enters the directory. An entry whose name CP437 cannot
// write shows transliterated; while the line holds that text it stands for the entry itself.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int maxLen);

    void HandleEvent(TEvent& event) override;

    // The name the line's text stands for: the focused entry's own name while the line still
    // shows it, else the text itself.
    std::string NameMeant() const;

private:
    std::string shownEntry; // the text put in for the focused entry
    std::string entryName;  // the name that text stands for
};
