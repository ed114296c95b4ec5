#pragma once

#include "host/TTextFileLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The store holding these contents, given to it in one piece.
inline host::TTextFileLines Held(std::string_view contents) {
    host::TTextFileLines lines;
    lines.Append(contents);
    lines.Finish();
    return lines;
}

// Every line the store holds, as it is shown.
inline std::vector<std::string> LinesOf(const host::TTextFileLines& lines) {
    std::vector<std::string> all;
    for (size_t i = 0; i < lines.size(); ++i) {
        all.push_back(lines.Line(i));
    }
    return all;
}

// The lines of the file as host::ReadTextFile reads them; nothing when it cannot be read.
inline std::optional<std::vector<std::string>> ReadLines(const std::string& name) {
    const std::optional<host::TTextFileLines> lines = host::ReadTextFile(name);
    if (!lines) {
        return std::nullopt;
    }
    return LinesOf(*lines);
}
