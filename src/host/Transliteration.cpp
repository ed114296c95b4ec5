#include "host/Transliteration.h"

#include "host/Cp437.h"
#include "host/IcuFunctions.h"

#include <clocale>
#include <iconv.h>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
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

// ICU's romanisation, then its plain-Latin folding, or none when ICU cannot make it.
class TRomaniser {
public:
    explicit TRomaniser(const TIcuFunctions& icu) : icu(icu) {
        UParseError error{};
        UErrorCode status = U_ZERO_ERROR;
        made = icu.OpenTransliterator(u"Any-Latin; Latin-ASCII", -1, UTRANS_FORWARD, nullptr, 0,
                                      &error, &status);
        if (U_FAILURE(status) && made != nullptr) {
            icu.CloseTransliterator(made);
            made = nullptr;
        }
    }
    ~TRomaniser() {
        if (made != nullptr) {
            icu.CloseTransliterator(made);
        }
    }
    TRomaniser(const TRomaniser&) = delete;
    TRomaniser& operator=(const TRomaniser&) = delete;

    const UTransliterator* Get() const { return made; }

private:
    const TIcuFunctions& icu;
    UTransliterator* made = nullptr;
};

// Made once per thread: building it parses the rule sets (milliseconds), and one instance must
// not be used by two threads at once.
const UTransliterator* Romaniser(const TIcuFunctions& icu) {
    thread_local const TRomaniser romaniser(icu);
    return romaniser.Get();
}

// A UTF-8 text as UTF-16, each malformed sequence as U+FFFD.
std::u16string Utf16Of(const TIcuFunctions& icu, std::string_view utf8) {
    // No UTF-8 byte makes more than one UTF-16 unit.
    std::u16string text(utf8.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu.FromUtf8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                 static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    text.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return text;
}

// A UTF-16 text as UTF-8, each lone surrogate as U+FFFD.
std::string Utf8Of(const TIcuFunctions& icu, const std::u16string& text) {
    // No UTF-16 unit makes more than three UTF-8 bytes.
    std::string out(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu.ToUtf8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
               static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

// The text in composed form, so that "e" with a combining acute finds CP437's "é". As it is
// without ICU.
std::string Composed(const TIcuFunctions* icu, std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = icu == nullptr ? nullptr : icu->NfcInstance(&status);
    if (nfc == nullptr || U_FAILURE(status)) {
        return std::string(utf8);
    }
    const std::u16string text = Utf16Of(*icu, utf8);
    const auto length = static_cast<int32_t>(text.size());
    if (icu->IsNormalized(nfc, text.data(), length, &status) && U_SUCCESS(status)) {
        return std::string(utf8);
    }
    status = U_ZERO_ERROR;
    const int32_t needed = icu->Normalize(nfc, text.data(), length, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return std::string(utf8);
    }
    std::u16string composed(static_cast<size_t>(needed) + 1, u'\0');
    status = U_ZERO_ERROR;
    composed.resize(
        static_cast<size_t>(icu->Normalize(nfc, text.data(), length, composed.data(),
                                           static_cast<int32_t>(composed.size()), &status)));
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    return Utf8Of(*icu, composed);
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

UScriptCode ScriptOf(const TIcuFunctions* icu, char32_t character) {
    if (icu == nullptr) {
        return USCRIPT_INVALID_CODE;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = icu->ScriptOf(static_cast<UChar32>(character), &status);
    return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// The Greek letters CP437 has (α, Σ, π, ...) are there as mathematical signs: inside a Greek
// word that is romanised they are romanised with it, so "Σοφία" becomes "Sophia", not "Σophiα".
// Without ICU nothing is known of scripts, and nothing joins.
void JoinNeighboursOfTheSameScript(const TIcuFunctions* icu, std::vector<TChar>& chars) {
    const auto joins = [&](size_t from, size_t to) {
        if (!chars[from].Replace || !chars[from].CodePoint || chars[to].Replace ||
            !chars[to].CodePoint) {
            return false;
        }
        const UScriptCode script = ScriptOf(icu, *chars[to].CodePoint);
        if (script == USCRIPT_LATIN || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
            script == USCRIPT_INVALID_CODE) {
            return false;
        }
        return ScriptOf(icu, *chars[from].CodePoint) == script;
    };
    for (size_t i = 1; i < chars.size(); ++i) {
        chars[i].Replace = chars[i].Replace || joins(i - 1, i);
    }
    for (size_t i = chars.size(); i-- > 1;) {
        chars[i - 1].Replace = chars[i - 1].Replace || joins(i, i - 1);
    }
}

// One character as UTF-8; a lone surrogate as U+FFFD.
std::string Utf8Of(UChar32 character) {
    if (U_IS_SURROGATE(character)) {
        character = 0xFFFD;
    }
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

// Romanises a run of text in place; leaves it as it is when that fails.
void Romanise(const TIcuFunctions& icu, std::u16string& run) {
    const UTransliterator* romaniser = Romaniser(icu);
    if (romaniser == nullptr) {
        return;
    }
    // Room for the usual growth; once more with the room asked for when that is too little.
    auto capacity = static_cast<int32_t>(run.size() * 4 + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::u16string text = run;
        text.resize(static_cast<size_t>(capacity));
        auto length = static_cast<int32_t>(run.size());
        int32_t limit = length;
        UErrorCode status = U_ZERO_ERROR;
        icu.Transliterate(romaniser, text.data(), &length, capacity, 0, &limit, &status);
        if (U_SUCCESS(status)) {
            text.resize(static_cast<size_t>(length));
            run = std::move(text);
            return;
        }
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            return;
        }
        capacity = length;
    }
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
// Without ICU, only glibc's ASCII forms are found.
std::string ReplacedRun(const TIcuFunctions* icu, const std::vector<TChar>& chars, size_t begin,
                        size_t end, TControlPictures pictures) {
    std::u16string run;
    for (size_t i = begin; i < end; ++i) {
        // A malformed byte stays a marker that the romaniser leaves alone and that no CP437
        // character matches, so it becomes "?" below.
        const auto character = static_cast<UChar32>(chars[i].CodePoint.value_or(0xFFFD));
        char16_t units[U16_MAX_LENGTH];
        int32_t length = 0;
        U16_APPEND_UNSAFE(units, length, character);
        run.append(units, static_cast<size_t>(length));
    }
    if (icu != nullptr) {
        Romanise(*icu, run);
    }
    std::string out;
    const auto length = static_cast<int32_t>(run.size());
    for (int32_t i = 0; i < length;) {
        UChar32 character = 0;
        U16_NEXT(run.data(), i, length, character);
        if (const auto byte = KeptAs(static_cast<char32_t>(character), pictures);
            byte && character != 0xFFFD) {
            out += static_cast<char>(*byte);
            continue;
        }
        const std::string ascii =
            character == 0xFFFD ? std::string() : IconvAscii(Utf8Of(character));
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

std::string Transliterated(const TIcuFunctions* icu, std::string_view utf8,
                           TControlPictures pictures) {
    if (AllInCp437(utf8, pictures)) {
        return Utf8ToCp437(utf8); // the common case: nothing to replace
    }
    std::vector<TChar> chars = Decoded(Composed(icu, utf8), pictures);
    JoinNeighboursOfTheSameScript(icu, chars);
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
        out += ReplacedRun(icu, chars, i, end, pictures);
        i = end;
    }
    return out;
}

} // namespace

std::string TransliterateToCp437(std::string_view utf8, TControlPictures pictures) {
    // ICU is loaded only for a text that needs more than CP437 has.
    if (AllInCp437(utf8, pictures)) {
        return Utf8ToCp437(utf8);
    }
    return Transliterated(IcuFunctions(), utf8, pictures);
}

std::string TransliterateToCp437WithoutIcu(std::string_view utf8, TControlPictures pictures) {
    return Transliterated(nullptr, utf8, pictures);
}

} // namespace host
