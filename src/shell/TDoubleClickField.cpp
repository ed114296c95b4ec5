/*
 * Lets the user try the double-click speed: HandleEvent flips Toggled on a double click and
 * redraws, and Draw picks the colour from Toggled.
 */
#include "shell/TDoubleClickField.h"

TDoubleClickField::TDoubleClickField(const TRect& bounds, std::string_view text)
    : TStaticText(bounds, text) {}

const TPalette& TDoubleClickField::GetPalette() const {
    static const TPalette palette{dpLabelNormal, dpLabelSelected};
    return palette;
}

void TDoubleClickField::Draw() {
    const uint8_t color = MapColor(Toggled ? 2 : 1);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, GetText(), color);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TDoubleClickField::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what != evMouseDown) {
        return;
    }
    // The flag is read before ClearEvent, as the event's mouse data should not be relied on
    // afterwards. Single clicks are consumed too.
    const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
    ClearEvent(event);
    if (doubleClick) {
        Toggled = !Toggled;
        DrawView();
    }
}
