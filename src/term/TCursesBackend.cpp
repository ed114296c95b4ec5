#include "term/TCursesBackend.h"

// The wide-character curses functions (setcchar, wadd_wch).
#define NCURSES_WIDECHAR 1

#include "host/Cp437.h"
#include "term/TerminalDescription.h"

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
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// --- Process-wide state the signal handlers use (only async-signal-safe operations) ----------

// Signals that end the program when they take their default action (signal(7)), apart from the
// three that ask it to end (kTerminateSignals) and SIGXFSZ, which is ignored: the terminal is
// restored before the signal takes its course. The real-time signals are added at run time.
constexpr int kFatalSignals[] = {SIGABRT, SIGALRM, SIGBUS,  SIGFPE,  SIGILL,    SIGIO,
                                 SIGPIPE, SIGPROF, SIGPWR,  SIGQUIT, SIGSEGV,   SIGSTKFLT,
                                 SIGSYS,  SIGTRAP, SIGUSR1, SIGUSR2, SIGVTALRM, SIGXCPU};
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
volatile sig_atomic_t gResizeRequested = 0;
volatile sig_atomic_t gSuspended = 0;

// The handlers found before ours, by signal number, restored when the back end goes.
struct sigaction gPrevious[NSIG];
bool gReplaced[NSIG] = {};

void RestoreTerminalFromSignal() {
    if (gTerminalFd >= 0) {
        ssize_t ignored = write(gTerminalFd, gResetSequence, gResetLength);
        (void)ignored;
        if (gHaveSavedModes) {
            tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
        }
    }
}

void Wake() {
    if (gWakePipe[1] >= 0) {
        int saved = errno;
        ssize_t ignored = write(gWakePipe[1], "w", 1);
        (void)ignored;
        errno = saved;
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
    Wake();
}

extern "C" void OnResizeSignal(int) {
    gResizeRequested = 1;
    Wake();
}

// Caught rather than ignored, so that programs started later get the default again: the write
// that went beyond the limit fails with EFBIG and the save reports it.
extern "C" void OnFileSizeSignal(int) {}

void Install(int signal, void (*handler)(int), int flags) {
    if (signal <= 0 || signal >= NSIG) {
        return;
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = flags;
    if (sigaction(signal, &action, &gPrevious[signal]) == 0) {
        gReplaced[signal] = true;
    }
}

void InstallHandlers() {
    for (int signal : kFatalSignals) {
        Install(signal, OnFatalSignal, SA_RESETHAND);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        Install(signal, OnFatalSignal, SA_RESETHAND);
    }
    for (int signal : kTerminateSignals) {
        Install(signal, OnTerminateSignal, 0); // no SA_RESTART: a waiting poll returns at once
    }
    Install(SIGWINCH, OnResizeSignal, SA_RESTART);
    Install(SIGXFSZ, OnFileSizeSignal, SA_RESTART);
}

void RemoveHandlers() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (gReplaced[signal]) {
            sigaction(signal, &gPrevious[signal], nullptr);
            gReplaced[signal] = false;
        }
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

// ncursesw writes the terminal in the locale's character set; the glyphs need UTF-8.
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

constexpr int kMaxPoll = 1000; // ms; a wait is cut into pieces no longer than this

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
    gTerminalFd = fileno(options.Output);
    gHaveSavedModes = tcgetattr(gTerminalFd, &gSavedModes) == 0;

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
    PrepareResetSequence();

    if (options.Interactive) {
        if (pipe(gWakePipe) == 0) {
            for (int fd : gWakePipe) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        gTerminateRequested = 0;
        gResizeRequested = 0;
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

TInputStatus TCursesBackend::ReadEvent(TInputEvent& event, int timeoutMs) {
    ApplyCursor();
    const uint32_t start = MilliSeconds();
    bool looked = false; // even a read that does not wait looks at the terminal once
    for (;;) {
        if (gTerminateRequested) {
            gTerminateRequested = 0;
            event = TInputEvent{};
            event.kind = TInputEvent::Kind::Terminate;
            return TInputStatus::Event;
        }
        if (gResizeRequested) {
            gResizeRequested = 0;
            FollowTerminalSize();
        }
        if (!pending.empty()) {
            event = pending.front();
            pending.pop_front();
            return TInputStatus::Event;
        }
        if (ended) {
            return TInputStatus::Ended;
        }
        const uint32_t now = MilliSeconds();
        std::vector<TInputEvent> resolved;
        parser->Expire(now, resolved);
        if (!resolved.empty()) {
            Deliver(resolved);
            continue;
        }
        const int waited = static_cast<int>(now - start);
        if (timeoutMs >= 0 && waited >= timeoutMs && looked) {
            return TInputStatus::Timeout;
        }
        int slice = timeoutMs < 0 ? kMaxPoll : std::clamp(timeoutMs - waited, 0, kMaxPoll);
        if (int expiry = parser->MsUntilExpiry(now); expiry >= 0) {
            slice = std::min(slice, expiry);
        }
        WaitForInput(slice);
        looked = true;
    }
}

bool TCursesBackend::TakeTerminateRequest() {
    if (!gTerminateRequested) {
        return false;
    }
    gTerminateRequested = 0;
    return true;
}

void TCursesBackend::WaitForInput(int timeoutMs) {
    const int input = fileno(options.Input);
    struct pollfd fds[2] = {{input, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
    const int ready = poll(fds, gWakePipe[0] >= 0 ? 2 : 1, timeoutMs);
    if (ready <= 0) {
        return; // the time passed, or a signal came: the caller looks at both
    }
    if (gWakePipe[0] >= 0 && (fds[1].revents & POLLIN)) {
        char drain[16];
        while (read(gWakePipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (fds[0].revents & POLLIN) {
        char bytes[4096];
        const ssize_t count = read(input, bytes, sizeof bytes);
        if (count > 0) {
            std::vector<TInputEvent> events;
            parser->Feed(std::string_view(bytes, static_cast<size_t>(count)), MilliSeconds(),
                         events);
            Deliver(events);
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            InputEnded();
        }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        InputEnded();
    }
}

void TCursesBackend::Deliver(const std::vector<TInputEvent>& events) {
    pending.insert(pending.end(), events.begin(), events.end());
}

void TCursesBackend::InputEnded() {
    if (!ended) {
        ended = true;
        gTerminateRequested = 1;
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
    parser->Reset();
}

// Asks the terminal for its size and reports a change (after SIGWINCH, and after the shell,
// while which a resize reached nobody).
void TCursesBackend::FollowTerminalSize() {
    struct winsize size {};
    if (ioctl(fileno(options.Output), TIOCGWINSZ, &size) != 0 || size.ws_row == 0) {
        return;
    }
    if (size.ws_row != LINES || size.ws_col != COLS) {
        resizeterm(size.ws_row, size.ws_col);
        shownValid = false;
        TInputEvent event;
        event.kind = TInputEvent::Kind::Resize;
        pending.push_back(event);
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
