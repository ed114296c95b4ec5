#include "output/PrintLines.h"

#include "host/TPrinter.h"

std::unique_ptr<host::TPrintJob> PrintLines(host::TPrinter& printer,
                                            const std::vector<std::string>& lines) {
    if (!printer.Ready()) {
        return nullptr;
    }
    for (const std::string& line : lines) {
        // After a failed line the rest would be lost as well; the job has failed.
        if (!printer.WriteLine(line)) {
            break;
        }
    }
    return printer.HandOverJob();
}
