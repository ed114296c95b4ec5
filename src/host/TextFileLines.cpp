/*
 * Turns contents or a named file into a vector of shown lines, by filling a TTextFileLines and
 * making every line at once.
 */
#include "host/TextFileLines.h"

namespace host {
namespace {

std::vector<std::string> AllLines(const TTextFileLines& lines) {
    std::vector<std::string> all;
    all.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        all.push_back(lines.Line(i));
    }
    return all;
}

} // namespace

std::vector<std::string> TextFileLines(std::string_view contents) {
    TTextFileLines lines;
    // The answer is not needed: false only means no further piece is wanted, and there is none.
    lines.Append(contents);
    lines.Finish();
    return AllLines(lines);
}

std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& name) {
    const std::optional<TTextFileLines> lines = ReadTextFile(name);
    if (!lines) {
        return std::nullopt;
    }
    return AllLines(*lines);
}

} // namespace host
