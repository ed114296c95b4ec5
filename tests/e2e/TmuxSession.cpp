/*
 * Runs a program inside a private tmux server, so that a test can type into it, read its screen
 * and learn how it ended. The constructor starts the server with one session; after that, input,
 * screen captures and queries each go through Tmux, which spawns a short-lived client on the same
 * socket. The object itself holds little more than the socket name and the pane's process number.
 * Sending input does not wait for the program to react, so a test follows it with one of the
 * waiting methods, which poll until a condition holds or time runs out. The destructor ends the
 * server.
 */
#include "TmuxSession.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pause between two looks at the pane. Each look also spawns a tmux client, so the real
// interval is longer.
constexpr std::chrono::milliseconds kPollInterval{15};
constexpr const char* kTarget = "main";

// The environment tmux runs in: ours without TMUX (a test may itself run inside tmux), in a
// UTF-8 locale so that the pane's text is kept and captured as UTF-8.
std::vector<std::string> TmuxEnvironment() {
    // LC_ALL and LC_CTYPE take precedence over LANG, so they must go too, or the UTF-8 locale
    // added at the end would have no effect.
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view entry = *e;
        if (entry.starts_with("TMUX=") || entry.starts_with("LANG=") ||
            entry.starts_with("LC_ALL=") || entry.starts_with("LC_CTYPE=")) {
            continue;
        }
        environment.emplace_back(entry);
    }
    environment.emplace_back("LANG=C.UTF-8");
    return environment;
}

// Builds the null-terminated array that posix_spawnp expects. The pointers lead into the strings'
// own buffers, so the vector passed in must outlive the result and stay unchanged while it is
// used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The process number keeps test programs running side by side apart, and the counter separates the
// sessions within one: process 4711 gets duvizo-e2e-4711-0, then duvizo-e2e-4711-1.
std::string UniqueSocketName() {
    static std::atomic<int> counter{0};
    return "duvizo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Always two digits, so the escape byte gives "1b" and a newline "0a". The parameter is unsigned
// because a negative char would widen to more digits than the buffer holds.
std::string HexByte(unsigned char byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// A newline ends a line and does not open another: "a\n\nb\n" gives "a", "" and "b", and empty
// text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& command)
    : TmuxSession(command, TOptions{}) {}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const TOptions& options)
    : socket(UniqueSocketName()) {
    // The ";" arguments separate tmux commands within one client call. The options come before
    // new-session so that they already hold when the pane is made: without a status line the
    // program gets the full height, and remain-on-exit keeps the last screen and the exit status
    // readable after the program ends.
    std::vector<std::string> arguments = {"set-option",
                                          "-g",
                                          "status",
                                          "off",
                                          ";",
                                          "set-option",
                                          "-g",
                                          "remain-on-exit",
                                          "on",
                                          ";",
                                          "set-option",
                                          "-g",
                                          "default-terminal",
                                          options.Term,
                                          ";",
                                          "new-session",
                                          "-d",
                                          "-s",
                                          kTarget,
                                          "-x",
                                          std::to_string(options.Width),
                                          "-y",
                                          std::to_string(options.Height)};
    if (!options.Directory.empty()) {
        arguments.insert(arguments.end(), {"-c", options.Directory});
    }
    // tmux sets TMUX and TERM in the pane itself, so env corrects them there. It then replaces
    // itself with the program, which leaves the pane's process number as the program's own. The
    // caller's variables follow the fixed ones, so a repeated name takes the caller's value.
    arguments.insert(arguments.end(),
                     {"env", "-u", "TMUX", "TERM=" + options.Term, "LANG=C.UTF-8"});
    for (const auto& [name, value] : options.Environment) {
        arguments.push_back(name + "=" + value);
    }
    arguments.insert(arguments.end(), command.begin(), command.end());
    TResult result = Tmux(arguments);
    if (result.Status != 0) {
        throw std::runtime_error("tmux could not start the program: " + result.Output);
    }
    // Kept for Signal and WaitForExit. Text that is not a number gives 0, which Signal takes as no
    // process.
    panePid = std::atoi(Format("#{pane_pid}").c_str());
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
}

// "duvizo" stays as it is, while "keyecho" becomes "duvizo_keyecho". DUVIZO_BIN_DIR chooses the
// directory at run time; unset or empty, it yields to the compiled-in one.
std::string TmuxSession::Program(const std::string& name) {
    std::string file = name.starts_with("duvizo") ? name : "duvizo_" + name;
    const char* dir = std::getenv("DUVIZO_BIN_DIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : DUVIZO_E2E_BIN_DIR) + "/" + file;
}

// Asking for the version needs no server, so this works before any session exists. A tmux that
// cannot be started and one that exits with an error both give false.
bool TmuxSession::Available() {
    pid_t pid = 0;
    std::vector<std::string> argv = {"tmux", "-V"};
    std::vector<char*> args = Pointers(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&pid, "tmux", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TmuxSession::TResult TmuxSession::Tmux(const std::vector<std::string>& arguments) const {
    // The socket name keeps this server apart from the user's own, and the empty configuration
    // file keeps personal settings from changing what the tests see.
    std::vector<std::string> argv = {"tmux", "-L", socket, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = TmuxEnvironment();
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(environment);

    int output[2];
    if (pipe(output) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // Error messages join the normal output, so the exception thrown by the constructor can quote
    // them.
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, "tmux", &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The read loop ends only when no write end is open, so ours must be closed first. Reading to
    // the end before waitpid also keeps a client with much output from blocking on a full pipe.
    close(output[1]);

    TResult result;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        result.Output.append(buffer, static_cast<size_t>(n));
    }
    close(output[0]);
    // Nothing was spawned, so there is no child to wait for; the output carries the reason
    // instead.
    if (failed != 0) {
        result.Output = std::strerror(failed);
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string TmuxSession::Format(const std::string& format) const {
    std::string output = Tmux({"display-message", "-p", "-t", kTarget, format}).Output;
    // Without the trailing newline, callers can compare the result directly, as Running does with
    // "0".
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

// tmux looks each argument up as a key name, such as "Enter" or "M-c"; SendText is the way to type
// such a word as plain letters.
void TmuxSession::SendKeys(const std::vector<std::string>& names) {
    std::vector<std::string> arguments = {"send-keys", "-t", kTarget};
    arguments.insert(arguments.end(), names.begin(), names.end());
    Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) {
    Tmux({"send-keys", "-t", kTarget, "-l", text});
}

// Hexadecimal arguments bypass key names, so escape sequences arrive byte for byte: escape, "[",
// "H" is sent as 1b 5b 48.
void TmuxSession::SendBytes(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-t", kTarget, "-H"};
    for (char c : bytes) {
        arguments.push_back(HexByte(static_cast<unsigned char>(c)));
    }
    Tmux(arguments);
}

namespace {

// Callers count cells from 0 and the SGR mouse protocol from 1: a press of button 0 at x 10, y 5
// ends in "<0;11;6M", and its release in a small "m".
std::string SgrMouse(int code, int x, int y, bool release) {
    return "\033[<" + std::to_string(code) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + (release ? "m" : "M");
}

} // namespace

void TmuxSession::SendMousePress(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, false));
}

void TmuxSession::SendMouseRelease(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, true));
}

void TmuxSession::SendMouseDrag(int x, int y, int button) {
    // The protocol marks motion by adding 32 to the button, so dragging with button 0 sends code
    // 32.
    SendBytes(SgrMouse(32 + button, x, y, false));
}

void TmuxSession::SendMouseClick(int x, int y, int button) {
    SendBytes(SgrMouse(button, x, y, false) + SgrMouse(button, x, y, true));
}

void TmuxSession::SendWheel(int x, int y, bool up) {
    SendBytes(SgrMouse(up ? 64 : 65, x, y, false));
}

std::vector<std::string> TmuxSession::Screen() const {
    return SplitLines(Tmux({"capture-pane", "-p", "-t", kTarget}).Output);
}

std::string TmuxSession::ScreenText() const {
    return Tmux({"capture-pane", "-p", "-t", kTarget}).Output;
}

std::string TmuxSession::ScreenWithColours() const {
    return Tmux({"capture-pane", "-p", "-e", "-t", kTarget}).Output;
}

// The predicate is tried before the deadline is checked, so it runs at least once even with a
// timeout of zero, and once more after the last sleep.
bool TmuxSession::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& predicate,
                            std::chrono::milliseconds timeout) const {
    Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (predicate(Screen())) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

namespace {

bool AnyLineHas(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// The text must lie within one screen line; a phrase wrapped over two lines is not found.
bool TmuxSession::WaitFor(std::string_view text, std::chrono::milliseconds timeout) const {
    return WaitUntil(
        [text](const std::vector<std::string>& lines) { return AnyLineHas(lines, text); }, timeout);
}

// This succeeds at once if the text has not appeared yet, so wait for it to appear before waiting
// for it to go.
bool TmuxSession::WaitForGone(std::string_view text, std::chrono::milliseconds timeout) const {
    return WaitUntil(
        [text](const std::vector<std::string>& lines) { return !AnyLineHas(lines, text); },
        timeout);
}

std::optional<std::string> TmuxSession::LineWith(std::string_view text) const {
    for (const std::string& line : Screen()) {
        if (line.find(text) != std::string::npos) {
            return line;
        }
    }
    return std::nullopt;
}

void TmuxSession::Resize(int width, int height) {
    Tmux({"resize-window", "-t", kTarget, "-x", std::to_string(width), "-y",
          std::to_string(height)});
}

bool TmuxSession::Running() const {
    // Any other answer, including an error message from tmux, counts as not running.
    return Format("#{pane_dead}") == "0";
}

namespace {

// The exit status of a process that has ended but not been reaped (a zombie), from
// /proc/PID/stat; nullopt while it runs.
std::optional<int> ZombieStatus(int pid) {
    FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (file == nullptr) {
        return std::nullopt;
    }
    char buffer[1024] = {};
    size_t length = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    std::string stat(buffer, length);
    // The command name, in parentheses, may hold spaces: the fields follow the last ')'.
    size_t close = stat.rfind(')');
    // The state letter stands two characters after the parenthesis, as in "12 (sh) Z 1".
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z') {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    size_t start = close + 2;
    while (start < stat.size()) {
        size_t end = stat.find_first_of(" \n", start);
        fields.push_back(stat.substr(start, end - start));
        start = end == std::string::npos ? stat.size() : end + 1;
    }
    // Field 52, the exit code as waitpid reports it, is the 50th after the name.
    if (fields.size() < 50) {
        return std::nullopt;
    }
    // The fields were collected from the third on, so field 52 has index 49. It is a raw wait
    // status: 256 means exit status 1, and 15 means ended by signal 15, given as 143.
    int status = std::atoi(fields[49].c_str());
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
    Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        std::string state = Format("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}");
        int dead = 0;
        int status = -1;
        int signal = -1;
        // An ordinary exit reads "1:0:", which fills two numbers and is enough. A death by signal
        // reads "1::15": scanning stops at the empty status, and the next pattern takes the signal
        // and gives 143.
        if (std::sscanf(state.c_str(), "%d:%d:%d", &dead, &status, &signal) >= 2 && dead == 1) {
            return status;
        }
        if (std::sscanf(state.c_str(), "%d::%d", &dead, &signal) == 2 && dead == 1) {
            return 128 + signal;
        }
        // Under load tmux can see the pane's terminal close and then miss the process's end,
        // leaving it a zombie with no status: read the status from the system instead.
        if (state == "1::") {
            if (std::optional<int> zombie = ZombieStatus(panePid)) {
                return zombie;
            }
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void TmuxSession::Signal(int signal) const {
    // The check matters because kill with 0 would signal the test's own process group.
    if (panePid > 0) {
        kill(panePid, signal);
    }
}
