#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string_view>

// The first 16 bytes of a text as two numbers whose order is the texts' plain byte order, 0
// standing for the bytes beyond the end (a text that ends first orders first, as in the full
// comparison). Kept beside a sort entry, so that most comparisons never reach the text itself,
// which lies elsewhere in memory; equal prefixes leave the decision to the whole texts. Made
// for every entry sorted, so made here, where the compiler sees it.
struct TTextPrefix {
    TTextPrefix() = default;
    explicit TTextPrefix(std::string_view text) : Head(WordAt(text, 0)), Next(WordAt(text, 8)) {}

    auto operator<=>(const TTextPrefix&) const = default;

    uint64_t Head = 0;
    uint64_t Next = 0;

private:
    // Eight bytes of a text from `from` on as one number, the first byte the highest.
    static uint64_t WordAt(std::string_view text, size_t from) {
        uint64_t word = 0;
        if (from + 8 <= text.size()) {
            // One load, its bytes turned round on a little-endian machine.
            std::memcpy(&word, text.data() + from, 8);
            if constexpr (std::endian::native == std::endian::little) {
                word = __builtin_bswap64(word);
            }
            return word;
        }
        for (size_t i = from; i < from + 8; ++i) {
            word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
        }
        return word;
    }
};
