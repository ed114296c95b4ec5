#include "query/TCompiledQuery.h"

#include "model/Medium.h"
#include "model/TextFunctions.h"

TQueryCompilation CompileQuery(const TQuery& query) {
    if (query.Empty() || (query.Title && query.Title->empty()) ||
        (query.Artist && query.Artist->empty())) {
        return {std::nullopt, TQueryProblem::Incomplete};
    }
    TCompiledQuery compiled;
    compiled.TitleWanted = query.Title.has_value();
    compiled.ArtistWanted = query.Artist.has_value();
    compiled.MediumWanted = query.Medium.has_value();
    compiled.TimeWanted = query.Time.has_value();
    compiled.Title = UpperCase(query.Title.value_or(""));
    compiled.Artist = UpperCase(query.Artist.value_or(""));
    compiled.MediumCode = query.Medium.value_or(0);
    compiled.Time = query.Time.value_or(TTimeBound{});
    return {std::move(compiled), TQueryProblem::None};
}

bool ContainsUpperCased(std::string_view text, std::string_view upperText) {
    if (upperText.empty()) {
        return true;
    }
    if (upperText.size() > text.size()) {
        return false;
    }
    const char first = upperText[0];
    // The first byte of the piece matches itself and, for a capital, its small letter.
    const char firstSmall =
        first >= 'A' && first <= 'Z' ? static_cast<char>(first + ('a' - 'A')) : first;
    const std::string_view rest = upperText.substr(1);
    const size_t last = text.size() - upperText.size();
    for (size_t at = 0; at <= last; ++at) {
        const char c = text[at];
        if ((c == first || c == firstSmall) && BeginsUpperCased(text.substr(at + 1), rest)) {
            return true;
        }
    }
    return false;
}

uint8_t WantedMediumCode(uint16_t mediumIndex) {
    return mediumIndex < MediumCount ? MediumCodeOf(mediumIndex) : 0xFF;
}
