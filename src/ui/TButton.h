#pragma once

#include "ui/TView.h"

#include <string>
#include <string_view>

// TButton::Flags.
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;   // the dialog's default button (Enter presses it)
inline constexpr uint8_t bfLeftJust = 0x02;  // title at the left instead of centred
inline constexpr uint8_t bfBroadcast = 0x04; // pressing broadcasts the command to the owner
inline constexpr uint8_t bfGrabFocus = 0x08; // a click also takes the focus

// A push button with a shadow: a `~x~` title and a command. Pressing it (Space while focused,
// its hot letter, a click, or Enter while it holds the default role) posts the command, or
// broadcasts it with bfBroadcast. A focused button takes the default role from the bfDefault
// button and gives it back when it loses the focus. While its command is disabled the button
// is dimmed and inert. A button with empty bounds is invisible and never takes the focus, but
// as the default button it still answers Enter.
class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

    void Draw() override;
    // Draws the button raised, or pushed down (shifted right, shadow gone) while held.
    void DrawState(bool down);
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    // Takes (enable) or gives back the default role for a button that is not bfDefault.
    void MakeDefault(bool enable);
    // What a press does: asks history lists to record their lines, then posts or broadcasts
    // the command.
    virtual void Press();

    bool IsDefault() const { return AmDefault; }
    // Whether Alt with the character c presses the button now: c is its title's hot
    // character and the button is enabled.
    bool PressedBy(char c) const;

    std::string Title;
    uint16_t Command;
    uint8_t Flags;

protected:
    bool AmDefault;

private:
    void DrawTitle(TDrawBuffer& b, int s, int indent, TAttrPair colors) const;
    void TrackMouse(TEvent& event);
    void HandleBroadcast(TEvent& event);
};
