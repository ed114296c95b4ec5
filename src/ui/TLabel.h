#pragma once

#include "ui/TStaticText.h"

#include <string_view>

// The caption of a control, with a `~x~` hot letter. Alt+letter and a click on the caption
// focus the linked control; the caption is highlighted while that control has the focus.
// Alt+letter reaches the caption before the focused control and the other controls' items,
// so the letter a caption shows always leads to its control; the letter alone only once the
// focused control has left it (an input line takes it, a cluster its own items).
class TLabel : public TStaticText {
public:
    // link: the control the label names, a sibling in the same group (not owned; may be null).
    TLabel(const TRect& bounds, std::string_view text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    // Whether Alt with the character c leads to the linked control now: c is the caption's
    // hot character and the control can take the focus.
    bool LeadsBy(char c) const;
    // Focuses the linked control, as the caption's hot key does.
    void FocusLink();

    TView* Link;

protected:
    bool Light = false; // the linked control has the focus

private:
    bool LinkCanTakeFocus() const;
    void FocusLink(TEvent& event);
};
