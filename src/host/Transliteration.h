#pragma once

#include <string>
#include <string_view>

namespace host {

// Whether the characters CP437 shows in its control range (☺ ♥ → ‼ ⌂) count as CP437's own.
// Text typed as keys replaces them: their bytes are control keys there (→ is Ctrl-Z), so they
// take the nearest form of a character CP437 lacks instead (→ becomes "->", ☺ "?").
enum class TControlPictures { Kept, Replaced };

// A UTF-8 text as CP437, losing as little as it can: every character CP437 has is kept as it is;
// one it lacks is replaced by its nearest CP437 form (ð → d, Œ → OE, — → -, € → EUR, … → ...),
// and letters of other scripts are romanised (Ξένος → Xenos, Москва → Moskva). Only what has no
// sensible form (an emoji, a malformed UTF-8 sequence) becomes "?". Text in decomposed form (a
// letter followed by combining accents, as some file systems store names) is composed first.
// Safe to call from several threads at once.
std::string TransliterateToCp437(std::string_view utf8,
                                 TControlPictures pictures = TControlPictures::Kept);

// The same as it is when ICU's libraries cannot be loaded: the characters CP437 has are kept,
// others take glibc's ASCII form (€ → EUR, ř → r) or become "?"; nothing is romanised or
// composed.
std::string TransliterateToCp437WithoutIcu(std::string_view utf8,
                                           TControlPictures pictures = TControlPictures::Kept);

} // namespace host
