// duvizo_keyecho: shows every input event the curses back end delivers, numbered, with its kind
// and codes, below a sample of CP437 glyphs and the 16 colours. Ends on SIGHUP or SIGTERM, and
// when the terminal goes away; ends by any other signal whose default is to end a program.
// With "--shell COMMAND", F12 suspends the screen, runs the command and resumes.
#include "host/Cp437.h"
#include "term/KeyCodes.h"
#include "term/TCursesBackend.h"
#include "term/TerminalSignals.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

void Put(TScreenBuffer& screen, int x, int y, const std::string& cp437, uint8_t attr) {
    for (char c : cp437) {
        if (x >= 0 && x < screen.Width() && y >= 0 && y < screen.Height()) {
            screen.At(x, y) = {static_cast<uint8_t>(c), attr};
        }
        ++x;
    }
}

std::string Describe(const TInputEvent& e, int number, const TScreenBackend& backend) {
    char text[96];
    const char* mouse = nullptr;
    switch (e.kind) {
    case TInputEvent::Kind::Key:
        std::snprintf(text, sizeof text, "#%d Key %04X ch %02X sh %04X", number, e.KeyCode,
                      e.CharCode, e.ShiftState);
        return text;
    case TInputEvent::Kind::Resize:
        std::snprintf(text, sizeof text, "#%d Resize %dx%d", number, backend.Width(),
                      backend.Height());
        return text;
    case TInputEvent::Kind::MouseDown:
        mouse = "Down";
        break;
    case TInputEvent::Kind::MouseUp:
        mouse = "Up";
        break;
    case TInputEvent::Kind::MouseMove:
        mouse = "Move";
        break;
    case TInputEvent::Kind::WheelUp:
        mouse = "WheelUp";
        break;
    case TInputEvent::Kind::WheelDown:
        mouse = "WheelDown";
        break;
    default:
        std::snprintf(text, sizeof text, "#%d Other", number);
        return text;
    }
    std::snprintf(text, sizeof text, "#%d %s x=%d y=%d b=%d sh %04X", number, mouse, e.X, e.Y,
                  e.Buttons, e.ShiftState);
    return text;
}

void Draw(TScreenBuffer& screen, const std::deque<std::string>& log, int colours) {
    const int width = screen.Width();
    for (int y = 0; y < screen.Height(); ++y) {
        Put(screen, 0, y, std::string(static_cast<size_t>(width), ' '), 0x07);
    }
    Put(screen, 0, 0, std::string(static_cast<size_t>(width), ' '), 0x70);
    Put(screen, 1, 0, "Duvizo key echo", 0x70);
    Put(screen, 2, 1, "\xC9" + std::string(30, '\xCD') + "\xBB", 0x1F);
    Put(screen, 2, 2, "\xBA Attenzione! S\x8D \xB0\xB1\xB2\xDB \x10\x11\x17\x7F \xF0\x01  \xBA",
        0x1F);
    Put(screen, 2, 3, "\xC8" + std::string(30, '\xCD') + "\xBC", 0x1F);
    for (int i = 0; i < 16; ++i) {
        const char digit = "0123456789ABCDEF"[i];
        Put(screen, 36 + i, 1, std::string(1, digit), static_cast<uint8_t>(i));
        Put(screen, 36 + i, 2, std::string(1, digit), static_cast<uint8_t>((i << 4) | 0x0F));
    }
    char size[48];
    std::snprintf(size, sizeof size, "Size %dx%d, %d colours", width, screen.Height(), colours);
    Put(screen, 36, 3, size, 0x0E);
    int y = 5;
    for (const std::string& line : log) {
        Put(screen, 1, y++, line, 0x07);
    }
    // The last cell of the screen, which a terminal must be written to with care.
    Put(screen, width - 1, screen.Height() - 1, "\xD9", 0x0E);
}

} // namespace

int main(int argc, char** argv) {
    const char* shellCommand = argc == 3 && std::string(argv[1]) == "--shell" ? argv[2] : nullptr;
    try {
        TCursesBackend backend;
        TScreenBuffer screen;
        std::deque<std::string> log;
        int number = 0;
        for (;;) {
            screen.Resize(backend.Width(), backend.Height());
            Draw(screen, log, backend.ColourCount());
            backend.Flush(screen);
            backend.SetCursor(1, 4, TCursorShape::Underline);
            TInputEvent event;
            const TInputStatus result = backend.ReadEvent(event, -1);
            if (result == TInputStatus::Ended) {
                break;
            }
            if (result != TInputStatus::Event) {
                continue;
            }
            if (event.kind == TInputEvent::Kind::Terminate) {
                break;
            }
            log.push_back(Describe(event, ++number, backend));
            if (shellCommand != nullptr && event.kind == TInputEvent::Kind::Key &&
                event.KeyCode == keys::kbF12) {
                backend.Suspend();
                int ignored = std::system(shellCommand);
                (void)ignored;
                backend.Resume();
            }
            while (static_cast<int>(log.size()) > backend.Height() - 6) {
                log.pop_front();
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "duvizo_keyecho: %s\n", error.what());
        return 1;
    }
    // A signal that ended the loop, other than the three that only ask, ends the program.
    terminal_signals::EndByRememberedSignal();
    return 0;
}
