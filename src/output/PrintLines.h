#pragma once

#include <string>
#include <vector>

namespace host {
class TPrinter;
}

enum class TPrintResult {
    Printed,
    NotReady, // the printer failed its readiness test: nothing but that test was sent
    Failed,   // a line or the job failed after the printer had passed the test
};

// Prints `lines` as one job: the readiness test first (which feeds one empty line), then every
// line, then the end of the job.
TPrintResult PrintLines(host::TPrinter& printer, const std::vector<std::string>& lines);
