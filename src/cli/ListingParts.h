#pragma once

#include <cstddef>
#include <functional>
#include <string>

class TOutputBuffer;

// Appends entries [from, to) of a listing to the text.
using TEntryFormatter = std::function<void(std::string& text, size_t from, size_t to)>;

// Writes the text of entries [0, count), made by `format` in parts, to `out` as it is made.
// Writing a large listing means reading its entries in their sorted order, each a few
// scattered places in memory, so waiting for memory is most of its cost: the entries are taken
// a window of a few thousand at a time, each window shared out among threads, each formatting
// its own run of entries into a text of its own, and the texts are written in order. Memory
// stays that of one window, however long the listing. `format` must only read the entries.
void PrintInParts(TOutputBuffer& out, size_t count, const TEntryFormatter& format);

// The same, appended to a text.
void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format);
