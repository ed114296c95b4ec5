#include "output/PrintLines.h"

#include "host/TPrinter.h"
#include "output/GlyphText.h"

std::unique_ptr<host::TPrintJob> PrintListing(host::TPrinter& printer, const TOutputFill& fill) {
    if (!printer.Ready()) {
        return nullptr;
    }
    // After a failed piece the rest would be lost as well: the job has failed, and the buffer
    // drops what follows.
    TOutputBuffer out([&printer](std::string_view piece) { return printer.Write(piece); });
    fill(out);
    out.Finish();
    return printer.HandOverJob();
}

std::unique_ptr<host::TPrintJob> PrintLines(host::TPrinter& printer,
                                            const std::vector<std::string>& lines) {
    return PrintListing(printer, [&lines](TOutputBuffer& out) {
        for (const std::string& line : lines) {
            AddPrintedLine(out, line);
        }
    });
}
