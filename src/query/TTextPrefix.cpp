#include "query/TTextPrefix.h"

namespace {

// Eight bytes of a text from `from` on as one number, the first byte the highest.
uint64_t WordAt(std::string_view text, size_t from) {
    uint64_t word = 0;
    for (size_t i = from; i < from + 8; ++i) {
        word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return word;
}

} // namespace

TTextPrefix::TTextPrefix(std::string_view text) : Head(WordAt(text, 0)), Next(WordAt(text, 8)) {}
