#include "query/TCompiledQuery.h"

#include "model/ByteBlocks.h"
#include "model/Medium.h"
#include "model/TextFunctions.h"

TQueryCompilation CompileQuery(const TQuery& query) {
    if (query.Empty() || (query.Title && query.Title->empty()) ||
        (query.Artist && query.Artist->empty())) {
        return {std::nullopt, TQueryProblem::Incomplete};
    }
    TCompiledQuery compiled;
    compiled.TitleWanted = query.Title.has_value();
    compiled.ArtistWanted = query.Artist.has_value();
    compiled.MediumWanted = query.Medium.has_value();
    compiled.TimeWanted = query.Time.has_value();
    compiled.Title = UpperCase(query.Title.value_or(""));
    compiled.Artist = UpperCase(query.Artist.value_or(""));
    compiled.MediumCode = query.Medium.value_or(0);
    compiled.Time = query.Time.value_or(TTimeBound{});
    return {std::move(compiled), TQueryProblem::None};
}

namespace {

// Whether the piece occurs at `at` of the text, its first `checked` bytes known to match.
bool MatchesFrom(const char* text, std::string_view upperText, size_t checked) {
    for (size_t i = checked; i < upperText.size(); ++i) {
        if (UpperCaseOf(text[i]) != upperText[i]) {
            return false;
        }
    }
    return true;
}

#if DUVIZO_BYTE_BLOCKS

// The search sixteen positions at a time: the positions where the first two bytes of the piece
// occur upper-cased, then the rest of the piece compared at each of them.
class TBlockSearch {
public:
    TBlockSearch(std::string_view text, std::string_view upperText)
        : text(text), upperText(upperText), last(text.size() - upperText.size()),
          first(_mm_set1_epi8(upperText[0])),
          second(_mm_set1_epi8(upperText.size() > 1 ? upperText[1] : 0)) {}

    bool Found() const {
        const char* bytes = text.data();
        const size_t size = text.size();
        if (size <= BlockBytes) {
            // The bytes following each are the block moved by one; past the end, where a zero
            // byte comes in, the piece cannot begin.
            const __m128i block = LoadFewBytes(bytes, size);
            return FoundAmong(0, Candidates(block, _mm_srli_si128(block, 1)));
        }
        size_t at = 0;
        // While more than two blocks are left: a block and the block of the bytes following.
        for (; at + 2 * BlockBytes < size; at += BlockBytes) {
            if (at > last) {
                return false;
            }
            if (FoundAmong(at, Candidates(LoadBlock(bytes + at), LoadBlock(bytes + at + 1)))) {
                return true;
            }
        }
        // The last 17 to 32 bytes: a block as above, and the block ending at the text's end,
        // whose positions overlap it.
        const uint32_t head = Candidates(LoadBlock(bytes + at), LoadBlock(bytes + at + 1));
        const __m128i end = LoadBlock(bytes + size - BlockBytes);
        const uint32_t tail = Candidates(end, _mm_srli_si128(end, 1));
        return FoundAmong(at, head | tail << (size - BlockBytes - at));
    }

private:
    // Bit i: the first byte of the piece is at i of `here`, the second at i of `next`.
    uint32_t Candidates(__m128i here, __m128i next) const {
        __m128i equal = _mm_cmpeq_epi8(UpperCasedBlock(here), first);
        if (upperText.size() > 1) {
            equal = _mm_and_si128(equal, _mm_cmpeq_epi8(UpperCasedBlock(next), second));
        }
        return BlockBits(equal);
    }

    // Whether the piece is at one of the candidates, bit i standing for position at + i.
    bool FoundAmong(size_t at, uint32_t bits) const {
        if (at > last) {
            return false;
        }
        if (last - at < 2 * BlockBytes) {
            bits &= static_cast<uint32_t>((uint64_t{2} << (last - at)) - 1); // none past the last
        }
        for (; bits != 0; bits &= bits - 1) {
            const size_t position = at + LowestBit(bits);
            if (MatchesFrom(text.data() + position, upperText, 2)) {
                return true;
            }
        }
        return false;
    }

    std::string_view text;
    std::string_view upperText;
    size_t last; // the last position the piece can begin at
    __m128i first;
    __m128i second;
};

#endif

} // namespace

bool ContainsUpperCased(std::string_view text, std::string_view upperText) {
    if (upperText.empty()) {
        return true;
    }
    if (upperText.size() > text.size()) {
        return false;
    }
#if DUVIZO_BYTE_BLOCKS
    return TBlockSearch(text, upperText).Found();
#else
    const char first = upperText[0];
    const size_t last = text.size() - upperText.size();
    for (size_t at = 0; at <= last; ++at) {
        if (UpperCaseOf(text[at]) == first && MatchesFrom(text.data() + at, upperText, 1)) {
            return true;
        }
    }
    return false;
#endif
}

uint8_t WantedMediumCode(uint16_t mediumIndex) {
    return mediumIndex < MediumCount ? MediumCodeOf(mediumIndex) : 0xFF;
}
