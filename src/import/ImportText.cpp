/*
 * Converts before cutting, so that the limit counts CP437 characters of one byte each, not UTF-8
 * bytes.
 */
#include "import/ImportText.h"

#include "host/Transliteration.h"

std::string TTextFitter::Fit(std::string_view utf8, size_t limit) {
    return Cut(host::TransliterateToCp437(utf8), limit);
}

std::string TTextFitter::Cut(std::string cp437, size_t limit) {
    if (cp437.size() > limit) {
        cp437.resize(limit);
        ++cuts;
    }
    return cp437;
}
