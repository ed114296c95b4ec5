#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a listing is written to standard output.
enum class TListFormat : uint8_t { Text, Csv, Json };

// A time condition on tracks: shorter than, equal to or longer than a reference time.
struct TListTime {
    uint16_t Comparison = 0; // 0 shorter, 1 equal, 2 longer, as the track query holds it
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    friend bool operator==(const TListTime&, const TListTime&) = default;
};

// What a listing from the command line asks for. The texts are CP437, as the model keeps
// them; what is not given is left to the preferences (sort key and direction) or not wanted.
struct TListOptions {
    bool Help = false;
    bool Tracks = false;
    std::optional<std::string> Title;
    std::optional<std::string> Artist;
    std::optional<uint16_t> MediumIndex; // the medium button position, CD LP EP Single ...
    std::optional<TListTime> Time;
    std::optional<uint8_t> SortKey;
    bool Reverse = false;
    TListFormat Format = TListFormat::Text;
    std::string Name; // the catalogue's base name, CP437

    friend bool operator==(const TListOptions&, const TListOptions&) = default;
};

// The options, or the message that says what is wrong with them.
struct TListParse {
    std::optional<TListOptions> Options;
    std::string Error;
};

// Reads the arguments of a listing (UTF-8, as the system gives them; "--list" itself is
// skipped wherever it stands). Options take their values after "=" and may stand anywhere;
// "--" ends them. Exactly one catalogue name is wanted, unless --help is asked for. The texts
// are made CP437 as typing is, a character it lacks becoming its nearest form; the name must
// be written in CP437 exactly, as it names a file. A name CP437 cannot write, an empty text, an
// option given twice, and a time condition without --tracks are refused.
TListParse ParseListOptions(const std::vector<std::string>& arguments);

// The text of "duvizo --list --help".
std::string ListUsage();
