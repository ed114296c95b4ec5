/*
 * Holds empty text as nullptr and gives it back as an empty string.
 */
#include "model/SharedText.h"

#include "model/TextFunctions.h"

TSharedText MakeSharedText(std::string_view text) {
    if (text.empty()) {
        return nullptr;
    }
    return std::make_shared<const std::string>(text.substr(0, MaxTextLength));
}

const std::string& TextOf(const TSharedText& text) {
    // Static, so the reference returned for nullptr outlives the call.
    static const std::string empty;
    return text ? *text : empty;
}
