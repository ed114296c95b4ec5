/*
 * Cuts, upper-cases, strips and transliterates CP437 text one byte at a time, and builds sort keys
 * that combine these steps. The lookup tables are computed at compile time, the key table from the
 * replacement and punctuation tables, so a change to either of those reaches the keys too.
 * Transliterate and AppendKeyText share TransliterateAt for replaced bytes, which keeps their
 * spellings the same. The functions keep no state between calls.
 */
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

// Bytes given no entry, 0x93 for instance, keep an empty Plain and a zero First, which is how
// IsReplaced and TransliterateAt know to leave them as they are.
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

constexpr std::array<bool, 256> MakePunctuationSet() {
    std::array<bool, 256> set{};
    for (const char c : std::string_view(" \"'(),-.:;`")) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise become a
        // negative index.
        set[static_cast<unsigned char>(c)] = true;
    }
    return set;
}

constexpr std::array<bool, 256> Punctuation = MakePunctuationSet();

constexpr bool IsPunctuation(char c) {
    return Punctuation[static_cast<unsigned char>(c)];
}

constexpr bool IsReplaced(char c) {
    const TReplacement& replacement = Replacements[static_cast<unsigned char>(c)];
    return replacement.First != 0 || !replacement.Plain.empty();
}

// What a character becomes in a key: itself upper-cased, Dropped when StripPunctuation
// removes it, or Replaced when Transliterate replaces it first.
constexpr int16_t Dropped = -1;
// Both markers are negative so that they can't collide with a byte value of 0 to 255; this is also
// why the table holds int16_t.
constexpr int16_t Replaced = -2;

constexpr std::array<int16_t, 256> MakeKeyCharacters() {
    std::array<int16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // 'b' gives 'B', '-' gives Dropped and 0x81 gives Replaced, its letters being looked up
        // one by one later.
        table[byte] = IsReplaced(c)      ? Replaced
                      : IsPunctuation(c) ? Dropped
                                         : static_cast<unsigned char>(UpperCaseOf(c));
    }
    return table;
}

constexpr std::array<int16_t, 256> KeyCharacters = MakeKeyCharacters();

// The characters Transliterate makes of text[index]: up to three, written to `out`; returns
// how many.
size_t TransliterateAt(std::string_view text, size_t index, char* out) {
    const char byte = text[index];
    const TReplacement& replacement = Replacements[static_cast<unsigned char>(byte)];
    if (replacement.First != 0) {
        // The next character decides, or the previous one at the end; alone, both capitals.
        const size_t last = text.size() - 1;
        // 0x9A before "ber" gives "Ue", before "BER" "UE"; at the end of "MEN" plus 0x9A the
        // previous 'N' makes it "UE". Testing last == 0 first keeps index - 1 from going below
        // zero in a one-byte text.
        const bool capitals = last == 0 || IsCapital(text[index < last ? index + 1 : index - 1]);
        out[0] = replacement.First;
        out[1] = capitals ? replacement.Second : static_cast<char>(replacement.Second + 32);
        return 2;
    }
    if (replacement.Plain.empty()) {
        out[0] = byte;
        return 1;
    }
    // The end meant is that of the whole text passed in, not of the cut result: "caf" plus 0x82
    // becomes "cafe'", but with an "s" after it "cafes".
    const std::string_view letters =
        index + 1 == text.size() ? replacement.Final : replacement.Plain;
    letters.copy(out, letters.size());
    return letters.size();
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
    std::transform(result.begin(), result.end(), result.begin(), UpperCaseOf);
    return result;
}

bool BeginsUpperCased(std::string_view text, std::string_view upperPrefix) {
    // Keeps text[i] within bounds below; an empty prefix matches every text.
    if (upperPrefix.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < upperPrefix.size(); ++i) {
        if (UpperCaseOf(text[i]) != upperPrefix[i]) {
            return false;
        }
    }
    return true;
}

std::string StripPunctuation(std::string_view text) {
    std::string result = CutText(text);
    // The cut comes first, so punctuation among the first 255 characters uses up length even
    // though it is then removed.
    std::erase_if(result, IsPunctuation);
    return result;
}

std::string Transliterate(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size() && result.size() < MaxTextLength; ++i) {
        char letters[3];
        const size_t count = TransliterateAt(text, i, letters);
        // A replacement can be split at the limit: with 254 characters written, "ae" adds just its
        // 'a'.
        result.append(letters, std::min(count, MaxTextLength - result.size()));
    }
    return result;
}

uint16_t SpaceCount(std::string_view text) {
    return static_cast<uint16_t>(std::count(text.begin(), text.end(), ' '));
}

void AppendKeyText(std::string& to, std::string_view text) {
    // Built in place through one table: keys are made for every track read.
    char key[MaxTextLength];
    // Can't pass the buffer's end, since each kept character has first been taken off room.
    size_t length = 0;
    auto keep = [&](char c) {
        if (const int16_t kept = KeyCharacters[static_cast<unsigned char>(c)]; kept >= 0) {
            key[length++] = static_cast<char>(kept);
        }
    };
    // Counts characters as Transliterate would write them, before punctuation is dropped, so the
    // cut falls where the three separate steps put it: 255 spaces followed by "A" give an empty
    // key.
    size_t room = MaxTextLength;
    for (size_t i = 0; i < text.size() && room > 0; ++i) {
        if (KeyCharacters[static_cast<unsigned char>(text[i])] != Replaced) {
            --room;
            keep(text[i]);
            continue;
        }
        char letters[3];
        const size_t count = std::min(TransliterateAt(text, i, letters), room);
        room -= count;
        // Replacement letters go through the table as well: a final 0x82 gives "e'", of which 'E'
        // is kept and the apostrophe dropped.
        std::for_each(letters, letters + count, keep);
    }
    to.append(key, length);
}

std::string KeyText(std::string_view text) {
    std::string key;
    AppendKeyText(key, text);
    return key;
}
