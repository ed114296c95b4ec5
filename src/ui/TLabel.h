#pragma once

#include "ui/TStaticText.h"

#include <string_view>

// The caption of a control, with a `~x~` hot letter. Alt+letter (or the letter alone when the
// focused control does not take it, as an input line would) and a click on the caption focus
// the linked control; the caption is highlighted while that control has the focus.
class TLabel : public TStaticText {
public:
    // link: the control the label names, a sibling in the same group (not owned; may be null).
    TLabel(const TRect& bounds, std::string_view text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    TView* Link;

protected:
    bool Light = false; // the linked control has the focus

private:
    void FocusLink(TEvent& event);
};
