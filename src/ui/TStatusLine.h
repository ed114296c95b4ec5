#pragma once

#include "ui/TStatusDef.h"
#include "ui/TView.h"

#include <vector>

// The status line on the bottom line. It shows the entries of the first definition whose
// range holds the current help context (that of the focused view). The program hands it every
// key press before any other view: a key bound to an entry becomes the entry's command when
// that command is enabled. Alt+letters are the exception while a dialog runs modally: they
// are left to the dialog, whose captions and controls choose by them, and the dialog hands
// back (ConvertKey) those none of them took. So is an Alt+letter that the focused window
// marks (a found list's own letter on the desktop). Entries of disabled commands are dimmed and
// inert. A mouse press on an entry highlights it; releasing it there issues the command.
class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    // The definition in force, or null when none covers the help context.
    const TStatusDef* ActiveDef() const;
    // The visible entry of the active definition under column x (view coordinates), or -1.
    int ItemAt(int x) const;
    // Turns a key press bound to an entry of the active definition into the entry's command
    // when that command is enabled; whether it did.
    bool ConvertKey(TEvent& event) const;

    std::vector<TStatusDef> Defs;

private:
    // Where a visible entry of the active definition is shown: " label " from Left on.
    struct TSpan {
        int Index = 0;
        int Left = 0;
        int Width = 0;
    };
    // The visible entries that fit on the line, left to right.
    std::vector<TSpan> Spans(const TStatusDef& def) const;
    void TrackMouse(TEvent& event);
    void Highlight(int index);

    int highlighted = -1; // the entry held down with the mouse
};
