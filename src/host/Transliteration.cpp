#include "host/Transliteration.h"

#include "host/Cp437.h"

#include <clocale>
#include <iconv.h>
#include <locale.h>
#include <memory>
#include <optional>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <vector>

namespace host {
namespace {

// The CP437 byte kept for a character, when it has one that may stand here.
std::optional<uint8_t> KeptAs(char32_t character, TControlPictures pictures) {
    const std::optional<uint8_t> byte = UnicodeToCp437(character);
    const bool picture = byte && (*byte < 0x20 || *byte == 0x7F) && character != *byte;
    if (picture && pictures == TControlPictures::Replaced) {
        return std::nullopt;
    }
    return byte;
}

struct TChar {
    std::optional<char32_t> CodePoint; // nullopt for a malformed byte
    bool Replace = false;              // CP437 lacks it, or it joins a word that is romanised
};

// ICU's romanisation, then its plain-Latin folding. Made once per thread: building it parses
// the rule sets (milliseconds), and one instance must not be used by two threads at once.
const icu::Transliterator* Romaniser() {
    thread_local const std::unique_ptr<icu::Transliterator> romaniser = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return romaniser.get();
}

// The text in composed form, so that "e" with a combining acute finds CP437's "é".
std::string Composed(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (nfc->isNormalized(text, status) && U_SUCCESS(status)) {
        return std::string(utf8);
    }
    status = U_ZERO_ERROR;
    const icu::UnicodeString composed = nfc->normalize(text, status);
    std::string out;
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    composed.toUTF8String(out);
    return out;
}

std::vector<TChar> Decoded(std::string_view utf8, TControlPictures pictures) {
    std::vector<TChar> chars;
    while (!utf8.empty()) {
        const TUtf8Char c = DecodeUtf8(utf8);
        chars.push_back({c.CodePoint, !c.CodePoint || !KeptAs(*c.CodePoint, pictures)});
        utf8.remove_prefix(c.Length);
    }
    return chars;
}

UScriptCode ScriptOf(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
    return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// The Greek letters CP437 has (α, Σ, π, ...) are there as mathematical signs: inside a Greek
// word that is romanised they are romanised with it, so "Σοφία" becomes "Sophia", not "Σophiα".
void JoinNeighboursOfTheSameScript(std::vector<TChar>& chars) {
    const auto joins = [&](size_t from, size_t to) {
        if (!chars[from].Replace || !chars[from].CodePoint || chars[to].Replace ||
            !chars[to].CodePoint) {
            return false;
        }
        const UScriptCode script = ScriptOf(*chars[to].CodePoint);
        if (script == USCRIPT_LATIN || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
            script == USCRIPT_INVALID_CODE) {
            return false;
        }
        return ScriptOf(*chars[from].CodePoint) == script;
    };
    for (size_t i = 1; i < chars.size(); ++i) {
        chars[i].Replace = chars[i].Replace || joins(i - 1, i);
    }
    for (size_t i = chars.size(); i-- > 1;) {
        chars[i - 1].Replace = chars[i - 1].Replace || joins(i, i - 1);
    }
}

std::string Utf8Of(char32_t character) {
    std::string out;
    icu::UnicodeString(static_cast<UChar32>(character)).toUTF8String(out);
    return out;
}

// glibc's transliteration of one character to ASCII (€ → EUR, ™ → (TM), → → ->), under the
// C.UTF-8 locale whatever the program's own, so the result does not depend on the user's
// settings. Empty when it has none.
std::string IconvAscii(const std::string& utf8) {
    static const locale_t cLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (cLocale == nullptr) {
        return {};
    }
    const locale_t previous = uselocale(cLocale);
    iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
    std::string out;
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        std::string input = utf8;
        char buffer[64];
        char* in = input.data();
        size_t inLeft = input.size();
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            inLeft == 0) {
            out.assign(buffer, outPtr);
        }
        iconv_close(converter);
    }
    uselocale(previous);
    // glibc writes "?" for what it cannot transliterate: that is no form at all.
    return out.find('?') == std::string::npos ? out : std::string();
}

// The CP437 form of a run of characters CP437 lacks (or that join a romanised word).
std::string ReplacedRun(const std::vector<TChar>& chars, size_t begin, size_t end,
                        TControlPictures pictures) {
    icu::UnicodeString run;
    for (size_t i = begin; i < end; ++i) {
        // A malformed byte stays a marker that the romaniser leaves alone and that no CP437
        // character matches, so it becomes "?" below.
        run.append(static_cast<UChar32>(chars[i].CodePoint.value_or(0xFFFD)));
    }
    if (const icu::Transliterator* romaniser = Romaniser()) {
        romaniser->transliterate(run);
    }
    std::string out;
    for (int32_t i = 0; i < run.length(); i = run.moveIndex32(i, 1)) {
        const UChar32 character = run.char32At(i);
        if (const auto byte = KeptAs(static_cast<char32_t>(character), pictures);
            byte && character != 0xFFFD) {
            out += static_cast<char>(*byte);
            continue;
        }
        const std::string ascii = character == 0xFFFD
                                      ? std::string()
                                      : IconvAscii(Utf8Of(static_cast<char32_t>(character)));
        out += ascii.empty() ? std::string("?") : ascii;
    }
    return out;
}

bool AllInCp437(std::string_view utf8, TControlPictures pictures) {
    while (!utf8.empty()) {
        const TUtf8Char c = DecodeUtf8(utf8);
        if (!c.CodePoint || !KeptAs(*c.CodePoint, pictures)) {
            return false;
        }
        utf8.remove_prefix(c.Length);
    }
    return true;
}

} // namespace

std::string TransliterateToCp437(std::string_view utf8, TControlPictures pictures) {
    if (AllInCp437(utf8, pictures)) {
        return Utf8ToCp437(utf8); // the common case: nothing to replace
    }
    std::vector<TChar> chars = Decoded(Composed(utf8), pictures);
    JoinNeighboursOfTheSameScript(chars);
    std::string out;
    for (size_t i = 0; i < chars.size();) {
        if (!chars[i].Replace) {
            out += static_cast<char>(*UnicodeToCp437(*chars[i].CodePoint));
            ++i;
            continue;
        }
        size_t end = i;
        while (end < chars.size() && chars[end].Replace) {
            ++end;
        }
        out += ReplacedRun(chars, i, end, pictures);
        i = end;
    }
    return out;
}

} // namespace host
