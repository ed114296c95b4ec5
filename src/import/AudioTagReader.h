#pragma once

#include "import/TaggedFile.h"

#include <string>

// The one door to the tag library: everything the import needs of an audio file, as plain
// values. Safe to call from several threads at once once PrepareTagReading has run.

// Fills the tag library's shared tables that it would otherwise fill, without a lock, the
// first time a file needs them. Call once before reading tags in several threads.
void PrepareTagReading();

// Reads the tags and the stream's length of one file. The file is only read: no tag is
// written, and the audio itself is not copied into memory.
TAudioTags ReadAudioTags(const std::string& path);
