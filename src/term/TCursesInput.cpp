#include "term/TCursesBackend.h"
#include "term/TerminalSignals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <curses.h>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

// The input half of the curses back end: the terminal's bytes decoded into events, the
// requests to end and the resizes the signal handlers note.

namespace {

constexpr int kMaxPoll = 1000; // ms; a wait is cut into pieces no longer than this

} // namespace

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
        if (terminal_signals::TakeEndRequest()) {
            event = TInputEvent{};
            event.kind = TInputEvent::Kind::Terminate;
            return TInputStatus::Event;
        }
        if (terminal_signals::TakeResize()) {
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
    return terminal_signals::TakeEndRequest();
}

void TCursesBackend::WaitForInput(int timeoutMs) {
    const int input = fileno(options.Input);
    const int wake = terminal_signals::WakeDescriptor();
    struct pollfd fds[2] = {{input, POLLIN, 0}, {wake, POLLIN, 0}};
    const int ready = poll(fds, wake >= 0 ? 2 : 1, timeoutMs);
    if (ready <= 0) {
        return; // the time passed, or a signal came: the caller looks at both
    }
    if (wake >= 0 && (fds[1].revents & POLLIN)) {
        terminal_signals::DrainWake();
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
        terminal_signals::RequestEnd();
    }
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
