#pragma once

#include "output/TOutputBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class TPrinter;
class TPrintJob;
} // namespace host

// Starts printing a listing as one job: the readiness test first (which feeds one empty line),
// then what `fill` writes (in the printed form: UTF-8 lines ended by LF), handed to the job in
// pieces as it is made, then the job handed over to go on while the program does other things
// (TPrintJob::Advance). None when the printer failed its readiness test: nothing but that test
// was sent.
std::unique_ptr<host::TPrintJob> PrintListing(host::TPrinter& printer, const TOutputFill& fill);

// The same for lines given in CP437, each printed as TPrinter::WriteLine prints it.
std::unique_ptr<host::TPrintJob> PrintLines(host::TPrinter& printer,
                                            const std::vector<std::string>& lines);
