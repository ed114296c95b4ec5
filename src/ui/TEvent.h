#pragma once

#include "ui/TRect.h"

#include <cstdint>

// Event kinds (TEvent::what) and masks of them.
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;  // movement while a button is held
inline constexpr uint16_t evMouseAuto = 0x0008;  // repeated while a button is held and still
inline constexpr uint16_t evMouseWheel = 0x0020; // mouse.wheel says which way
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

inline constexpr uint16_t evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr uint16_t evKeyboard = evKeyDown;
inline constexpr uint16_t evMessage = 0xFF00;

// Groups route these to the view under the mouse, and these to the focused view.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse buttons (TEvent::mouse.buttons), after the MouseReverse swap.
inline constexpr uint8_t mbLeft = 0x01;
inline constexpr uint8_t mbRight = 0x02;
inline constexpr uint8_t mbMiddle = 0x04;

// TEvent::mouse.eventFlags.
inline constexpr uint8_t meMouseMoved = 0x01;
inline constexpr uint8_t meDoubleClick = 0x02;

// TEvent::mouse.wheel.
inline constexpr int8_t mwUp = -1;
inline constexpr int8_t mwDown = 1;

struct TKeyDownEvent {
    uint16_t keyCode = 0;    // BIOS form, term/KeyCodes.h
    uint8_t charCode = 0;    // CP437 character, 0 for special keys
    uint16_t shiftState = 0; // keys::kbShift, kbCtrlShift, kbAltShift

    uint8_t ScanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct TMouseEvent {
    TPoint where;           // screen coordinates
    uint8_t buttons = 0;    // held after this event
    uint8_t eventFlags = 0; // meMouseMoved, meDoubleClick
    uint16_t shiftState = 0;
    int8_t wheel = 0; // mwUp, mwDown for evMouseWheel
};

struct TMessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr; // usually a view; ClearEvent puts the view that served it here
    int32_t infoLong = 0;    // numeric information (window number, character code)
};

// One event. Only the part that matches `what` is meaningful.
struct TEvent {
    uint16_t what = evNothing;
    TKeyDownEvent keyDown;
    TMouseEvent mouse;
    TMessageEvent message;

    static TEvent Command(uint16_t command, void* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = info;
        return e;
    }
    static TEvent Broadcast(uint16_t command, void* info = nullptr) {
        TEvent e = Command(command, info);
        e.what = evBroadcast;
        return e;
    }
    static TEvent Key(uint16_t keyCode, uint8_t charCode = 0, uint16_t shiftState = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown = {keyCode, charCode, shiftState};
        return e;
    }
};
