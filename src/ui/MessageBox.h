#pragma once

#include "ui/TRect.h"

#include <cstdint>
#include <string_view>

// Message box kinds (the low bits of the options) and their titles: "Attenzione!", "Errore",
// "Info", "Conferma".
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;

// Buttons, shown in this order from the left: "~S~ì" (cmYes), "~N~o" (cmNo), "O~K~" (cmOK),
// "Annulla" (cmCancel).
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;

inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows text (CP437) in a modal box on the desktop and returns the command of the button
// pressed; Esc and the close icon give cmCancel. A line that begins with character 3 is
// centred, character 13 ends a line, long lines wrap between words. The first button is the
// default one. The box is 40 by 9, centred on the desktop.
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same with the text made from a printf format and its arguments.
uint16_t MessageBox(uint16_t options, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The same box with the given bounds (desktop coordinates).
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);
