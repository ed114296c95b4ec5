#pragma once

#include "term/ScreenBackend.h"
#include "term/TInputParser.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The screen back end of a real terminal, through ncursesw.
//
// Cells are shown as the Unicode glyphs of their CP437 bytes in the 16 DOS colours (bright
// backgrounds where the terminal has 16 colours, bright foregrounds as bold where it has 8, and
// reverse and bold on a monochrome one). A copy of what the terminal shows is kept, so that a
// Flush sends only the cells that changed, in one update.
//
// Input is read as the terminal's bytes and decoded by a TInputParser: BIOS key codes
// (term/KeyCodes.h), typed UTF-8 as CP437, mouse presses, releases, drags and wheel turns; the
// terminal's resizes arrive as Resize events. A signal that asks the program to end (SIGHUP,
// SIGTERM, SIGINT, and the others whose default is to end it: term/TerminalSignals.h) becomes
// a Terminate event; Ctrl-C is an ordinary key. A terminal that goes away (end of input, a
// read error, a hang-up) is a hang-up too: a Terminate event, then Ended for every read. The
// terminal is given back as it was found when the back end is destroyed and when a fault ends
// the program.
//
// The work is shared out: TCursesBackend.cpp sets the terminal up and gives it back,
// TCursesOutput.cpp draws, TCursesInput.cpp reads.
//
// Only one instance may exist at a time (signal handlers are process-wide).
class TCursesBackend : public TScreenBackend {
public:
    struct TOptions {
        FILE* Output = stdout;
        FILE* Input = stdin;
        const char* TerminalType = nullptr; // nullptr: $TERM
        // Signal handlers, mouse reporting and the terminal's line-count requests belong to an
        // interactive program; a benchmark drawing into a file turns them off.
        bool Interactive = true;
        uint32_t EscapeDelayMs = TInputParser::kDefaultEscapeDelayMs;
    };

    // The smallest screen the back end works on.
    static constexpr int kMinColumns = 10;
    static constexpr int kMinLines = 3;

    // Why the terminal the options name cannot be driven (a type the system does not know, no
    // cursor addressing, a screen smaller than the minimum), naming TERM; empty when it can.
    static std::string Unusable(const TOptions& options);

    // Throws TScreenUnavailable when the terminal cannot be driven.
    TCursesBackend();
    explicit TCursesBackend(const TOptions& options);
    ~TCursesBackend() override;

    TCursesBackend(const TCursesBackend&) = delete;
    TCursesBackend& operator=(const TCursesBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void Flush(const TScreenBuffer& screen) override;
    void SetCursor(int x, int y, TCursorShape shape) override;
    TInputStatus ReadEvent(TInputEvent& event, int timeoutMs) override;
    bool TakeTerminateRequest() override;
    uint32_t MilliSeconds() override;
    void Suspend() override;
    void Resume() override;
    bool RequestLines(int lines) override;
    void Beep() override;

    // How many colours the cells are shown in: 16, 8 or 2 (monochrome).
    int ColourCount() const { return colourCount; }

private:
    struct TStyle {
        uint32_t attrs = 0; // curses attr_t
        short pair = 0;
    };

    void SetUpColours();
    void ApplyCursor();
    void WriteRaw(const char* bytes) const;
    // Waits up to timeoutMs for the terminal's bytes and decodes what arrives.
    void WaitForInput(int timeoutMs);
    void Deliver(const std::vector<TInputEvent>& events);
    // The terminal has gone: a hang-up, then no more input.
    void InputEnded();
    void FollowTerminalSize();

    TOptions options;
    struct TScreenDeleter {
        void operator()(void* screen) const;
    };
    std::unique_ptr<void, TScreenDeleter> screen;
    int colourCount = 2;
    TStyle styles[256];

    TScreenBuffer shown;     // what the terminal shows
    bool shownValid = false; // false: the next Flush sends every cell

    int cursorX = 0;
    int cursorY = 0;
    TCursorShape cursorShape = TCursorShape::Hidden;
    bool cursorDirty = true;

    std::deque<TInputEvent> pending;
    std::unique_ptr<TInputParser> parser;
    bool ended = false;
    bool suspended = false;
};
