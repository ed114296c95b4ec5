#pragma once

#include "query/TQuery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A query prepared for matching: which conditions count, the texts looked for upper-cased
// once, the medium code and the time bound.
struct TCompiledQuery {
    bool TitleWanted = false;
    bool ArtistWanted = false;
    bool MediumWanted = false;
    bool TimeWanted = false;
    std::string Title;
    std::string Artist;
    uint8_t MediumCode = 0;
    TTimeBound Time;
};

// What can be wrong with a query: it wants no condition, or the title or artist condition
// without its text.
enum class TQueryProblem : uint8_t { None, Incomplete };

// The prepared query, or what is wrong with it; the caller words the problem.
struct TQueryCompilation {
    std::optional<TCompiledQuery> Query;
    TQueryProblem Problem = TQueryProblem::None;
};

// Prepares a query for matching. Compiling can fail; matching a compiled query cannot.
TQueryCompilation CompileQuery(const TQuery& query);

// Whether `upperText` (already upper-cased, a to z only) occurs as one contiguous piece in
// `text` upper-cased the same way. Only a to z are folded; every other byte, accented letters
// included, must match exactly. An empty piece occurs in every text. Nothing is allocated: a
// search compares every title of a catalogue.
bool ContainsUpperCased(std::string_view text, std::string_view upperText);

// The medium code of a medium button position; a position outside the buttons wants a code no
// record has.
uint8_t WantedMediumCode(uint16_t mediumIndex);
