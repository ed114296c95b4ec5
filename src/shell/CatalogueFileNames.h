#pragma once

#include "model/CatalogueFile.h" // CatalogueExtension

#include <string>
#include <string_view>

// File names made from a catalogue's name.

// The base name of a file named after a catalogue: the name with every "/", and a "." that
// begins it, turned into "_", so that the file lands in the directory meant ("../zz" gives
// "_._zz", "/tmp/x" gives "_tmp_x") and is not hidden.
std::string CatalogueFileBaseName(std::string_view catalogueName);

// The same file name with its base name (between its directory and its extension) replaced.
std::string WithBaseName(const std::string& fileName, const std::string& baseName);
