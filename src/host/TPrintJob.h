#pragma once

#include "host/Subprocess.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// One printout on its way to the spooler: an `lp -s` process, in a session of its own with no
// controlling terminal and its output going to /dev/null (so it can neither read the keyboard
// nor draw on the screen), and the pipe to its standard input. Bytes are queued and written as
// the pipe takes them, never waiting for the spooler; Advance moves the job on without
// waiting, so the program can go on reading its input meanwhile.
//
// Once the job is closed the spooler has a time limit to take the rest and end; a spooler
// that has not done so by then is ended with its process group and the job has failed.
class TPrintJob {
public:
    enum class TState { Running, Printed, Failed };

    // Starts the spooler; none when it cannot be started.
    static std::unique_ptr<TPrintJob> Start();

    // A spooler still running is ended with its process group.
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // Queues `bytes` and writes what the pipe takes now. False once a write has failed (the
    // spooler stopped reading or ended): the job can then only fail.
    bool Write(std::string_view bytes);

    // Nothing more will be written: the spooler has `timeLimit` from now to take what is
    // queued and end.
    void Close(std::chrono::milliseconds timeLimit);

    // Writes what the pipe takes and looks whether the spooler has ended, without waiting; a
    // closed job past its time limit is ended. Printed: every byte was taken and `lp` ended
    // with status 0.
    TState Advance();

    // Advances the closed job until it is no longer running, waiting for the spooler (at most
    // until the time limit).
    TState Finish();

    // The spooler's process id (its process group too).
    pid_t SpoolerId() const { return spooler->Id(); }

private:
    TPrintJob(std::unique_ptr<Subprocess> spooler, int input);
    // Writes queued bytes until the pipe is full; false when writing failed.
    bool SendQueued();
    void CloseInput();
    TState Settle(TState state);

    std::unique_ptr<Subprocess> spooler;
    int input;           // the pipe to the spooler's standard input, -1 once closed
    std::string queued;  // bytes not yet taken by the pipe
    size_t sent = 0;     // of `queued`
    bool failed = false; // a write failed
    std::optional<Subprocess::TClock::time_point> deadline; // set when the job is closed
    TState state = TState::Running;
};

} // namespace host
