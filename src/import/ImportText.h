#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest texts the record and track list editors let a user type, which imported texts
// are cut to; and the longest the catalogue file holds, which texts read back from the
// program's own listings are cut to.
inline constexpr size_t EditorTitleLength = 80;
inline constexpr size_t EditorArtistLength = 80;
inline constexpr size_t EditorNotesLength = 255;
inline constexpr size_t FileTextLength = 255;
inline constexpr size_t TextFileLength = 79;

// Counts the texts an import had to cut.
class TTextFitter {
public:
    // A UTF-8 text as CP437 (characters CP437 lacks in their nearest form), cut to `limit`
    // characters; a cut is counted.
    std::string Fit(std::string_view utf8, size_t limit);
    // A CP437 text cut to `limit` characters; a cut is counted.
    std::string Cut(std::string cp437, size_t limit);

    int Cuts() const { return cuts; }

private:
    int cuts = 0;
};
