#pragma once

#include "term/KeyTranslation.h"
#include "term/ScreenBackend.h"
#include "term/TMouseDecoder.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

// The screen back end of a real terminal, through ncursesw.
//
// Cells are shown as the Unicode glyphs of their CP437 bytes in the 16 DOS colours (bright
// backgrounds where the terminal has 16 colours, bright foregrounds as bold where it has 8, and
// reverse and bold on a monochrome one). A copy of what the terminal shows is kept, so that a
// Flush sends only the cells that changed, in one update.
//
// Input arrives as BIOS key codes (term/KeyCodes.h), typed UTF-8 as CP437, mouse presses,
// releases, drags and wheel turns, and the terminal's resizes. SIGHUP, SIGTERM and SIGINT become
// a Terminate event; Ctrl-C is an ordinary key. The terminal is given back as it was found when
// the back end is destroyed and when a fatal signal ends the program.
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
    };

    // Throws std::runtime_error when the terminal cannot be set up.
    TCursesBackend();
    explicit TCursesBackend(const TOptions& options);
    ~TCursesBackend() override;

    TCursesBackend(const TCursesBackend&) = delete;
    TCursesBackend& operator=(const TCursesBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void Flush(const TScreenBuffer& screen) override;
    void SetCursor(int x, int y, TCursorShape shape) override;
    bool ReadEvent(TInputEvent& event, int timeoutMs) override;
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
    void BindMissingKeys();
    void ApplyCursor();
    void WriteRaw(const char* bytes) const;
    // Reads one piece of terminal input without waiting; true when something was read.
    bool ReadPending();
    void TranslateKey(int key);
    void TranslateChar(wchar_t character);
    void TranslateEscape();
    void TranslateAltChar(wchar_t next);
    void TranslateControlSequence(wchar_t first);
    bool ReadNow(int& key, wchar_t& character, bool& isKey);
    void Deliver(const TInputEvent& event) { pending.push_back(event); }
    void FollowTerminalSize();

    TOptions options;
    struct TScreenDeleter {
        void operator()(void* screen) const;
    };
    std::unique_ptr<void, TScreenDeleter> screen;
    keys::TFunctionKeyLayout layout = keys::TFunctionKeyLayout::Xterm;
    int colourCount = 2;
    TStyle styles[256];

    TScreenBuffer shown;     // what the terminal shows
    bool shownValid = false; // false: the next Flush sends every cell

    int cursorX = 0;
    int cursorY = 0;
    TCursorShape cursorShape = TCursorShape::Hidden;
    bool cursorDirty = true;

    std::deque<TInputEvent> pending;
    std::vector<TInputEvent> privateKeys; // events of the sequences bound with define_key
    TMouseDecoder mouse;
    bool suspended = false;
};
