#pragma once

#include <memory>
#include <string>
#include <string_view>

// An immutable text shared by several objects (a record's artist and its tracks). Empty text
// is held as nullptr.
using TSharedText = std::shared_ptr<const std::string>;

// A shared copy of text, cut to 255 characters; nullptr for empty text.
TSharedText MakeSharedText(std::string_view text);

// The text held, or an empty text for nullptr.
const std::string& TextOf(const TSharedText& text);
