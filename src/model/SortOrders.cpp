/*
 * Orders found records and tracks under one of four sort keys. Records are compared by the
 * rearranged parts of their key, without building the text; RecordSortValue builds that same text
 * for sorting in bulk, so both go through RecordText and must stay in step. Tracks are compared by
 * a number and then a text, both from TrackSortValue. The direction is applied last, by Directed,
 * so it also turns round the order among equal numbers.
 */
#include "model/SortOrders.h"

#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Character 4 sorts below the space, so a title comes before a longer one that begins with it:
// "AB" and character 4 sort before "AB C".
constexpr std::string_view KeySeparator("\4", 1);

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Compared, not subtracted: as unsigned numbers 1 - 2 would wrap to a huge positive value.
int CompareNumbers(uint32_t a, uint32_t b) {
    return (a > b) - (a < b);
}

// A text made of several parts one after the other, compared in plain byte order without
// building it.
class TJoinedText {
public:
    // Enough for the longest list RecordText builds, three key parts and two separators. The
    // constructor does not count, so raise this before passing a longer list.
    static constexpr size_t MaxParts = 5;

    TJoinedText(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            parts[count++] = text;
        }
    }

    // The parts one after the other, as one text.
    std::string Joined() const {
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            text += parts[i];
        }
        return text;
    }

    // Plain byte order: -1, 0 or +1.
    static int Order(TJoinedText a, TJoinedText b) {
        // The arguments are copies because Next moves their position. The loop ends at the first
        // difference or when both texts end together. For "AB" and "ABC" the third step compares
        // -1 with 'C', so the shorter text comes first.
        for (;;) {
            const int x = a.Next();
            const int y = b.Next();
            if (x != y || x < 0) {
                return Sign(x - y);
            }
        }
    }

private:
    // The next byte, -1 at the end.
    int Next() {
        // A loop, since several parts in a row may be empty, such as a missing code.
        while (part < count && offset == parts[part].size()) {
            ++part;
            offset = 0;
        }
        // As unsigned char, bytes from 0x80 up sort after ASCII and can't be mistaken for the end
        // mark -1.
        return part < count ? static_cast<unsigned char>(parts[part][offset++]) : -1;
    }

    std::array<std::string_view, MaxParts> parts{};
    size_t count = 0;
    size_t part = 0;
    size_t offset = 0;
};

// The three parts of a record key: before the first character 4, between the first and the
// second, and the one character after the second.
struct TKeyParts {
    std::string_view Title;
    std::string_view Code;
    std::string_view Medium;
};

// Writing | for character 4, "GOLD|ABBA|C" gives GOLD, ABBA and C. A key without a separator is
// all title; with only one, the rest is the code and the medium stays empty.
TKeyParts PartsOf(std::string_view key) {
    TKeyParts parts;
    const size_t first = key.find(KeySeparator);
    parts.Title = key.substr(0, first);
    if (first == std::string_view::npos) {
        return parts;
    }
    const std::string_view rest = key.substr(first + 1);
    const size_t second = rest.find(KeySeparator);
    parts.Code = rest.substr(0, second);
    if (second != std::string_view::npos) {
        parts.Medium = rest.substr(second + 1, 1);
    }
    return parts;
}

// Under skMedium "GOLD|ABBA|C" is compared as "C|GOLD|ABBA". Play time takes the default branch,
// so the whole key decides between equal times.
TJoinedText RecordText(const TRecord& record, uint8_t sortKey) {
    const TKeyParts parts = PartsOf(record.Key());
    switch (sortKey) {
    case skArtist:
        return {parts.Code, KeySeparator, parts.Title, KeySeparator, parts.Medium};
    case skMedium:
        return {parts.Medium, KeySeparator, parts.Title, KeySeparator, parts.Code};
    default:
        return {record.Key()};
    }
}

// A track without an owner counts as code 0, the same as an LP.
uint8_t OwnerMedium(const TTrack& track) {
    const std::shared_ptr<TRecord> owner = track.Owner();
    return owner ? owner->Medium() : 0;
}

} // namespace

TRecordSortValue RecordSortValue(const TRecord& record, uint8_t sortKey) {
    TRecordSortValue value;
    if (sortKey == skPlayTime) {
        value.Number = PlayTimeSeconds(record.TotalTime());
    }
    value.Text = RecordText(record, sortKey).Joined();
    return value;
}

int Directed(int order, int16_t direction) {
    return direction < 0 ? -order : order;
}

TTrackSortValue TrackSortValue(const TTrack& track, uint8_t sortKey, std::string_view artistCode,
                               std::string& joined) {
    TTrackSortValue value;
    if (sortKey == skPlayTime) {
        value.Number = PlayTimeSeconds(track.Time());
    } else if (sortKey == skMedium) {
        // The code number, not the letter: tracks on LP (0) come before those on CD (2), while
        // records, ordered by letter, put CD (C) before LP (L).
        value.Number = OwnerMedium(track);
    }
    if (sortKey == skArtist) {
        joined.assign(artistCode);
        joined += KeySeparator;
        joined += track.Key();
        // Set after the last append, which may move the buffer this view points into.
        value.Text = joined;
    } else {
        value.Text = track.Key();
    }
    return value;
}

int CompareSortValues(const TTrackSortValue& a, const TTrackSortValue& b) {
    const int order = CompareNumbers(a.Number, b.Number);
    return order != 0 ? order : Sign(a.Text.compare(b.Text));
}

// Keeps a reference to the preferences, which must outlive this order.
TRecordOrder::TRecordOrder(uint8_t sortKey, const TPreferences& preferences)
    : sortKey(sortKey), preferences(preferences) {}

bool TRecordOrder::Admits(const TRecord& record) const {
    return sortKey != skPlayTime || PlayTimeKnown(record.TotalTime());
}

int TRecordOrder::Compare(const TRecord& a, const TRecord& b) const {
    int order = 0;
    if (sortKey == skPlayTime) {
        order = CompareNumbers(PlayTimeSeconds(a.TotalTime()), PlayTimeSeconds(b.TotalTime()));
    }
    if (order == 0) {
        order = TJoinedText::Order(RecordText(a, sortKey), RecordText(b, sortKey));
    }
    return Directed(order, preferences.SortDirection);
}

TTrackOrder::TTrackOrder(uint8_t sortKey, TModelContext& context)
    : sortKey(sortKey), context(context) {}

bool TTrackOrder::Admits(const TTrack& track) const {
    return sortKey != skPlayTime || PlayTimeKnown(track.Time());
}

int TTrackOrder::Compare(const TTrack& a, const TTrack& b) const {
    std::string codeA;
    std::string codeB;
    // Looked up only under this key, because a lookup can add to the code table and ask the user.
    if (sortKey == skArtist) {
        codeA = ArtistCodeOf(context, a.Artist());
        codeB = ArtistCodeOf(context, b.Artist());
    }
    // One buffer for each side: with a shared one, building b's text would overwrite the text a's
    // value views.
    std::string joinedA;
    std::string joinedB;
    const int order = CompareSortValues(TrackSortValue(a, sortKey, codeA, joinedA),
                                        TrackSortValue(b, sortKey, codeB, joinedB));
    return Directed(order, context.Preferences.SortDirection);
}
