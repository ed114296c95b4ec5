#pragma once

#include "term/ScreenBackend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A screen kept in memory and input read from a script, for tests and scripted runs.
//
// The script is a queue: keys, mouse actions, resizes, a terminate request, pauses that move the
// clock on, and callbacks that run when the queue reaches them (so a test can look at the screen
// while a modal dialog is open). ReadEvent takes the next event from the queue; when the queue is
// empty the back end is Exhausted() and a wait gives Ended at once, which lets the framework end
// its loops in tests (a read that does not wait gives Timeout: a callback may still add input).
//
// The screen read back is the last one flushed, as UTF-8 text (each CP437 byte as its glyph),
// so tests compare with ordinary string literals such as "Attenzione!" or "ì".
class THeadlessBackend : public TScreenBackend {
public:
    explicit THeadlessBackend(int width = 80, int height = 25);

    // TScreenBackend
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Flush(const TScreenBuffer& screen) override;
    void SetCursor(int x, int y, TCursorShape shape) override;
    TInputStatus ReadEvent(TInputEvent& event, int timeoutMs) override;
    uint32_t MilliSeconds() override { return clock; }
    void Suspend() override;
    void Resume() override;
    // Follows the request as a terminal would: a Resize to the new number of lines comes next;
    // after KeepSize, as a terminal that keeps its size, nothing comes.
    bool RequestLines(int lines) override;
    void Beep() override { ++beeps; }

    // --- The script ---------------------------------------------------------------------
    // A key by its BIOS code (term/KeyCodes.h); the character is the code's low byte.
    void PushKey(uint16_t keyCode, uint16_t shiftState = 0);
    // A typed CP437 character, with its scan code where the US keyboard has one.
    void PushChar(uint8_t cp437);
    // Each character of a UTF-8 text typed in turn, as a terminal's typing arrives: a character
    // CP437 lacks as the keys of its nearest form (keys::TypedCharEvents). Throws
    // std::invalid_argument for malformed UTF-8 (in a test it is a mistake).
    void PushText(std::string_view utf8);

    void PushMouseDown(int x, int y, uint8_t button = 0x01, uint16_t shiftState = 0);
    void PushMouseUp(int x, int y, uint8_t button = 0x01);
    // Movement to (x, y) with whatever buttons are held at that point of the script.
    void PushMouseMove(int x, int y);
    // Press and release at one place.
    void PushClick(int x, int y, uint8_t button = 0x01);
    void PushWheel(int x, int y, bool up);

    // The screen takes the new size, then a Resize event is delivered.
    void PushResize(int newWidth, int newHeight);
    void PushTerminate();
    // Moves the clock on by `ms` when reached; delivers no event.
    void PushPause(uint32_t ms);
    // Runs `action` when reached; delivers no event. The action may push more input.
    void PushCallback(std::function<void()> action);

    // True when nothing is left in the script.
    bool Exhausted() const { return script.empty(); }
    size_t PendingCount() const { return script.size(); }
    void ClearScript() { script.clear(); }

    void AdvanceClock(uint32_t ms) { clock += ms; }
    // Requests for lines are taken from now on but never answered (tmux does so).
    void KeepSize() { keepsSize = true; }

    // --- What was shown ------------------------------------------------------------------
    // The last flushed screen (blank before the first flush).
    const TScreenBuffer& Screen() const { return shown; }
    // Row y of the last flushed screen as UTF-8, every column included.
    std::string Line(int y) const;
    std::vector<std::string> Lines() const;
    // Every row with its trailing blanks removed, joined by '\n' (handy in failure messages).
    std::string ScreenText() const;
    // `count` cells of row y from column x as UTF-8.
    std::string TextAt(int x, int y, int count) const;
    // Whether the UTF-8 text appears within one row of the screen.
    bool Contains(std::string_view utf8) const;
    // The cell where the UTF-8 text first appears (rows top to bottom), or {-1, -1}.
    struct TPoint {
        int X = -1;
        int Y = -1;
    };
    TPoint Find(std::string_view utf8) const;
    uint8_t CharAt(int x, int y) const { return shown.At(x, y).Char; }
    uint8_t AttrAt(int x, int y) const { return shown.At(x, y).Attr; }

    int CursorX() const { return cursorX; }
    int CursorY() const { return cursorY; }
    TCursorShape CursorShape() const { return cursorShape; }

    int FlushCount() const { return flushes; }
    int BeepCount() const { return beeps; }
    bool Suspended() const { return suspended; }
    int SuspendCount() const { return suspends; }
    // The lines asked for by the last RequestLines, 0 if none.
    int RequestedLines() const { return requestedLines; }

private:
    struct TScripted {
        enum class Kind : uint8_t { Event, Button, Resize, Pause, Callback } kind = Kind::Event;
        TInputEvent event;            // Event, Button (kind, position, changed button, shift state)
        int newWidth = 0;             // Resize
        int newHeight = 0;            // Resize
        uint32_t pauseMs = 0;         // Pause
        std::function<void()> action; // Callback
    };

    void PushEvent(const TInputEvent& event);
    // Carries out the script's head; true (with `event`) when it delivers an event.
    bool Perform(TScripted& item, TInputEvent& event);

    int width;
    int height;
    TScreenBuffer shown;
    std::deque<TScripted> script;
    uint32_t clock = 0;
    uint8_t heldButtons = 0;
    int cursorX = 0;
    int cursorY = 0;
    TCursorShape cursorShape = TCursorShape::Hidden;
    int flushes = 0;
    int beeps = 0;
    bool suspended = false;
    int suspends = 0;
    int requestedLines = 0;
    bool keepsSize = false;
};
