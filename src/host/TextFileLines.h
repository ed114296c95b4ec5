#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The longest line a text file is shown with; the rest of a longer line is skipped.
inline constexpr size_t kMaxTextFileLine = 255;
// A tab moves to the next column that is a multiple of this.
inline constexpr size_t kTextFileTabStop = 8;

// The lines of a text file's contents as the program shows them, in CP437. A line ends at
// CR LF, at CR alone and at LF alone; character 26 ends the file; an empty file has no lines,
// and a last line without an end counts. Tabs are widened to the next tab stop, then each line
// is cut to kMaxTextFileLine characters. Contents that are valid UTF-8 (a leading byte order
// mark dropped) are taken through the CP437 table, characters it lacks becoming "?"; any other
// contents are CP437 already and kept byte for byte.
std::vector<std::string> TextFileLines(std::string_view contents);

// The lines of the file `name`, opened read-only and found as FindFile finds it; nothing when
// it cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& name);

} // namespace host
