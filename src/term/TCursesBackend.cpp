#include "term/TCursesBackend.h"

// The wide-character curses functions (wget_wch, setcchar, wadd_wch).
#define NCURSES_WIDECHAR 1

#include "host/Cp437.h"
#include "term/KeyCodes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// --- Process-wide state the signal handlers use (only async-signal-safe operations) ----------

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kTerminateSignals[] = {SIGHUP, SIGTERM, SIGINT};

// Mouse reports: presses and releases (1000), movement while a button is held (1002), in the SGR
// encoding (1006), which has no coordinate limit and names the button released.
constexpr const char* kMouseReportsOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseReportsOff = "\033[?1006l\033[?1002l\033[?1000l";

char gResetSequence[512];
size_t gResetLength = 0;
int gTerminalFd = -1;
struct termios gSavedModes {};
bool gHaveSavedModes = false;
int gWakePipe[2] = {-1, -1};
volatile sig_atomic_t gTerminateRequested = 0;
volatile sig_atomic_t gSuspended = 0;

struct sigaction gPreviousFatal[std::size(kFatalSignals)];
struct sigaction gPreviousTerminate[std::size(kTerminateSignals)];

void RestoreTerminalFromSignal() {
    if (gTerminalFd >= 0) {
        ssize_t ignored = write(gTerminalFd, gResetSequence, gResetLength);
        (void)ignored;
        if (gHaveSavedModes) {
            tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
        }
    }
}

// Installed with SA_RESETHAND: the signal raised again takes its default action.
extern "C" void OnFatalSignal(int signal) {
    RestoreTerminalFromSignal();
    raise(signal);
}

extern "C" void OnTerminateSignal(int signal) {
    // Ctrl-C in a command shell we run reaches our process group too: it is the shell's.
    if (signal == SIGINT && gSuspended) {
        return;
    }
    gTerminateRequested = 1;
    if (gWakePipe[1] >= 0) {
        int saved = errno;
        ssize_t ignored = write(gWakePipe[1], "t", 1);
        (void)ignored;
        errno = saved;
    }
}

void InstallHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &action, &gPreviousFatal[i]);
    }
    action.sa_handler = OnTerminateSignal;
    action.sa_flags = 0; // no SA_RESTART: a waiting poll returns at once
    for (size_t i = 0; i < std::size(kTerminateSignals); ++i) {
        sigaction(kTerminateSignals[i], &action, &gPreviousTerminate[i]);
    }
}

void RemoveHandlers() {
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &gPreviousFatal[i], nullptr);
    }
    for (size_t i = 0; i < std::size(kTerminateSignals); ++i) {
        sigaction(kTerminateSignals[i], &gPreviousTerminate[i], nullptr);
    }
}

void AppendReset(const char* bytes) {
    if (bytes == nullptr) {
        return;
    }
    size_t length = std::strlen(bytes);
    if (gResetLength + length < sizeof gResetSequence) {
        std::memcpy(gResetSequence + gResetLength, bytes, length);
        gResetLength += length;
    }
}

// The terminfo string of a capability, or nullptr.
const char* Capability(const char* name) {
    char* value = tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void PrepareResetSequence() {
    gResetLength = 0;
    AppendReset(kMouseReportsOff);
    AppendReset(Capability("sgr0"));
    AppendReset(Capability("cnorm"));
    AppendReset(Capability("rmcup"));
    AppendReset("\r\n");
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ncursesw writes and reads the terminal in the locale's character set; the glyphs need UTF-8.
void UseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (!LocaleIsUtf8()) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// DOS numbers colours blue, green, red in bits 0, 1, 2; curses red, green, blue.
short CursesColour(int dos) {
    return static_cast<short>(((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8));
}

// Private key codes for the sequences bound with define_key, far above curses' own.
constexpr int kPrivateKeyBase = 0x4000;

constexpr int kMaxPoll = 1000; // ms; a wait is cut into pieces no longer than this

} // namespace

void TCursesBackend::TScreenDeleter::operator()(void* s) const {
    delscreen(static_cast<SCREEN*>(s));
}

TCursesBackend::TCursesBackend() : TCursesBackend(TOptions{}) {}

TCursesBackend::TCursesBackend(const TOptions& opts) : options(opts) {
    UseUtf8Locale();
    gTerminalFd = fileno(options.Output);
    gHaveSavedModes = tcgetattr(gTerminalFd, &gSavedModes) == 0;

    SCREEN* s = newterm(options.TerminalType, options.Output, options.Input);
    if (s == nullptr) {
        throw std::runtime_error("cannot use this terminal");
    }
    screen.reset(s);
    set_term(s);

    const char* type = termname();
    if (type != nullptr && std::strncmp(type, "linux", 5) == 0) {
        layout = keys::TFunctionKeyLayout::LinuxConsole;
    }

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(25);
    SetUpColours();
    BindMissingKeys();
    PrepareResetSequence();

    if (options.Interactive) {
        if (pipe(gWakePipe) == 0) {
            for (int fd : gWakePipe) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        gTerminateRequested = 0;
        InstallHandlers();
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
        RemoveHandlers();
        for (int& fd : gWakePipe) {
            close(fd);
            fd = -1;
        }
    }
    gTerminalFd = -1;
}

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

void TCursesBackend::BindMissingKeys() {
    // Mouse reports are decoded here, not by curses: it loses reports that arrive together.
    if (const char* mouseKey = Capability("kmous")) {
        define_key(mouseKey, 0);
    }
    const std::vector<keys::TKeySequence>& extras = keys::ExtraKeySequences();
    for (const keys::TKeySequence& extra : extras) {
        if (key_defined(extra.Sequence.c_str()) == 0) {
            int code = kPrivateKeyBase + static_cast<int>(privateKeys.size());
            if (define_key(extra.Sequence.c_str(), code) == OK) {
                privateKeys.push_back(extra.Event);
            }
        }
    }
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

uint32_t TCursesBackend::MilliSeconds() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool TCursesBackend::ReadEvent(TInputEvent& event, int timeoutMs) {
    ApplyCursor();
    uint32_t start = MilliSeconds();
    for (;;) {
        if (gTerminateRequested) {
            gTerminateRequested = 0;
            event = TInputEvent{};
            event.kind = TInputEvent::Kind::Terminate;
            return true;
        }
        if (!pending.empty()) {
            event = pending.front();
            pending.pop_front();
            return true;
        }
        if (ReadPending()) {
            continue;
        }
        int waited = static_cast<int>(MilliSeconds() - start);
        if (timeoutMs >= 0 && waited >= timeoutMs) {
            return false;
        }
        int slice = timeoutMs < 0 ? kMaxPoll : std::min(kMaxPoll, timeoutMs - waited);
        struct pollfd fds[2] = {{fileno(options.Input), POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
        int ready = poll(fds, gWakePipe[0] >= 0 ? 2 : 1, slice);
        if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            // The terminal is gone: as with SIGHUP, the program should save and leave.
            gTerminateRequested = 1;
        }
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            char drain[16];
            while (read(gWakePipe[0], drain, sizeof drain) > 0) {
            }
        }
    }
}

bool TCursesBackend::ReadNow(int& key, wchar_t& character, bool& isKey) {
    wtimeout(stdscr, 0);
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) {
        return false;
    }
    isKey = result == KEY_CODE_YES;
    key = isKey ? static_cast<int>(value) : 0;
    character = isKey ? 0 : static_cast<wchar_t>(value);
    return true;
}

bool TCursesBackend::ReadPending() {
    int key = 0;
    wchar_t character = 0;
    bool isKey = false;
    if (!ReadNow(key, character, isKey)) {
        return false;
    }
    if (isKey) {
        TranslateKey(key);
    } else if (character == 0x1B) {
        TranslateEscape();
    } else {
        TranslateChar(character);
    }
    return true;
}

void TCursesBackend::TranslateChar(wchar_t character) {
    if (auto event = keys::TypedCharEvent(static_cast<char32_t>(character))) {
        Deliver(*event);
    }
}

void TCursesBackend::TranslateKey(int key) {
    if (key == KEY_RESIZE) {
        shownValid = false;
        TInputEvent event;
        event.kind = TInputEvent::Kind::Resize;
        Deliver(event);
        return;
    }
    if (key >= kPrivateKeyBase && key < kPrivateKeyBase + static_cast<int>(privateKeys.size())) {
        Deliver(privateKeys[static_cast<size_t>(key - kPrivateKeyBase)]);
        return;
    }
    if (auto event = keys::CursesKeyEvent(key, layout)) {
        Deliver(*event);
        return;
    }
    if (const char* name = keyname(key)) {
        if (auto event = keys::KeyNameEvent(name)) {
            Deliver(*event);
        }
    }
}

// Alt+key arrives as Esc and the key; a lone Esc has nothing behind it. Escape sequences that
// curses does not know are skipped whole, so their bytes are not taken as typing.
void TCursesBackend::TranslateEscape() {
    int key = 0;
    wchar_t next = 0;
    bool isKey = false;
    if (!ReadNow(key, next, isKey)) {
        Deliver(keys::KeyEvent(keys::kbEsc));
        return;
    }
    if (isKey) {
        // Some terminals send Alt+F-key as Esc and the F-key.
        auto event = keys::CursesKeyEvent(key, layout);
        if (event && event->KeyCode >= keys::kbF1 && event->KeyCode <= keys::kbF10 &&
            (event->KeyCode & 0xFF) == 0) {
            Deliver(keys::KeyEvent(
                static_cast<uint16_t>(keys::kbAltF1 + (event->KeyCode - keys::kbF1))));
            return;
        }
        Deliver(keys::KeyEvent(keys::kbEsc));
        TranslateKey(key);
        return;
    }
    if (next == L'[' || next == L'O') {
        int followingKey = 0;
        wchar_t following = 0;
        bool followingIsKey = false;
        if (ReadNow(followingKey, following, followingIsKey) && !followingIsKey &&
            following != 0x1B) {
            if (next == L'[') {
                TranslateControlSequence(following);
            }
            // "ESC O" and a final byte is a key curses does not know: skipped. Anything else
            // after Alt-O is typing of its own.
            else if (!(following >= 0x40 && following <= 0x7E)) {
                TranslateAltChar(next);
                TranslateChar(following);
            }
            return;
        }
        TranslateAltChar(next);
        if (followingIsKey) {
            TranslateKey(followingKey);
        } else if (following == 0x1B) {
            TranslateEscape();
        }
        return;
    }
    if (next == 0x1B) {
        Deliver(keys::KeyEvent(keys::kbEsc));
        TranslateEscape();
        return;
    }
    TranslateAltChar(next);
}

// Alt and the character after an Esc; Esc and the character when there is no such Alt key.
void TCursesBackend::TranslateAltChar(wchar_t next) {
    if (auto event = keys::AltEvent(static_cast<char32_t>(next))) {
        Deliver(*event);
        return;
    }
    Deliver(keys::KeyEvent(keys::kbEsc));
    TranslateChar(next);
}

// A control sequence curses did not know: a mouse report, or something to skip whole, so that
// its bytes are not taken as typing. `first` is the character after "ESC [".
void TCursesBackend::TranslateControlSequence(wchar_t first) {
    std::vector<TInputEvent> events;
    if (first == L'M') {
        int values[3] = {};
        for (int& value : values) {
            int key = 0;
            wchar_t character = 0;
            bool isKey = false;
            if (!ReadNow(key, character, isKey) || isKey) {
                return;
            }
            value = static_cast<int>(character);
        }
        mouse.DecodeX10(values[0], values[1], values[2], events);
    } else {
        std::string parameters;
        wchar_t character = first;
        int key = 0;
        bool isKey = false;
        // Parameter and intermediate bytes up to the final byte.
        while (!(character >= 0x40 && character <= 0x7E)) {
            if (parameters.size() > 32 || !ReadNow(key, character, isKey) || isKey) {
                return;
            }
            if (!(character >= 0x40 && character <= 0x7E)) {
                parameters += static_cast<char>(character);
            }
        }
        if (first == L'<') {
            mouse.DecodeSgr(parameters, static_cast<char>(character), events);
        }
    }
    for (const TInputEvent& event : events) {
        Deliver(event);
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
    gSuspended = 1;
}

void TCursesBackend::Resume() {
    if (!suspended) {
        return;
    }
    suspended = false;
    gSuspended = 0;
    reset_prog_mode();
    if (options.Interactive) {
        WriteRaw(kMouseReportsOn);
    }
    FollowTerminalSize();
    clearok(curscr, TRUE);
    shownValid = false;
    cursorDirty = true;
    wrefresh(stdscr);
    mouse.Reset();
}

// A resize while the shell ran reached nobody: ask the terminal and report the change.
void TCursesBackend::FollowTerminalSize() {
    struct winsize size {};
    if (ioctl(fileno(options.Output), TIOCGWINSZ, &size) != 0 || size.ws_row == 0) {
        return;
    }
    if (size.ws_row != LINES || size.ws_col != COLS) {
        resizeterm(size.ws_row, size.ws_col);
        TInputEvent event;
        event.kind = TInputEvent::Kind::Resize;
        Deliver(event);
    }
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
