#include "host/TTextFileLines.h"

#include "host/Cp437.h"
#include "host/FileHandle.h"
#include "host/FileNames.h"
#include "host/FileSystemNames.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

constexpr char kEndOfFile = 26;
constexpr std::string_view kLineEndsAndEndOfFile{"\r\n\x1A", 3};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kMaxUtf8Length = 4; // bytes of one character
// How much is read at a time: small enough that a request to stop is seen at once, large
// enough that the asking costs nothing.
constexpr size_t kReadPiece = 256 * 1024;

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (static_cast<uint8_t>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const TUtf8Char c = DecodeUtf8(text);
        if (!c.CodePoint) {
            return false;
        }
        text.remove_prefix(c.Length);
    }
    return true;
}

// How many bytes at the end of `text` are the start of a character that was cut off (0 when
// none): the file was read only as far as that.
size_t CutCharacterLength(std::string_view text) {
    for (size_t back = 1; back <= std::min(kMaxUtf8Length - 1, text.size()); ++back) {
        const auto byte = static_cast<uint8_t>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: the character starts further back
        }
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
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

bool TTextFileLines::Append(std::string_view piece) {
    if (full) {
        return false;
    }
    const size_t room = kMaxTextFileBytes - bytes.size();
    const std::string_view fits = piece.substr(0, room);
    size_t taken = fits.size();
    size_t at = 0;
    while (at < fits.size()) {
        if (fits[at] == kEndOfFile) {
            taken = at;
            full = true;
            break;
        }
        if (afterCarriageReturn) {
            afterCarriageReturn = false;
            if (fits[at] == '\n') { // CR LF: one line end
                ++at;
                continue;
            }
        }
        if (atLineStart) {
            if (starts.size() == kMaxTextFileLines) {
                taken = at;
                full = true;
                end = TEnd::LineLimit;
                break;
            }
            starts.push_back(static_cast<uint32_t>(bytes.size() + at));
            atLineStart = false;
        }
        const size_t lineEnd = fits.find_first_of(kLineEndsAndEndOfFile, at);
        if (lineEnd == std::string_view::npos) {
            break;
        }
        at = lineEnd;
        if (fits[at] != kEndOfFile) {
            atLineStart = true;
            afterCarriageReturn = fits[at] == '\r';
            ++at;
        }
    }
    Reserve(taken);
    bytes.insert(bytes.end(), fits.begin(), fits.begin() + static_cast<std::ptrdiff_t>(taken));
    if (!full && piece.size() > room) {
        // More than may be held; only the end mark may follow without cutting the file short.
        full = true;
        if (piece[room] != kEndOfFile) {
            end = TEnd::ByteLimit;
        }
    }
    return !full;
}

void TTextFileLines::Reserve(size_t count) {
    const size_t needed = bytes.size() + count;
    if (needed > bytes.capacity()) {
        bytes.reserve(std::min(kMaxTextFileBytes, std::max(needed, bytes.capacity() * 2)));
    }
}

void TTextFileLines::Finish(TEnd stoppedBy) {
    full = true;
    if (end == TEnd::Whole) {
        end = stoppedBy;
    }
    const std::string_view held(bytes.data(), bytes.size());
    // A file cut short anywhere but at a line's start may end in the middle of a character.
    const size_t cut =
        end == TEnd::ByteLimit || end == TEnd::Stopped ? CutCharacterLength(held) : 0;
    utf8 = IsValidUtf8(held.substr(0, held.size() - cut));
    if (utf8) {
        bytes.resize(bytes.size() - cut);
        // A line made of nothing but the cut character is no line.
        if (!starts.empty() && starts.back() >= bytes.size()) {
            starts.pop_back();
        }
        DropByteOrderMark();
    }
    if (bytes.capacity() - bytes.size() > bytes.size() / 4) {
        bytes.shrink_to_fit();
    }
    starts.shrink_to_fit();
}

void TTextFileLines::DropByteOrderMark() {
    if (!std::string_view(bytes.data(), bytes.size()).starts_with(kByteOrderMark)) {
        return;
    }
    starts.front() = kByteOrderMark.size();
    if (starts.size() == 1 && bytes.size() == kByteOrderMark.size()) {
        starts.clear(); // the mark alone: an empty file
    }
}

std::string TTextFileLines::Line(size_t index) const {
    const size_t from = starts[index];
    const size_t to = index + 1 < starts.size() ? starts[index + 1] : bytes.size();
    std::string_view raw(bytes.data() + from, to - from);
    if (raw.ends_with('\n')) {
        raw.remove_suffix(1);
    }
    if (raw.ends_with('\r')) {
        raw.remove_suffix(1);
    }
    return ShownLine(raw, utf8);
}

std::optional<TTextFileLines> ReadTextFile(const std::string& name,
                                           const std::function<bool()>& keepReading) {
    const std::optional<std::string> path = FindFileInAnyCase(name);
    if (!path) {
        return std::nullopt;
    }
    // Non-blocking, so that opening a named pipe cannot hang; only regular files are read.
    const TFileHandle file(::open(ToSystemName(*path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    TTextFileLines lines;
    std::vector<char> piece(kReadPiece);
    for (;;) {
        const ssize_t count = ::read(file.Get(), piece.data(), piece.size());
        if (count < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (count == 0 ||
            (count > 0 && !lines.Append({piece.data(), static_cast<size_t>(count)}))) {
            lines.Finish();
            return lines;
        }
        if (keepReading && !keepReading()) {
            lines.Finish(TTextFileLines::TEnd::Stopped);
            return lines;
        }
    }
}

} // namespace host
