/*
 * Makes a catalogue's name usable as a file's base name and swaps base names within a path; an
 * empty name stays empty.
 */
#include "shell/CatalogueFileNames.h"

#include "host/PathNames.h"

#include <algorithm>

std::string CatalogueFileBaseName(std::string_view catalogueName) {
    std::string base(catalogueName);
    std::replace(base.begin(), base.end(), '/', '_');
    if (!base.empty() && base.front() == '.') {
        base.front() = '_';
    }
    return base;
}

std::string WithBaseName(const std::string& fileName, const std::string& baseName) {
    return host::DirectoryPart(fileName) + baseName + host::ExtensionOf(fileName);
}
