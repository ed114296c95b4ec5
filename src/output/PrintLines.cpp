#include "output/PrintLines.h"

#include "host/TPrinter.h"

TPrintResult PrintLines(host::TPrinter& printer, const std::vector<std::string>& lines) {
    if (!printer.Ready()) {
        return TPrintResult::NotReady;
    }
    bool written = true;
    for (const std::string& line : lines) {
        // After a failed line the rest would be lost as well.
        if (!printer.WriteLine(line)) {
            written = false;
            break;
        }
    }
    const bool printed = printer.EndJob();
    return written && printed ? TPrintResult::Printed : TPrintResult::Failed;
}
