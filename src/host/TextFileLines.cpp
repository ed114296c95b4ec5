#include "host/TextFileLines.h"

#include "host/Cp437.h"
#include "host/FileContents.h"

#include <algorithm>

namespace host {
namespace {

constexpr char kEndOfFile = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kMaxUtf8Length = 4; // bytes of one character

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const TUtf8Char c = DecodeUtf8(text);
        if (!c.CodePoint) {
            return false;
        }
        text.remove_prefix(c.Length);
    }
    return true;
}

// One line as shown. Tabs are taken from the file's own bytes, before any decoding: in UTF-8
// a byte below 0x80 is always a character of its own, while a decoded character such as "○"
// has the tab's CP437 byte and must stay a picture.
std::string ShownLine(std::string_view raw, bool utf8) {
    std::string line;
    while (!raw.empty() && line.size() < kMaxTextFileLine) {
        const size_t tab = raw.find('\t');
        // Enough bytes for the characters that still fit, however long the line is.
        const size_t room = (kMaxTextFileLine - line.size()) * kMaxUtf8Length;
        const std::string_view part = raw.substr(0, std::min(tab, room));
        line += utf8 ? Utf8ToCp437(part) : std::string(part);
        if (tab == std::string_view::npos) {
            break;
        }
        line.resize((line.size() / kTextFileTabStop + 1) * kTextFileTabStop, ' ');
        raw.remove_prefix(tab + 1);
    }
    line.resize(std::min(line.size(), kMaxTextFileLine));
    return line;
}

} // namespace

std::vector<std::string> TextFileLines(std::string_view contents) {
    contents = contents.substr(0, contents.find(kEndOfFile));
    const bool utf8 = IsValidUtf8(contents);
    if (utf8 && contents.starts_with(kByteOrderMark)) {
        contents.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> lines;
    while (!contents.empty()) {
        const size_t end = contents.find_first_of("\r\n");
        lines.push_back(ShownLine(contents.substr(0, end), utf8));
        if (end == std::string_view::npos) {
            break;
        }
        size_t next = end + 1;
        if (contents[end] == '\r' && next < contents.size() && contents[next] == '\n') {
            ++next;
        }
        contents.remove_prefix(next);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& name) {
    std::string contents;
    if (ReadFileContents(name, contents) != FileStatus::Ok) {
        return std::nullopt;
    }
    return TextFileLines(contents);
}

} // namespace host
