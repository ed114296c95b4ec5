#include "term/TCursesBackend.h"

// The wide-character curses functions (setcchar, wadd_wch).
#define NCURSES_WIDECHAR 1

#include "host/Cp437.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <curses.h>
#include <unistd.h>

// The output half of the curses back end: colours, cells and the text cursor.

namespace {

// DOS numbers colours blue, green, red in bits 0, 1, 2; curses red, green, blue.
short CursesColour(int dos) {
    return static_cast<short>(((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8));
}

} // namespace

void TCursesBackend::SetUpColours() {
    colourCount = 2;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256) {
            colourCount = 16;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            colourCount = 8;
        }
    }
    // Pair 0 means the terminal's own default colours and cannot be changed. With pairs to
    // spare it stays unused; otherwise it is black on black, the combination least often seen.
    const int combinations = colourCount * colourCount;
    const int firstPair = COLOR_PAIRS > combinations ? 1 : 0;
    auto pairOf = [&](int fg, int bg) {
        return static_cast<short>(firstPair + bg * colourCount + fg);
    };
    if (colourCount > 2) {
        for (int bg = 0; bg < colourCount; ++bg) {
            for (int fg = 0; fg < colourCount; ++fg) {
                if (short pair = pairOf(fg, bg); pair != 0) {
                    init_pair(pair, CursesColour(fg), CursesColour(bg));
                }
            }
        }
    }
    for (int attr = 0; attr < 256; ++attr) {
        // Bit 7 is a bright background where there are 16 colours; with 8 a bright foreground
        // is drawn bold and the background keeps its dark form.
        int fg = attr & 0x0F;
        int bg = attr >> 4;
        TStyle& style = styles[attr];
        if (colourCount == 16) {
            style.pair = pairOf(fg, bg);
        } else if (colourCount == 8) {
            style.pair = pairOf(fg & 7, bg & 7);
            style.attrs = (fg & 8) ? A_BOLD : A_NORMAL;
        } else {
            style.attrs = ((bg & 7) != 0 ? A_REVERSE : A_NORMAL) | ((fg & 8) ? A_BOLD : A_NORMAL);
        }
    }
    // Cleared parts of the screen are light gray on black too, not the terminal's default.
    const TStyle& blank = styles[0x07];
    wbkgdset(stdscr, static_cast<chtype>(blank.attrs) | COLOR_PAIR(blank.pair) | ' ');
}

int TCursesBackend::Width() const {
    return COLS;
}
int TCursesBackend::Height() const {
    return LINES;
}

void TCursesBackend::WriteRaw(const char* bytes) const {
    fflush(options.Output);
    size_t length = std::strlen(bytes);
    while (length > 0) {
        ssize_t written = write(fileno(options.Output), bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void TCursesBackend::Flush(const TScreenBuffer& buffer) {
    if (suspended) {
        shownValid = false;
        return;
    }
    if (!shownValid || buffer.Width() != shown.Width() || buffer.Height() != shown.Height()) {
        shown.Resize(buffer.Width(), buffer.Height());
        shownValid = false;
    }
    int rows = std::min(buffer.Height(), LINES);
    int cols = std::min(buffer.Width(), COLS);
    wchar_t glyph[2] = {0, 0};
    cchar_t cell;
    for (int y = 0; y < rows; ++y) {
        const TScreenCell* row = buffer.Row(y);
        TScreenCell* shownRow = shown.Row(y);
        int x = 0;
        while (x < cols) {
            if (shownValid && row[x] == shownRow[x]) {
                ++x;
                continue;
            }
            wmove(stdscr, y, x);
            // A run of changed cells goes out without moving the cursor again.
            while (x < cols && (!shownValid || row[x] != shownRow[x])) {
                const TStyle& style = styles[row[x].Attr];
                glyph[0] = static_cast<wchar_t>(host::Cp437ToUnicode(row[x].Char));
                setcchar(&cell, glyph, style.attrs, style.pair, nullptr);
                wadd_wch(stdscr, &cell);
                shownRow[x] = row[x];
                ++x;
            }
        }
    }
    shownValid = true;
    cursorDirty = true;
    ApplyCursor();
}

void TCursesBackend::SetCursor(int x, int y, TCursorShape shape) {
    if (x != cursorX || y != cursorY || shape != cursorShape) {
        cursorX = x;
        cursorY = y;
        cursorShape = shape;
        cursorDirty = true;
    }
}

void TCursesBackend::ApplyCursor() {
    if (!cursorDirty || suspended) {
        return;
    }
    bool visible = cursorShape != TCursorShape::Hidden && cursorX >= 0 && cursorY >= 0 &&
                   cursorX < COLS && cursorY < LINES;
    if (visible) {
        wmove(stdscr, cursorY, cursorX);
        curs_set(cursorShape == TCursorShape::Block ? 2 : 1);
    } else {
        curs_set(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
    cursorDirty = false;
}
