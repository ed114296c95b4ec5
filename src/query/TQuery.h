#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How a track's time is compared with the reference time.
enum class TTimeComparison : uint8_t { Shorter, Equal, Longer };

// A time condition: shorter than, equal to or longer than a reference time.
struct TTimeBound {
    TTimeComparison Comparison = TTimeComparison::Shorter;
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    friend bool operator==(const TTimeBound&, const TTimeBound&) = default;
};

// What a search asks for, as a plain value: each condition it wants, or none. The texts are
// looked for as typed (CP437); the medium is a medium code; the time bound counts for tracks
// only. A search dialog and the command line each translate their own input into this.
struct TQuery {
    std::optional<std::string> Title;
    std::optional<std::string> Artist;
    std::optional<uint8_t> Medium;
    std::optional<TTimeBound> Time;

    // Whether no condition is wanted at all.
    bool Empty() const { return !Title && !Artist && !Medium && !Time; }

    friend bool operator==(const TQuery&, const TQuery&) = default;
};
