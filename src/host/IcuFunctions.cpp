#include "host/IcuFunctions.h"

#include <dlfcn.h>

namespace host {
namespace {

// The text of a macro's expansion: ICU's headers rename every function to a versioned name
// (utrans_openU to utrans_openU_72), and that name is the symbol to look up.
#define DUVIZO_ICU_TEXT(name) #name
#define DUVIZO_ICU_NAME(name) DUVIZO_ICU_TEXT(name)

// The names the libraries of this ICU are loaded by, as its build gives them.
#define DUVIZO_ICU_LIBRARY(stem)                                                                   \
    "lib" stem U_LIB_SUFFIX_C_NAME_STRING ".so." DUVIZO_ICU_NAME(U_ICU_VERSION_MAJOR_NUM)

template <typename TFunction>
bool Found(void* library, const char* name, TFunction& function) {
    function = reinterpret_cast<TFunction>(::dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<TIcuFunctions> LoadIcuFunctions(const char* commonLibrary, const char* i18nLibrary) {
    // Kept loaded for the rest of the run: the functions are used until its end.
    void* common = ::dlopen(commonLibrary, RTLD_NOW | RTLD_LOCAL);
    void* i18n = common == nullptr ? nullptr : ::dlopen(i18nLibrary, RTLD_NOW | RTLD_LOCAL);
    if (i18n == nullptr) {
        return std::nullopt;
    }
    TIcuFunctions f{};
    const bool all = Found(i18n, DUVIZO_ICU_NAME(utrans_openU), f.OpenTransliterator) &&
                     Found(i18n, DUVIZO_ICU_NAME(utrans_close), f.CloseTransliterator) &&
                     Found(i18n, DUVIZO_ICU_NAME(utrans_transUChars), f.Transliterate) &&
                     Found(common, DUVIZO_ICU_NAME(unorm2_getNFCInstance), f.NfcInstance) &&
                     Found(common, DUVIZO_ICU_NAME(unorm2_isNormalized), f.IsNormalized) &&
                     Found(common, DUVIZO_ICU_NAME(unorm2_normalize), f.Normalize) &&
                     Found(common, DUVIZO_ICU_NAME(u_strFromUTF8WithSub), f.FromUtf8) &&
                     Found(common, DUVIZO_ICU_NAME(u_strToUTF8WithSub), f.ToUtf8) &&
                     Found(common, DUVIZO_ICU_NAME(uscript_getScript), f.ScriptOf);
    return all ? std::optional(f) : std::nullopt;
}

const TIcuFunctions* IcuFunctions() {
    // Loaded by the first caller while any other waits; never unloaded.
    static const std::optional<TIcuFunctions> loaded =
        LoadIcuFunctions(DUVIZO_ICU_LIBRARY("icuuc"), DUVIZO_ICU_LIBRARY("icui18n"));
    return loaded ? &*loaded : nullptr;
}

} // namespace host
