#include "model/Normalise.h"

#include "model/TextFunctions.h"

namespace {

bool IsArticle(std::string_view word) {
    return word == "THE" || word == "I";
}

// One word of two: the second word first; an article in front is dropped.
std::string CodeOfTwoWords(std::string_view text, bool& uncertain) {
    const size_t space = text.find(' ');
    const std::string_view first = text.substr(0, space);
    const std::string_view second = text.substr(space + 1);
    if (IsArticle(first)) {
        return std::string(second);
    }
    uncertain = true;
    std::string code(second);
    code += first;
    return code;
}

// "A & B": each side coded on its own, one space around the ampersand dropped.
std::string CodeAroundAmpersand(std::string_view text, size_t ampersand, bool& uncertain) {
    std::string_view before = text.substr(0, ampersand);
    std::string_view after = text.substr(ampersand + 1);
    if (before.ends_with(' ')) {
        before.remove_suffix(1);
    }
    if (after.starts_with(' ')) {
        after.remove_prefix(1);
    }
    std::string code = Normalise(before, uncertain);
    code += '&';
    code += Normalise(after, uncertain);
    return code;
}

// Three words or more, no ampersand: all words run together, a leading article dropped.
std::string CodeOfManyWords(std::string_view text, bool& uncertain) {
    uncertain = true;
    const size_t space = text.find(' ');
    if (IsArticle(text.substr(0, space))) {
        return StripPunctuation(text.substr(space + 1));
    }
    return StripPunctuation(text);
}

} // namespace

std::string Normalise(std::string_view name, bool& uncertain) {
    std::string text = UpperCase(Transliterate(name));
    // "DE" joins the word after it: "CASA DE SOL" is coded as "CASA DESOL".
    if (const size_t de = text.find(" DE "); de != std::string::npos) {
        text.erase(de + 3, 1);
    }
    std::string code;
    const uint16_t spaces = SpaceCount(text);
    if (spaces == 0) {
        code = std::move(text);
    } else if (spaces == 1) {
        code = CodeOfTwoWords(text, uncertain);
    } else if (const size_t ampersand = text.find('&'); ampersand != std::string::npos) {
        code = CodeAroundAmpersand(text, ampersand, uncertain);
    } else {
        code = CodeOfManyWords(text, uncertain);
    }
    return CutText(code);
}
