#pragma once

#include <string_view>
#include <sys/types.h>

namespace host {

// The printer: the system's print spooler. Each printout is one job, piped to the `lp` command
// found on PATH (which honours LPDEST and PRINTER); a missing spooler or a job that fails is a
// printer that is not ready. Lines are given in CP437 and go out as UTF-8 (PrintedLineText), each
// ended by LF.
class TPrinter {
public:
    TPrinter() = default;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    // Ends a job still open, so that what was written is printed.
    ~TPrinter();

    // Tells whether the printer can be written to: opens a job if none is open and feeds it one
    // empty line, so every call feeds a line. False when `lp` cannot be started or the line
    // cannot be written; such a job is ended at once, and the next call starts a new one.
    bool Ready();

    // Writes `line` as UTF-8 and LF to the open job. False when no job is open or writing fails; a
    // failed write also makes EndJob report failure.
    bool WriteLine(std::string_view line);

    // Closes the open job and waits for the spooler to take it. True when a job was open, every
    // write to it succeeded and `lp` reported success.
    bool EndJob();

    bool JobOpen() const { return spooler > 0; }

private:
    bool StartJob();
    bool Send(std::string_view bytes);

    pid_t spooler = -1;  // the `lp` process of the open job
    int input = -1;      // the pipe to its standard input
    bool failed = false; // a write to the open job failed
};

} // namespace host
