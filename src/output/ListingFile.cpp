#include "output/ListingFile.h"

#include "host/Cp437.h"

host::FileStatus WriteListingFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += host::PrintedLineText(line);
        text += '\n';
    }
    return host::SaveFileContents(name, text);
}
