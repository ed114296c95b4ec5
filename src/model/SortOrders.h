#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TRecord;
class TTrack;
struct TModelContext;
struct TPreferences;

// Sort keys of search results.
enum TSortKey : uint8_t {
    skTitle = 0,
    skArtist = 1,
    skMedium = 2,
    skPlayTime = 3,
};

// The order of found records under a sort key (fixed when the results are gathered) and the
// SortDirection preference (read at every comparison, as the results are gathered):
//   title, play time: the whole key (title part, artist code, medium letter);
//   artist: code, title, medium letter;   medium: medium letter, title, code;
//   play time: by total seconds first; records without any time are not admitted.
class TRecordOrder {
public:
    TRecordOrder(uint8_t sortKey, const TPreferences& preferences);

    uint8_t SortKey() const { return sortKey; }
    // Whether a record enters the results at all.
    bool Admits(const TRecord& record) const;
    // -1, 0 or +1 as a comes before, with or after b.
    int Compare(const TRecord& a, const TRecord& b) const;

private:
    uint8_t sortKey;
    const TPreferences& preferences;
};

// What the record order compares, one after the other: Number (the total seconds under the
// play time key, 0 otherwise), then Text in plain byte order. Made once per record, so that a
// sort of many records compares these rather than taking each key apart at every comparison;
// in the normal direction the order is TRecordOrder's.
struct TRecordSortValue {
    uint32_t Number = 0;
    std::string Text;
};
TRecordSortValue RecordSortValue(const TRecord& record, uint8_t sortKey);

// What the track order compares, one after the other: Number, then Text in plain byte order.
// A large set of tracks is sorted on these, made once for each track.
struct TTrackSortValue {
    uint32_t Number = 0;
    std::string_view Text;
};

// The sort value of a track under a sort key: the owner's medium code (medium) or the seconds
// (play time) as the number, 0 otherwise; the track key as the text, under the artist key the
// artist's code, character 4 and the track key, built in `joined`, which must outlive the value
// and stay unchanged while it is used.
TTrackSortValue TrackSortValue(const TTrack& track, uint8_t sortKey, std::string_view artistCode,
                               std::string& joined);
// -1, 0 or +1 as a comes before, with or after b in the normal direction.
int CompareSortValues(const TTrackSortValue& a, const TTrackSortValue& b);
// The order turned round for a negative direction. 0, which the preferences never hold, counts
// as normal rather than making every item equal.
int Directed(int order, int16_t direction);

// The order of found tracks:
//   title: the track key;   artist: the artist's code, then the track key;
//   medium: the owning records' medium codes (LP, cassette, CD, single, EP, video), then the key;
//   play time: by seconds first, then the key; tracks without a time are not admitted.
// Comparing by artist looks each artist up in the artist code table, adding the ones not yet
// there (and asking the user as VerifyMode says).
class TTrackOrder {
public:
    TTrackOrder(uint8_t sortKey, TModelContext& context);

    uint8_t SortKey() const { return sortKey; }
    bool Admits(const TTrack& track) const;
    int Compare(const TTrack& a, const TTrack& b) const;

private:
    uint8_t sortKey;
    TModelContext& context;
};
