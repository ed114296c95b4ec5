#pragma once

#include "term/ScreenBackend.h"
#include "ui/TEvent.h"

#include <cstdint>

// Turns a back end's raw input into framework events: key presses, mouse presses, releases and
// movement with MouseReverse applied, double clicks (a second press of the same button at the
// same place within DoubleDelay ticks) and auto-repeat while a button is held (evMouseAuto,
// first after RepeatDelay ticks, then every tick).
class TEventSource {
public:
    enum class Result : uint8_t {
        Event,     // event holds an event
        Resize,    // the screen has a new size
        Terminate, // the system asked the program to end
        Timeout,   // nothing arrived in the time given
        Ended,     // the back end has no more input (the terminal is gone, a script is over)
    };

    explicit TEventSource(TScreenBackend& backend) : backend(backend) {}

    // Waits up to timeoutMs (-1: until something happens) for the next event.
    Result Read(TEvent& event, int timeoutMs);
    // Forgets the button state and the last press.
    void Reset();

private:
    Result Translate(const TInputEvent& raw, TEvent& event);
    void MakeAuto(TEvent& event);

    TScreenBackend& backend;
    uint8_t buttons = 0;
    TPoint where;
    uint32_t nextAutoTime = 0;
    uint32_t lastPressTime = 0;
    TPoint lastPressWhere{-1, -1};
    uint8_t lastPressButtons = 0;
    bool lastPressWasDouble = false;
    bool hasPressed = false;
};
