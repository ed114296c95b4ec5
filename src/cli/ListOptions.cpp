/*
 * Reads the arguments of a listing into options or gives the first fault as a message, and holds
 * the usage text. Each argument goes to Name or to Option; Option checks that a value is present
 * or absent as needed, and passes it to the method for its kind. These methods report through the
 * shared `error`, and once that is set the loop in Read stops and the options are dropped. Rules
 * that link several arguments wait for Check, because the arguments may come in any order.
 */
#include "cli/ListOptions.h"

#include "host/FileSystemNames.h"
#include "host/Transliteration.h"
#include "model/SortOrders.h"

#include <array>
#include <charconv>
#include <functional>
#include <set>
#include <string_view>

namespace {

// The medium names --medium takes, in the order of the medium buttons.
constexpr std::array<std::string_view, 6> MediumNames = {"CD",     "LP",       "EP",
                                                         "SINGLE", "CASSETTE", "VIDEO"};
// The position of a word here is stored as the sort key, so a change of order changes what each
// word selects.
constexpr std::array<std::string_view, 4> SortKeyNames = {"title", "artist", "medium", "time"};
// Positions are cast to TListFormat, so the order must follow that enumeration.
constexpr std::array<std::string_view, 3> FormatNames = {"text", "csv", "json"};

// Letters a to z folded to capitals, for names given in any case.
std::string Capitals(std::string_view text) {
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return capitals;
}

// The position of `value` among `names`, nullopt when it is none of them.
template <size_t N>
std::optional<size_t> PositionOf(const std::array<std::string_view, N>& names,
                                 std::string_view value) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == value) {
            return i;
        }
    }
    return std::nullopt;
}

// A whole number of one to `digits` decimal digits (no sign), nullopt for anything else.
std::optional<int32_t> Number(std::string_view text, size_t digits) {
    int32_t value = 0;
    // The limit on length keeps the value far from overflow, three digits giving at most 999. The
    // test for digits turns away a minus sign, which from_chars would accept.
    if (text.empty() || text.size() > digits ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "<M:SS", "=M:SS" or ">M:SS": up to three digits of minutes, no more than a track can hold,
// and two of seconds below 60.
std::optional<TListTime> TimeCondition(std::string_view text) {
    constexpr std::string_view Signs = "<=>"; // in the order of the comparisons
    if (text.empty() || Signs.find(text[0]) == std::string_view::npos) {
        return std::nullopt;
    }
    TListTime time;
    // "<" gives 0, "=" gives 1 and ">" gives 2.
    time.Comparison = static_cast<uint16_t>(Signs.find(text[0]));
    text.remove_prefix(1);
    const size_t colon = text.find(':');
    // The colon and two digits must end the text. "<3:05" is "3:05" by now, with the colon at 1
    // and a size of 4, so the difference is 3; "3:5" gives 2 and is refused.
    if (colon == std::string_view::npos || text.size() - colon != 3) {
        return std::nullopt;
    }
    const std::optional<int32_t> minutes = Number(text.substr(0, colon), 3);
    const std::optional<int32_t> seconds = Number(text.substr(colon + 1), 2);
    // The longest time accepted is 255:59. Missing minutes, as in "<:30", have already failed in
    // Number.
    if (!minutes || !seconds || *minutes > 255 || *seconds > 59) {
        return std::nullopt;
    }
    time.Minutes = *minutes;
    time.Seconds = *seconds;
    return time;
}

// Reads the arguments one by one into the options; the first fault is kept.
class TListOptionReader {
public:
    TListParse Read(const std::vector<std::string>& arguments) {
        bool optionsEnded = false;
        for (const std::string& argument : arguments) {
            // Stops before the next argument, so a later fault cannot replace the first message.
            if (!error.empty()) {
                break;
            }
            if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
                Name(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else {
                // Both spellings become one name, so "-h --help" counts as given twice. The string
                // made here lives until Option returns, which the views into it rely on.
                Option(argument == "-h" ? "--help" : argument);
            }
        }
        // Help is given even when the catalogue is missing or --time lacks --tracks, but a fault
        // found in the loop still wins over it.
        if (error.empty() && !options.Help) {
            Check();
        }
        if (!error.empty()) {
            return {std::nullopt, error};
        }
        return {options, {}};
    }

private:
    // An option as given: its name and, after "=", its value.
    struct TOption {
        explicit TOption(std::string_view argument) {
            // Only the first "=" divides, so "--title=a=b" has the value "a=b". "--title=" has a
            // value that is empty, which differs from "--title" with none.
            const size_t equals = argument.find('=');
            Name = argument.substr(0, equals);
            HasValue = equals != std::string_view::npos;
            if (HasValue) {
                Value = argument.substr(equals + 1);
            }
        }
        std::string Name;
        bool HasValue = false;
        // A view into the argument, valid only while that argument lives.
        std::string_view Value;
    };

    void Option(std::string_view argument) {
        const TOption option(argument);
        const std::string& name = option.Name;
        if (name == "--list") {
            // Not passed to Once, so --list may be repeated.
            NoValue(option);
        } else if (name == "--help" || name == "--tracks" || name == "--reverse") {
            bool& flag = name == "--help"     ? options.Help
                         : name == "--tracks" ? options.Tracks
                                              : options.Reverse;
            // A fault leaves the flag false, which does not matter because Read then returns no
            // options.
            flag = NoValue(option) && Once(name);
        } else if (name == "--title" || name == "--artist") {
            if (Valued(option, "TEXT")) {
                Text(name, option.Value, name == "--title" ? options.Title : options.Artist);
            }
        } else if (name == "--medium") {
            if (Valued(option, "MEDIUM")) {
                Medium(option.Value);
            }
        } else if (name == "--time") {
            if (Valued(option, "<M:SS")) {
                Time(option.Value);
            }
        } else if (name == "--sort") {
            if (Valued(option, "title")) {
                // The key handed over is a position in SortKeyNames, from 0 for title to 3 for
                // time.
                Choice(name, option.Value, SortKeyNames, "title, artist, medium or time",
                       [this](size_t key) { options.SortKey = static_cast<uint8_t>(key); });
            }
        } else if (name == "--format") {
            if (Valued(option, "csv")) {
                Choice(name, option.Value, FormatNames, "text, csv or json", [this](size_t format) {
                    options.Format = static_cast<TListFormat>(format);
                });
            }
        } else {
            error = "unknown option \"" + name + "\"";
        }
    }

    // An option that stands alone; false (with the fault) when it was given a value.
    bool NoValue(const TOption& option) {
        if (option.HasValue) {
            error = option.Name + " takes no value";
        }
        return !option.HasValue;
    }

    // An option that needs a value, given once; false (with the fault) otherwise.
    bool Valued(const TOption& option, std::string_view example) {
        if (!option.HasValue) {
            // For --title this reads "--title needs a value, as in --title=TEXT".
            error =
                option.Name + " needs a value, as in " + option.Name + "=" + std::string(example);
            return false;
        }
        return Once(option.Name);
    }

    bool Once(const std::string& name) {
        // The insertion fails when the name is already in the set, so one call both tests and
        // records it.
        if (!given.insert(name).second) {
            error = name + " is given twice";
            return false;
        }
        return true;
    }

    void Text(const std::string& name, std::string_view value, std::optional<std::string>& text) {
        // "--title=" is refused here, so an empty text never becomes a condition.
        if (value.empty()) {
            error = "the text of " + name + " is empty";
        } else {
            // As typed into the search dialogs: a character CP437 lacks becomes its nearest form,
            // so that "Dvořák" finds the "Dvorák" the program stores.
            text = host::TransliterateToCp437(value);
        }
    }

    void Medium(std::string_view value) {
        // Folded to capitals first, so "cd" and "Cd" both match. The words for --sort and --format
        // are compared as given and must be in small letters.
        if (const std::optional<size_t> position = PositionOf(MediumNames, Capitals(value))) {
            // A position in MediumNames, where CD is 0. This is not the medium code that
            // MediumName takes, where CD is 2.
            options.MediumIndex = static_cast<uint16_t>(*position);
        } else {
            error = "--medium takes CD, LP, EP, SINGLE, CASSETTE or VIDEO, not \"" +
                    std::string(value) + "\"";
        }
    }

    void Time(std::string_view value) {
        if (const std::optional<TListTime> time = TimeCondition(value)) {
            options.Time = *time;
        } else {
            error = "--time takes <M:SS, =M:SS or >M:SS, not \"" + std::string(value) + "\"";
        }
    }

    // Finds `value` among `names` and passes its position to `take`, which stores it in the right
    // option. When nothing matches, `take` is not called and `choices` supplies the wording of the
    // message.
    template <size_t N>
    void Choice(const std::string& name, std::string_view value,
                const std::array<std::string_view, N>& names, std::string_view choices,
                const std::function<void(size_t)>& take) {
        if (const std::optional<size_t> position = PositionOf(names, value)) {
            take(*position);
        } else {
            error =
                name + " takes " + std::string(choices) + ", not \"" + std::string(value) + "\"";
        }
    }

    void Name(const std::string& argument) {
        // Refuses a second name instead of letting it replace the first.
        if (nameGiven) {
            error = "one catalogue only, not \"" + argument + "\" as well";
            return;
        }
        nameGiven = true;
        if (argument.empty()) {
            // A name must convert exactly or it is a fault, unlike the search texts, which are
            // brought to their nearest form.
            error = "the catalogue's name is empty";
        } else if (std::optional<std::string> cp437 = host::FromSystemName(argument)) {
            options.Name = std::move(*cp437);
        } else {
            error = "the name \"" + argument + "\" has characters the program cannot use";
        }
    }

    // What the options must say together.
    void Check() {
        // At most one fault is reported, so --time without --tracks hides a missing catalogue
        // name.
        if (options.Time && !options.Tracks) {
            error = "--time is a condition on tracks: it needs --tracks";
        } else if (!nameGiven) {
            error = "the catalogue to list is missing";
        }
    }

    TListOptions options;
    // The names of options seen so far, without their values, so --sort=title and --sort=time
    // clash.
    std::set<std::string> given;
    bool nameGiven = false;
    // Empty as long as nothing is wrong; Read takes any text in it as failure.
    std::string error;
};

} // namespace

TListParse ParseListOptions(const std::vector<std::string>& arguments) {
    // A new reader for each call, so no names or faults carry over from an earlier one.
    return TListOptionReader().Read(arguments);
}

std::string ListUsage() {
    // The choices are spelled out by hand, so a change to the name tables above needs a matching
    // change here.
    return "Usage: duvizo --list [--tracks] [--title=TEXT] [--artist=TEXT] [--medium=MEDIUM]\n"
           "                     [--time=<M:SS|=M:SS|>M:SS] [--sort=title|artist|medium|time]\n"
           "                     [--reverse] [--format=text|csv|json] NAME\n"
           "\n"
           "Lists the records of the catalogue NAME.vud (any letter case), or with --tracks\n"
           "its tracks, that match every condition given, in the order of the program's\n"
           "searches; without conditions everything is listed. Nothing is shown on the screen\n"
           "and no file is changed: the catalogue is only read, and so are ARTISTI.COD and\n"
           "duvizo.cfg when they are there.\n"
           "\n"
           "  --tracks           lists tracks instead of records\n"
           "  --title=TEXT       the title holds TEXT (only a to z match either case)\n"
           "  --artist=TEXT      the artist holds TEXT; a track's own artist on a compilation\n"
           "  --medium=MEDIUM    CD, LP, EP, SINGLE, CASSETTE or VIDEO, in any case\n"
           "  --time=<M:SS       tracks shorter than M:SS; =M:SS equal to it, >M:SS longer\n"
           "                     (tracks without a time never match; needs --tracks)\n"
           "  --sort=KEY         title, artist, medium or time (default: duvizo.cfg, or title)\n"
           "  --reverse          the reverse order (default: duvizo.cfg, or normal)\n"
           "  --format=FORMAT    text: the lines of a listing file, with the separator of\n"
           "                     duvizo.cfg; csv: RFC 4180 with a header row; json: one\n"
           "                     document (default: text)\n"
           "  -h, --help         shows this text\n"
           "\n"
           "Exit status: 0 when something was listed, 1 when nothing matched, 2 for a wrong\n"
           "option or a catalogue that cannot be read.\n";
}
