#pragma once

#include <optional>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

namespace host {

// The few functions of ICU's C interface that transliteration uses, taken from its libraries
// when they are first needed rather than linked: most runs of the program transliterate
// nothing, and loading ICU costs every start about a millisecond. The libraries and symbols
// are those of the ICU whose headers the program was built with.
struct TIcuFunctions {
    decltype(&::utrans_openU) OpenTransliterator;
    decltype(&::utrans_close) CloseTransliterator;
    decltype(&::utrans_transUChars) Transliterate;
    decltype(&::unorm2_getNFCInstance) NfcInstance;
    decltype(&::unorm2_isNormalized) IsNormalized;
    decltype(&::unorm2_normalize) Normalize;
    decltype(&::u_strFromUTF8WithSub) FromUtf8;
    decltype(&::u_strToUTF8WithSub) ToUtf8;
    decltype(&::uscript_getScript) ScriptOf;
};

// ICU's functions, loaded once (whichever thread asks first); nullptr when its libraries or
// one of the functions cannot be found.
const TIcuFunctions* IcuFunctions();

// The functions taken from the libraries of these names (the common one first): what
// IcuFunctions() does with ICU's own names, for a test of what a missing library gives.
std::optional<TIcuFunctions> LoadIcuFunctions(const char* commonLibrary, const char* i18nLibrary);

} // namespace host
