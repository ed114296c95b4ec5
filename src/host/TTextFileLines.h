#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The longest line a text file is shown with; the rest of a longer line is skipped.
inline constexpr size_t kMaxTextFileLine = 255;
// A tab moves to the next column that is a multiple of this.
inline constexpr size_t kTextFileTabStop = 8;
// The most lines of a text file that are kept: as many as one of the program's collections
// holds (MaxCollectionSize).
inline constexpr size_t kMaxTextFileLines = 16380;
// The most bytes of a text file that are read: a file with long lines, or none at all, is
// shown as far as this.
inline constexpr size_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The first lines of a text file, held as the bytes read and where each line starts: a few
// bytes a line. Each line is made into what is shown (CP437, tabs widened, cut to
// kMaxTextFileLine characters) only when it is asked for.
//
// The bytes are given in pieces as they are read (Append), then Finish says that no more come.
// A line ends at CR LF, at CR alone and at LF alone; character 26 ends the file; an empty file
// has no lines, and a last line without an end counts. Reading stops at kMaxTextFileLines lines
// or kMaxTextFileBytes bytes; End tells which, if any, cut the file short. Contents that are
// valid UTF-8 (a leading byte order mark dropped) are taken through the CP437 table, characters
// it lacks becoming "?"; any other contents are CP437 already and kept byte for byte.
class TTextFileLines {
public:
    enum class TEnd {
        Whole,     // the whole file is held
        LineLimit, // the file has more than kMaxTextFileLines lines
        ByteLimit, // the file has more than kMaxTextFileBytes bytes
        Stopped,   // the reader stopped before the end (the program is ending)
    };

    // Takes the next bytes of the file; false once no more are wanted (the end of the file
    // was marked, or a limit is reached).
    bool Append(std::string_view piece);
    // No more bytes come (`end` says why when the reader stopped early): decides between
    // UTF-8 and CP437 for the bytes held.
    void Finish(TEnd end = TEnd::Whole);

    size_t size() const { return starts.size(); }
    bool empty() const { return starts.empty(); }
    // Line `index` (below size()) as it is shown.
    std::string Line(size_t index) const;
    TEnd End() const { return end; }
    // The memory the lines take (the bytes and the line starts, as allocated).
    size_t HeldBytes() const { return bytes.capacity() + starts.capacity() * sizeof(uint32_t); }

private:
    // Makes room for `count` more bytes without going beyond kMaxTextFileBytes in all.
    void Reserve(size_t count);
    void DropByteOrderMark();

    std::vector<char> bytes;      // the file's bytes as far as they are held
    std::vector<uint32_t> starts; // where each line starts in `bytes`
    bool atLineStart = true;      // the next byte starts a line
    bool afterCarriageReturn = false;
    bool full = false; // no more bytes are taken
    bool utf8 = false;
    TEnd end = TEnd::Whole;
};

// Reads the file `name` (opened read-only and found as FindFileInAnyCase finds it, each part of
// its path in any letter case; only a regular file) into lines, in pieces, asking `keepReading`
// (when given) between them: when it answers false reading stops there (TEnd::Stopped). Nothing
// when the file cannot be opened or read. The size the system reports is not relied on: the file
// is read as far as it goes or the limits allow.
std::optional<TTextFileLines> ReadTextFile(const std::string& name,
                                           const std::function<bool()>& keepReading = {});

} // namespace host
