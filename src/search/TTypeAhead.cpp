#include "search/TTypeAhead.h"

#include "model/TextFunctions.h"

namespace {

bool BeginsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

int TTypeAhead::Type(char c, uint32_t now, int focused, int count, const TTextOf& textOf) {
    // Unsigned difference: right across a wrap of the clock too.
    if (!typed.empty() && now - lastTyped >= kPauseMs) {
        typed.clear();
    }
    lastTyped = now;
    const bool extending = !typed.empty();
    typed += c;
    const std::string wanted = UpperCase(typed);
    const int first = extending ? focused : focused + 1;
    for (int step = 0; step < count; ++step) {
        const int item = (first + step) % count;
        if (BeginsWith(UpperCase(textOf(item)), wanted)) {
            return item;
        }
    }
    typed.clear();
    return -1;
}
