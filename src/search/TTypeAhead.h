#pragma once

#include "query/TPrefixIndex.h"

#include <cstdint>
#include <memory>
#include <string>

// Finds an entry of a list by the beginning of its text, as the user types it: each typed
// character extends the text, and the entry wanted is the next one whose text begins with it,
// compared as UpperCase compares (a to z folded, nothing else). A fresh text is looked for from
// the entry after the focused one, an extended text from the focused one itself, so that a
// longer text that still fits keeps the entry; the search wraps around. The text starts afresh
// after a pause of a second, and when no entry begins with it.
//
// A list whose texts never change (textsFixed) is looked through by a TPrefixIndex once it is
// long enough, so that a key costs the same in a list of a million entries as in a short one.
class TTypeAhead {
public:
    using TTextOf = TPrefixIndex::TTextOf;

    explicit TTypeAhead(bool textsFixed = false) : textsFixed(textsFixed) {}

    // The entry the typed character leads to among count entries, or -1 when none begins with
    // the text (the focus should then stay). now: a clock in milliseconds.
    int Type(char c, uint32_t now, int focused, int count, const TTextOf& textOf);
    // Makes the index of a long list before the first character is typed, so that no key has
    // to wait for it; from `heads` without reading a text when they are given for the count.
    void Prepare(int count, const TTextOf& textOf, const TPrefixIndex::THeads& heads = nullptr);
    // Starts afresh (a key that is not a character, or the focus moved another way).
    void Reset() { typed.clear(); }
    // The list has changed: the index is made again when next needed.
    void ListChanged() { index.reset(); }
    const std::string& Text() const { return typed; }

    // A pause this long starts the text afresh.
    static constexpr uint32_t kPauseMs = 1000;
    // Lists this long, with texts that never change, are indexed.
    static constexpr int kIndexedCount = 20000;

private:
    int Find(const std::string& wanted, int first, int count, const TTextOf& textOf);

    const bool textsFixed;
    std::string typed;
    uint32_t lastTyped = 0;
    std::unique_ptr<TPrefixIndex> index;
};
