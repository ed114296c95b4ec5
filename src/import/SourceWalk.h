#pragma once

#include "import/TaggedFile.h"

#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

// True for files that are plainly no audio by their extension (pictures, text, cue sheets,
// logs, playlists, info files): the import passes them over without a word.
bool PlainlyNotAudio(std::string_view fileName);

// The audio files under the folders (or the files) walked, as the system names them.
struct TSourceFiles {
    std::vector<TTaggedFile> Files;    // tags not read yet
    std::vector<std::string> Problems; // UTF-8: a folder or file that could not be read, and why
    // The folders and files walked so far, by device and inode.
    std::set<std::pair<dev_t, ino_t>> Seen;
};

// Walks `path` (UTF-8) recursively, in name order, adding to `found`: symbolic links are
// followed, each folder and each file is taken once however many ways lead to it (a link back
// to a parent, a hard link, a folder given again or inside another source given), a folder that
// cannot be read is named in the problems and skipped, and files that are plainly no audio are
// left out. A path that is a file is taken as it is.
void WalkSource(const std::string& path, TSourceFiles& found);
