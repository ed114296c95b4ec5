/*
 * Keeps at most one print job, in `open`: Ready starts it, the write methods feed it, and
 * HandOverJob closes it and gives it away.
 */
#include "host/TPrinter.h"

#include "host/Cp437.h"

#include <string>

namespace host {

TPrinter::~TPrinter() {
    if (JobOpen()) {
        // EndJob waits for the spooler, so destruction can block for up to timeLimit.
        EndJob();
    }
}

bool TPrinter::Ready() {
    if (!JobOpen()) {
        open = TPrintJob::Start();
        if (!JobOpen()) {
            return false;
        }
    }
    if (open->Write("\n")) {
        return true;
    }
    open.reset();
    return false;
}

bool TPrinter::WriteLine(std::string_view line) {
    if (!JobOpen()) {
        return false;
    }
    std::string bytes = PrintedLineText(line);
    bytes += '\n';
    return open->Write(bytes);
}

bool TPrinter::Write(std::string_view bytes) {
    return JobOpen() && open->Write(bytes);
}

std::unique_ptr<TPrintJob> TPrinter::HandOverJob() {
    if (JobOpen()) {
        open->Close(timeLimit);
    }
    // The move leaves `open` null, so the next Ready starts a new job.
    return std::move(open);
}

bool TPrinter::EndJob() {
    const std::unique_ptr<TPrintJob> job = HandOverJob();
    return job != nullptr && job->Finish() == TPrintJob::TState::Printed;
}

} // namespace host
