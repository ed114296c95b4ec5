#include "model/TextFunctions.h"

#include <algorithm>
#include <array>

namespace {

// How Transliterate replaces one byte: `Plain` inside the text, `Final` as its last character.
// A capital pair (Ä, Å, Æ, Ö, Ü) has `First` and `Second` letters instead, the second small
// unless the deciding neighbour is a capital.
struct TReplacement {
    std::string_view Plain;
    std::string_view Final;
    char First = 0;
    char Second = 0;
};

using TReplacementTable = std::array<TReplacement, 256>;

constexpr TReplacementTable MakeReplacementTable() {
    TReplacementTable table{};
    auto letter = [&](unsigned char byte, std::string_view plain, std::string_view final) {
        table[byte] = {plain, final};
    };
    auto pair = [&](unsigned char byte, char first, char second) {
        table[byte] = {{}, {}, first, second};
    };
    letter(0x80, "C", "C");
    letter(0x81, "ue", "ue");
    letter(0x82, "e", "e'");
    letter(0x83, "a", "a");
    letter(0x84, "ae", "ae");
    letter(0x85, "a", "a'");
    letter(0x86, "aa", "aa");
    letter(0x87, "c", "c");
    letter(0x88, "e", "e");
    letter(0x89, "e", "e");
    letter(0x8A, "e", "e'");
    letter(0x8B, "i", "i");
    letter(0x8C, "i", "i");
    letter(0x8D, "i", "i'");
    pair(0x8E, 'A', 'E');
    pair(0x8F, 'A', 'A');
    letter(0x90, "E", "E'");
    letter(0x91, "ae", "ae");
    pair(0x92, 'A', 'E');
    letter(0x94, "oe", "oe");
    letter(0x95, "o", "o'");
    letter(0x96, "u", "u");
    letter(0x97, "u", "u'");
    letter(0x98, "y", "y");
    pair(0x99, 'O', 'E');
    pair(0x9A, 'U', 'E');
    letter(0xA0, "a", "a'");
    letter(0xA1, "i", "i'");
    letter(0xA2, "o", "o'");
    letter(0xA3, "u", "u'");
    letter(0xA4, "n", "n");
    letter(0xA5, "N", "N");
    return table;
}

constexpr TReplacementTable Replacements = MakeReplacementTable();

constexpr bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

constexpr std::array<bool, 256> MakePunctuationSet() {
    std::array<bool, 256> set{};
    for (const char c : std::string_view(" \"'(),-.:;`")) {
        set[static_cast<unsigned char>(c)] = true;
    }
    return set;
}

constexpr std::array<bool, 256> Punctuation = MakePunctuationSet();

constexpr bool IsPunctuation(char c) {
    return Punctuation[static_cast<unsigned char>(c)];
}

// Calls emit(char) for each character Transliterate makes of text, stopping after
// MaxTextLength characters.
template <class Emit>
void ForEachTransliterated(std::string_view text, Emit emit) {
    size_t made = 0;
    auto put = [&](char c) {
        if (made == MaxTextLength) {
            return false;
        }
        ++made;
        emit(c);
        return true;
    };
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const TReplacement& replacement = Replacements[static_cast<unsigned char>(text[i])];
        if (replacement.First != 0) {
            // The next character decides, or the previous one at the end; alone, both capitals.
            const bool capitals = text.size() == 1 || IsCapital(text[i < last ? i + 1 : i - 1]);
            if (!put(replacement.First) ||
                !put(capitals ? replacement.Second : static_cast<char>(replacement.Second + 32))) {
                return;
            }
            continue;
        }
        if (replacement.Plain.empty()) {
            if (!put(text[i])) {
                return;
            }
            continue;
        }
        for (const char c : i == last ? replacement.Final : replacement.Plain) {
            if (!put(c)) {
                return;
            }
        }
    }
}

} // namespace

std::string CutText(std::string_view text) {
    return std::string(text.substr(0, std::min(text.size(), MaxTextLength)));
}

uint16_t MaxWord(uint16_t a, uint16_t b) {
    return std::max(a, b);
}

uint16_t MinWord(uint16_t a, uint16_t b) {
    return std::min(a, b);
}

std::string UpperCase(std::string_view text) {
    std::string result = CutText(text);
    std::transform(result.begin(), result.end(), result.begin(), Upper);
    return result;
}

std::string StripPunctuation(std::string_view text) {
    std::string result = CutText(text);
    std::erase_if(result, IsPunctuation);
    return result;
}

std::string Transliterate(std::string_view text) {
    std::string result;
    result.reserve(std::min(text.size() + 8, MaxTextLength));
    ForEachTransliterated(text, [&](char c) { result.push_back(c); });
    return result;
}

uint16_t SpaceCount(std::string_view text) {
    return static_cast<uint16_t>(std::count(text.begin(), text.end(), ' '));
}

std::string KeyText(std::string_view text) {
    std::string result;
    result.reserve(std::min(text.size(), MaxTextLength));
    ForEachTransliterated(text, [&](char c) {
        if (!IsPunctuation(c)) {
            result.push_back(Upper(c));
        }
    });
    return result;
}
