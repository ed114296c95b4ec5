#pragma once

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

// The text of /proc/PID/stat; empty when the process has gone meanwhile (reading the file of
// a process that has just ended fails, which a stream would throw for).
inline std::string ProcessStat(const std::filesystem::path& stat) {
    const int descriptor = ::open(stat.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return "";
    }
    char buffer[512];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    ::close(descriptor);
    return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : "";
}

// Whether a process of group `group` still runs. One that has ended but is still a zombie
// (until its parent, or the system's init for an orphan, reaps it) no longer counts.
inline bool ProcessGroupRuns(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front()))) {
            continue;
        }
        const std::string line = ProcessStat(entry.path() / "stat");
        const size_t end = line.rfind(')');
        if (end == std::string::npos) {
            continue;
        }
        // After the command in brackets: the state, the parent, the process group.
        std::istringstream fields(line.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        if (fields >> state >> parent >> processGroup && processGroup == group && state != 'Z' &&
            state != 'X') {
            return true;
        }
    }
    return false;
}

// Whether no process of group `group` runs any more within a few seconds (one that was sent a
// signal takes a moment to go).
inline bool ProcessGroupGone(pid_t group) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ProcessGroupRuns(group)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits (a few seconds at most) until a started program has written the file `path`.
inline bool FileAppears(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(path) || std::filesystem::file_size(path) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
