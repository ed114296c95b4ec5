#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Texts looked at sixteen bytes at a time (SSE2, which every x86-64 processor has), without ever
// reading a byte outside them: they live in a mapped catalogue file or in strings, where the byte
// after the end may be the end of the mapping. Elsewhere the callers keep a byte-by-byte path.

#if defined(__SSE2__)
#include <emmintrin.h>
#define DUVIZO_BYTE_BLOCKS 1
#else
#define DUVIZO_BYTE_BLOCKS 0
#endif

inline constexpr size_t BlockBytes = 16;

// Copies `count` bytes (at most BlockBytes) with a few fixed-size copies, which may overlap,
// instead of a call for a copy of any length: the runs copied are a title's words.
inline void CopyFewBytes(char* to, const char* from, size_t count) {
    if (count >= 8) {
        uint64_t head;
        uint64_t tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

#if DUVIZO_BYTE_BLOCKS

// Sixteen bytes from `from`, all of them readable.
inline __m128i LoadBlock(const char* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

// The `count` bytes at `from` (fewer than BlockBytes may be readable), then zero bytes. Built
// from loads of eight, four or one byte, which may overlap, all inside the text.
inline __m128i LoadFewBytes(const char* from, size_t count) {
    uint64_t low = 0;
    uint64_t high = 0;
    if (count >= 8) {
        std::memcpy(&low, from, 8);
        // The last eight bytes, shifted down so that they follow the first eight.
        std::memcpy(&high, from + count - 8, 8);
        high = count > 8 ? high >> (8 * (BlockBytes - count)) : 0;
    } else if (count >= 4) {
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        low = head | (static_cast<uint64_t>(tail) >> (8 * (8 - count)) << 32);
    } else {
        for (size_t i = 0; i < count; ++i) {
            low |= static_cast<uint64_t>(static_cast<uint8_t>(from[i])) << (8 * i);
        }
    }
    return _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low));
}

// One bit per byte of the block: the top bit of each.
inline uint32_t BlockBits(__m128i block) {
    return static_cast<uint32_t>(_mm_movemask_epi8(block));
}

// The block with a..z made A..Z (UpperCaseOf on each byte).
inline __m128i UpperCasedBlock(__m128i block) {
    // a..z moved to the bottom of the signed range, so one signed comparison finds them.
    const __m128i shifted = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
    const __m128i small = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(0x80 + 26)));
    return _mm_sub_epi8(block, _mm_and_si128(small, _mm_set1_epi8('a' - 'A')));
}

// The bytes of the block that are printable ASCII, space to tilde.
inline __m128i PrintableBytes(__m128i block) {
    const __m128i shifted = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - ' ')));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(0x80 + ('~' - ' ' + 1))));
}

#endif

// The position of the lowest bit set; `bits` is not zero.
inline unsigned LowestBit(uint32_t bits) {
    return static_cast<unsigned>(__builtin_ctz(bits));
}
