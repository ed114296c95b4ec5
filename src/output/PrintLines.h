#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {
class TPrinter;
class TPrintJob;
} // namespace host

// Starts printing `lines` as one job: the readiness test first (which feeds one empty line),
// then every line, then the job handed over to go on while the program does other things
// (TPrintJob::Advance). None when the printer failed its readiness test: nothing but that test
// was sent.
std::unique_ptr<host::TPrintJob> PrintLines(host::TPrinter& printer,
                                            const std::vector<std::string>& lines);
