#include "term/TCursesBackend.h"

#include "term/TerminalDescription.h"
#include "term/TerminalSignals.h"

#include <clocale>
#include <cstring>
#include <curses.h>
#include <initializer_list>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Mouse reports: presses and releases (1000), movement while a button is held (1002), in the SGR
// encoding (1006), which has no coordinate limit and names the button released.
constexpr const char* kMouseReportsOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseReportsOff = "\033[?1006l\033[?1002l\033[?1000l";

// The terminfo string of a capability, or nullptr.
const char* Capability(const char* name) {
    char* value = tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// What gives the terminal back when a fault ends the program: no mouse reports, plain
// attributes, a visible cursor, the screen the program started on.
std::string ResetSequence() {
    std::string reset = kMouseReportsOff;
    for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
        if (const char* bytes = Capability(name)) {
            reset += bytes;
        }
    }
    return reset + "\r\n";
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ncursesw writes the terminal in the locale's character set; the glyphs need UTF-8.
void UseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (!LocaleIsUtf8()) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// The key sequences of the terminal description in force, on top of the common ones.
std::vector<keys::TKeySequence> KeySequences(keys::TFunctionKeyLayout layout) {
    std::vector<keys::TKeySequence> table = keys::ExtraKeySequences();
    std::vector<keys::TKeySequence> own = keys::TerminfoKeySequences(Capability, layout);
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

} // namespace

std::string TCursesBackend::Unusable(const TOptions& options) {
    return UnusableTerminalReason(options.TerminalType, fileno(options.Output), kMinColumns,
                                  kMinLines);
}

void TCursesBackend::TScreenDeleter::operator()(void* s) const {
    delscreen(static_cast<SCREEN*>(s));
}

TCursesBackend::TCursesBackend() : TCursesBackend(TOptions{}) {}

TCursesBackend::TCursesBackend(const TOptions& opts) : options(opts) {
    UseUtf8Locale();
    if (std::string reason = Unusable(options); !reason.empty()) {
        throw TScreenUnavailable(reason);
    }
    struct termios modes {};
    const bool haveModes = tcgetattr(fileno(options.Output), &modes) == 0;

    SCREEN* s = newterm(options.TerminalType, options.Output, options.Input);
    if (s == nullptr) {
        throw TScreenUnavailable("the terminal cannot be set up");
    }
    screen.reset(s);
    set_term(s);

    keys::TFunctionKeyLayout layout = keys::TFunctionKeyLayout::Xterm;
    const char* type = termname();
    if (type != nullptr && std::strncmp(type, "linux", 5) == 0) {
        layout = keys::TFunctionKeyLayout::LinuxConsole;
    }
    parser = std::make_unique<TInputParser>(KeySequences(layout), options.EscapeDelayMs);

    // Input is read from the terminal and decoded here, not by curses: curses loses mouse
    // reports that arrive together and types the tail of a sequence cut by a slow link.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    typeahead(-1); // never cut an update short because input is waiting
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    SetUpColours();

    if (options.Interactive) {
        terminal_signals::Install(fileno(options.Output), haveModes ? &modes : nullptr,
                                  ResetSequence());
        WriteRaw(kMouseReportsOn);
    }
    curs_set(0);
}

TCursesBackend::~TCursesBackend() {
    if (options.Interactive) {
        WriteRaw(kMouseReportsOff);
    }
    curs_set(1);
    endwin();
    screen.reset();
    if (options.Interactive) {
        terminal_signals::Drop();
    }
}

void TCursesBackend::Suspend() {
    if (suspended) {
        return;
    }
    if (options.Interactive) {
        WriteRaw(kMouseReportsOff);
    }
    def_prog_mode();
    endwin();
    suspended = true;
    terminal_signals::SetShellRunning(true);
}

void TCursesBackend::Resume() {
    if (!suspended) {
        return;
    }
    suspended = false;
    terminal_signals::SetShellRunning(false);
    reset_prog_mode();
    if (options.Interactive) {
        WriteRaw(kMouseReportsOn);
    }
    FollowTerminalSize();
    clearok(curscr, TRUE);
    shownValid = false;
    cursorDirty = true;
    wrefresh(stdscr);
    parser->Reset();
}

bool TCursesBackend::RequestLines(int lines) {
    if (lines < 1 || !options.Interactive || !isatty(fileno(options.Output))) {
        return false;
    }
    std::string request = "\033[8;" + std::to_string(lines) + ";" + std::to_string(COLS) + "t";
    WriteRaw(request.c_str());
    return true;
}

void TCursesBackend::Beep() {
    beep();
}
