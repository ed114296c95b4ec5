#pragma once

#include <cstdint>

// Mouse button bits of TInputEvent::Buttons (before any left/right swap the framework applies).
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

// One piece of raw input as a back end delivers it. Double clicks, auto-repeat and the swap of
// mouse buttons are the framework's business, not the back end's.
struct TInputEvent {
    enum class Kind : uint8_t {
        None,
        Key,        // KeyCode, CharCode, ShiftState
        MouseDown,  // X, Y, Buttons (held after the press), ShiftState
        MouseUp,    // X, Y, Buttons (still held after the release)
        MouseMove,  // X, Y, Buttons: movement while a button is held
        WheelUp,    // X, Y
        WheelDown,  // X, Y
        Resize,     // the screen has a new size: ask the back end for it
        Terminate,  // SIGHUP or SIGTERM arrived: the program should save what it must and leave
    };

    Kind kind = Kind::None;
    uint16_t KeyCode = 0;    // BIOS form (term/KeyCodes.h); printable keys: scan << 8 | CharCode
    uint8_t CharCode = 0;    // CP437 character of a typed key, 0 for special keys
    uint16_t ShiftState = 0; // keys::kbShift, kbCtrlShift, kbAltShift bits
    int16_t X = 0;           // mouse column, 0-based
    int16_t Y = 0;           // mouse row, 0-based
    uint8_t Buttons = 0;     // mbLeftButton, mbRightButton, mbMiddleButton
};
