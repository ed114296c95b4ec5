#pragma once

#include "term/InputEvent.h"
#include "term/ScreenBuffer.h"

#include <cstdint>
#include <stdexcept>

enum class TCursorShape : uint8_t { Hidden, Underline, Block };

// What a wait for input gave.
enum class TInputStatus : uint8_t {
    Event,   // the event was filled in
    Timeout, // nothing arrived in the time given; more may come
    Ended,   // no input will ever come again (the terminal is gone, the script is over)
};

// Thrown when a screen cannot be set up on the terminal the program was given: a terminal the
// system does not know, one without cursor addressing, or one too small to be used. The
// message names the terminal type.
class TScreenUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the framework needs of a screen: its size, a way to show the composed cells, a text
// cursor, raw input, a clock, and suspending around a command shell. `curses` drives a real
// terminal; `headless` keeps everything in memory for tests and scripted runs.
class TScreenBackend {
public:
    virtual ~TScreenBackend() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Shows the buffer; only the cells that differ from what is already shown are sent.
    virtual void Flush(const TScreenBuffer& screen) = 0;

    // Places the text cursor (screen coordinates) with the given shape.
    virtual void SetCursor(int x, int y, TCursorShape shape) = 0;

    // Waits up to timeoutMs milliseconds for input (-1 waits for ever, 0 does not wait).
    virtual TInputStatus ReadEvent(TInputEvent& event, int timeoutMs) = 0;

    // Whether the system has asked the program to end (SIGTERM, SIGHUP) since the last
    // Terminate event; the request is taken, so no Terminate event follows for it. Lets a
    // program that cannot read events (a command shell has the terminal) act on it at once.
    virtual bool TakeTerminateRequest() { return false; }

    // A monotonic clock in milliseconds, for double clicks and mouse auto-repeat.
    virtual uint32_t MilliSeconds() = 0;

    // Gives the terminal back to the system (command shell) and takes it again.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Asks the terminal for a screen of the given number of lines. The real size, which may
    // differ, arrives as a Resize event. Returns false when the request cannot be made.
    virtual bool RequestLines(int lines) = 0;

    virtual void Beep() {}
};
