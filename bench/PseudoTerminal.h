#pragma once

// The program on a pseudo-terminal, as the benchmarks that time whole processes drive it.

#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>

// Starts `program` with the argument BENCH on a new pseudo-terminal of 80 x 25 as an xterm,
// running `inChild` in the child first (to change its directory or processor, say). Gives the
// child's process id, -1 when it could not be started, and the terminal in `terminal`.
template <class InChild>
pid_t StartOnTerminal(const std::string& program, int& terminal, InChild inChild) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        inChild();
        ::setenv("TERM", "xterm", 1);
        ::execl(program.c_str(), program.c_str(), "BENCH", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Reads what the program writes to its terminal into `seen`; true once `text` has appeared
// there, false at the end of its output or at the deadline.
inline bool ReadTerminalUntil(int terminal, const std::string& text, std::string& seen,
                              std::chrono::steady_clock::time_point deadline) {
    char buffer[65536];
    while (seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0) {
            return false; // EIO: the program has closed its terminal
        }
        // Only the end can still hold the start of the text.
        seen.append(buffer, static_cast<size_t>(count));
        if (seen.size() > 2 * text.size() + sizeof buffer) {
            seen.erase(0, seen.size() - text.size());
        }
    }
    return true;
}
