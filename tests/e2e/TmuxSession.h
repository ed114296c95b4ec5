#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A program running in a private tmux server, driven as a person at a terminal would drive it.
//
//     TmuxSession session(TmuxSession::Program("keyecho"));
//     session.SendKeys({"F1", "M-x"});
//     ASSERT_TRUE(session.WaitFor("#2 Key 2D00")) << session.ScreenText();
//
// Every wait polls the screen until the expected text appears or the timeout passes; nothing
// sleeps a fixed time. The destructor kills the server and with it the program.
class TmuxSession {
public:
    struct TOptions {
        int Width = 80;
        int Height = 25;
        std::string Directory;                                        // empty: the current one
        std::vector<std::pair<std::string, std::string>> Environment; // added to the program's
        std::string Term = "tmux-256color";                           // TERM inside the pane
    };

    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

    // Starts `command` (a program and its arguments, not passed through a shell) in a new
    // server. Throws std::runtime_error when tmux cannot start it.
    explicit TmuxSession(const std::vector<std::string>& command);
    TmuxSession(const std::vector<std::string>& command, const TOptions& options);
    ~TmuxSession();

    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The path of a program built with the project: $DUVIZO_BIN_DIR/NAME, else the build's bin
    // directory. "keyecho" and "duvizo_keyecho" both name duvizo_keyecho; "duvizo" the program.
    static std::string Program(const std::string& name);
    // Whether tmux can be run here at all (tests skip themselves when it cannot).
    static bool Available();

    // tmux key names, one key each: "F1", "S-F1", "C-F5", "M-F3", "M-x", "BTab", "Enter",
    // "Escape", "Up", "C-a", ...
    void SendKeys(const std::vector<std::string>& names);
    void SendKey(const std::string& name) { SendKeys({name}); }
    // Text typed literally (UTF-8).
    void SendText(const std::string& text);
    // Raw bytes, as a terminal sends them (mouse reports, unusual sequences).
    void SendBytes(std::string_view bytes);
    // Mouse reports for a cell (0-based) as a terminal sends them in the SGR mode the curses
    // back end asks for. Buttons: 0 left, 1 middle, 2 right.
    void SendMousePress(int x, int y, int button = 0);
    void SendMouseRelease(int x, int y, int button = 0);
    void SendMouseDrag(int x, int y, int button = 0); // movement with the button held
    void SendMouseClick(int x, int y, int button = 0);
    void SendWheel(int x, int y, bool up);

    // The screen as text lines (capture-pane -p); with colours as escape sequences (-e).
    std::vector<std::string> Screen() const;
    std::string ScreenText() const;
    std::string ScreenWithColours() const;

    // Polls the screen until `text` appears on it (or `predicate` holds, or `text` has gone
    // from it); false on timeout.
    bool WaitFor(std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout) const;
    bool WaitForGone(std::string_view text,
                     std::chrono::milliseconds timeout = kDefaultTimeout) const;
    bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& predicate,
                   std::chrono::milliseconds timeout = kDefaultTimeout) const;
    // The first screen line containing `text`, or nullopt.
    std::optional<std::string> LineWith(std::string_view text) const;

    // Gives the window a new size, as a person resizing the terminal would.
    void Resize(int width, int height);

    // Whether the program is still running; once it has ended, the exit status (the signal
    // number plus 128 when a signal ended it).
    bool Running() const;
    // Waits for the program to end; its exit status, or nullopt on timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout) const;
    // Sends a signal to the program (SIGTERM, SIGHUP, ...).
    void Signal(int signal) const;

    // A tmux format expanded for the pane: "#{cursor_x},#{cursor_y}", "#{cursor_flag}",
    // "#{alternate_on}", "#{mouse_any_flag}", ...
    std::string Format(const std::string& format) const;

private:
    struct TResult {
        int Status = -1;
        std::string Output;
    };
    TResult Tmux(const std::vector<std::string>& arguments) const;

    std::string socket;
    int panePid = 0;
};
