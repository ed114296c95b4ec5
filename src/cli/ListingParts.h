#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Appends entries [from, to) of a listing to the text.
using TEntryFormatter = std::function<void(std::string& text, size_t from, size_t to)>;

// Appends the text of entries [0, count), made by `format` in parts. Writing a large listing
// means reading its entries in their sorted order, each a few scattered places in memory, so
// waiting for memory is most of its cost: a large one is shared out among threads, each
// formatting its own run of entries into a text of its own, and the texts are appended in
// order. `format` must only read the entries.
void AppendInParts(std::string& text, size_t count, const TEntryFormatter& format);
