#pragma once

#include "ui/TWindow.h"

#include <functional>
#include <utility>
#include <vector>

// Something in a dialog that Alt with a character chooses: a caption, a button or an item of a
// cluster, at its place in Tab order.
struct THotTarget {
    // A control's insertion index and an item within it (a caption: its control's index).
    using TTabPlace = std::pair<int, int>;
    TTabPlace Place;
    std::function<void()> Choose;
};

// A gray window that can be moved and closed, run modally with ExecView: Esc gives cmCancel,
// Enter broadcasts cmDefault (the default button presses itself), and cmOK, cmCancel, cmYes
// and cmNo end it once Valid agrees (Valid(cmCancel) always does). Alt with a character goes
// to its captions first, then to its buttons and its clusters' items; while it runs modally an
// Alt+letter none of them took goes on to the program's status line. Modal or not, a letter
// it marks is its own before the menu bar's and the status line's keys (TGroup::MarksHotChar).
// Where several share the character, the one after the focused control (and a cluster's cursor
// item) in Tab order is chosen, going round to the first, so that pressing it again moves on.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    const TPalette& GetPalette() const override;
    bool MarksHotChar(char c) override;

private:
    // What Alt with the character c can choose, in Tab order: the captions marked with it
    // whose controls can take the focus, or when there are none the buttons and cluster items.
    std::vector<THotTarget> HotTargets(char c);
    // Chooses the target after the focused control (and a cluster's cursor item), going round
    // to the first; whether there was one.
    bool ChooseByAltKey(char c);
    // Gives a key none of the controls took to the status line; a key bound there is issued
    // as its command.
    void HandToStatusLine(TEvent& event);
};
