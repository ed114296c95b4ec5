#pragma once

#include "host/TPrintJob.h"

#include <chrono>
#include <memory>
#include <string_view>

namespace host {

// The printer: the system's print spooler. Each printout is one job, piped to the `lp` command
// found on PATH (which honours LPDEST and PRINTER); a missing spooler or a job that fails is a
// printer that is not ready. Lines are given in CP437 and go out as UTF-8 (PrintedLineText), each
// ended by LF. Writing never waits for the spooler: lines are queued for the job (TPrintJob).
class TPrinter {
public:
    // How long a spooler has, once a job is complete, to take it and end.
    static constexpr std::chrono::milliseconds DefaultTimeLimit = std::chrono::seconds(15);

    TPrinter() = default;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    // Ends a job still open, so that what was written is printed.
    ~TPrinter();

    // Tells whether the printer can be written to: opens a job if none is open and feeds it one
    // empty line, so every call feeds a line. False when `lp` cannot be started or the line
    // cannot be written; such a job is ended at once, and the next call starts a new one.
    bool Ready();

    // Queues `line` as UTF-8 and LF for the open job. False when no job is open or writing has
    // failed; a failed write also makes the job fail.
    bool WriteLine(std::string_view line);

    // Queues bytes already in the printed form (UTF-8 lines, each ended by LF) for the open
    // job, as WriteLine does a line.
    bool Write(std::string_view bytes);

    // Hands the open job over complete: the spooler has TimeLimit() from now to take it and
    // end. The job goes on while the caller does other things (TPrintJob::Advance); none when
    // no job was open.
    std::unique_ptr<TPrintJob> HandOverJob();

    // Hands the open job over and waits until the spooler has taken it (at most TimeLimit()).
    // True when a job was open, every write to it succeeded and `lp` reported success.
    bool EndJob();

    bool JobOpen() const { return open != nullptr; }

    std::chrono::milliseconds TimeLimit() const { return timeLimit; }
    // Tests shorten the limit so that a stuck spooler gives up at once.
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit = limit; }

private:
    std::unique_ptr<TPrintJob> open; // the job being written
    std::chrono::milliseconds timeLimit = DefaultTimeLimit;
};

} // namespace host
