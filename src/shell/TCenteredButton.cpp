/*
 * Builds an ordinary button, then adds horizontal centring to the options already set.
 */
#include "shell/TCenteredButton.h"

TCenteredButton::TCenteredButton(const TRect& bounds, std::string_view title, uint16_t command,
                                 uint8_t flags)
    : TButton(bounds, title, command, flags) {
    Options |= ofCenterX;
}
