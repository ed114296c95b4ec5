#pragma once

#include "import/TaggedFile.h"

#include <string>
#include <string_view>
#include <vector>

// True for files that are plainly no audio by their extension (pictures, text, cue sheets,
// logs, playlists, info files): the import passes them over without a word.
bool PlainlyNotAudio(std::string_view fileName);

// The audio files under a folder (or the one file given), as the system names them.
struct TSourceFiles {
    std::vector<TTaggedFile> Files;    // tags not read yet
    std::vector<std::string> Problems; // UTF-8: a folder or file that could not be read, and why
};

// Walks `path` (UTF-8) recursively, in name order: symbolic links are followed, each folder is
// walked once however many ways lead to it (so a link back to a parent ends there), a folder
// that cannot be read is named in the problems and skipped, and files that are plainly no
// audio are left out. A path that is a file is taken as it is.
void WalkSource(const std::string& path, TSourceFiles& found);
