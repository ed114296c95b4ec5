#pragma once

#include "import/TaggedFile.h"

#include <atomic>
#include <cstddef>
#include <vector>

// Reads the tags of every file into it, several files at a time side by side (each thread
// takes the next file not yet taken, so slow files do not hold the others up). `read` counts
// the files done, for a progress line. Memory stays bounded: only the tags are kept.
// `threads` 0 means as many as the machine has cores. The tags are read by the tag reader
// module (TagReaderModule); without it no file can be read.
void ReadTagsSideBySide(std::vector<TTaggedFile>& files, std::atomic<size_t>& read,
                        unsigned threads = 0);
