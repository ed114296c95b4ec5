#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Finds an entry of a list by the beginning of its text, as the user types it: each typed
// character extends the text, and the entry wanted is the next one whose text begins with it,
// compared as UpperCase compares (a to z folded, nothing else). A fresh text is looked for from
// the entry after the focused one, an extended text from the focused one itself, so that a
// longer text that still fits keeps the entry; the search wraps around. The text starts afresh
// after a pause of a second, and when no entry begins with it.
class TTypeAhead {
public:
    // The text of an entry, counted from 0.
    using TTextOf = std::function<std::string(int item)>;

    // The entry the typed character leads to among count entries, or -1 when none begins with
    // the text (the focus should then stay). now: a clock in milliseconds.
    int Type(char c, uint32_t now, int focused, int count, const TTextOf& textOf);
    // Starts afresh (a key that is not a character, or the focus moved another way).
    void Reset() { typed.clear(); }
    const std::string& Text() const { return typed; }

    // A pause this long starts the text afresh.
    static constexpr uint32_t kPauseMs = 1000;

private:
    std::string typed;
    uint32_t lastTyped = 0;
};
