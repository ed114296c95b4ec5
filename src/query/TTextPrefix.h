#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

// The first 16 bytes of a text as two numbers whose order is the texts' plain byte order, 0
// standing for the bytes beyond the end (a text that ends first orders first, as in the full
// comparison). Kept beside a sort entry, so that most comparisons never reach the text itself,
// which lies elsewhere in memory; equal prefixes leave the decision to the whole texts.
struct TTextPrefix {
    TTextPrefix() = default;
    explicit TTextPrefix(std::string_view text);

    auto operator<=>(const TTextPrefix&) const = default;

    uint64_t Head = 0;
    uint64_t Next = 0;
};
