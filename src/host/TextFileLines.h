#pragma once

#include "host/TTextFileLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The lines of a text file's contents as the program shows them, in CP437, each made as
// TTextFileLines makes it (and as many as it holds).
std::vector<std::string> TextFileLines(std::string_view contents);

// The lines of the file `name` as ReadTextFile reads them; nothing when it cannot be opened or
// read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& name);

} // namespace host
