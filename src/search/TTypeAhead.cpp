/*
 * Finds list entries by typed text: Type keeps the text and its timing, and Find looks through the
 * index when Prepare has made one, otherwise entry by entry.
 */
#include "search/TTypeAhead.h"

#include "model/TextFunctions.h"

int TTypeAhead::Type(char c, uint32_t now, int focused, int count, const TTextOf& textOf) {
    // Unsigned difference: right across a wrap of the clock too.
    if (!typed.empty() && now - lastTyped >= kPauseMs) {
        typed.clear();
    }
    lastTyped = now;
    const bool extending = !typed.empty();
    typed += c;
    // An empty list is answered here, as Find divides by count. With the last entry focused,
    // focused + 1 equals count and Find wraps it to 0.
    const int item =
        count > 0 ? Find(UpperCase(typed), extending ? focused : focused + 1, count, textOf) : -1;
    if (item < 0) {
        typed.clear();
    }
    return item;
}

void TTypeAhead::Prepare(int count, const TTextOf& textOf, const TPrefixIndex::THeads& heads) {
    // An index is known as current only by its count, so ListChanged must be called even when a
    // change leaves the count the same.
    if (!textsFixed || count < kIndexedCount || (index != nullptr && index->Count() == count)) {
        return;
    }
    if (heads != nullptr && heads->size() == static_cast<size_t>(count)) {
        index = std::make_unique<TPrefixIndex>(heads);
    } else {
        index = std::make_unique<TPrefixIndex>(count, textOf);
    }
}

int TTypeAhead::Find(const std::string& wanted, int first, int count, const TTextOf& textOf) {
    first %= count;
    Prepare(count, textOf);
    if (index != nullptr) {
        return index->Find(wanted, first, textOf);
    }
    for (int step = 0; step < count; ++step) {
        const int item = (first + step) % count;
        if (BeginsUpperCased(textOf(item), wanted)) {
            return item;
        }
    }
    return -1;
}
