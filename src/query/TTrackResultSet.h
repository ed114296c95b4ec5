#pragma once

#include "model/TTrackList.h"
#include "query/TPrefixIndex.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMusicCollection;
class TRecord;
class TTrack;
struct TModelContext;

// A track of a result set: the record it was found on, as a place in the set's records, and
// its place in that record's track list, both counted from 0; for a track read in place also
// where its title is among its list's items read (TTrackList::ForEachPlacedText), so that its
// texts are read there at once. 8 bytes: a million are one small array.
class TTrackRef {
public:
    TTrackRef() = default;
    TTrackRef(uint32_t record, uint32_t track) : Record(record), place(track & kTrackBits) {}
    // With the title's place, kept when both fit (as they do for every list of a valid file:
    // at most 70 tracks of at most 516 bytes); otherwise as above.
    TTrackRef(uint32_t record, uint32_t track, uint32_t title) : TTrackRef(record, track) {
        if (track <= kPlacedTrackMax && title <= kTitleMax) {
            place = kPlaced | (title << kTitleShift) | track;
        }
    }

    uint32_t Track() const { return Placed() ? place & kPlacedTrackMax : place; }
    // Whether the title's place is kept, and the place.
    bool Placed() const { return (place & kPlaced) != 0; }
    uint32_t Title() const { return (place & ~kPlaced) >> kTitleShift; }

    uint32_t Record = 0;

private:
    // Placed: the flag, 21 bits of title place and 10 of track; otherwise 31 bits of track.
    static constexpr uint32_t kPlaced = uint32_t{1} << 31;
    static constexpr uint32_t kTrackBits = kPlaced - 1;
    static constexpr uint32_t kTitleShift = 10;
    static constexpr uint32_t kPlacedTrackMax = (uint32_t{1} << kTitleShift) - 1;
    static constexpr uint32_t kTitleMax = (kPlaced >> kTitleShift) - 1;
    uint32_t place = 0;
};

// The tracks a search found, in the order of a sort key; tracks that compare equal come out in
// the reverse of the order they were offered in.
//
// The set keeps each record its tracks were found on, with the track list it had then, and
// one compact reference per track into them: a full catalogue's million tracks are one array,
// made and let go at once, and a record's tracks stay valid while the set holds them, whatever
// becomes of the record (an edit that gives it new tracks, its deletion). The set knows
// nothing of the windows that show it.
class TTrackResultSet {
public:
    // The tracks in the set's order, each as a pointer to the track (valid while the set is).
    class TTracks {
    public:
        class const_iterator {
        public:
            using iterator_concept = std::forward_iterator_tag;
            using iterator_category = std::input_iterator_tag; // its items are made, not stored
            using value_type = const TTrack*;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = const TTrack*;

            const_iterator() = default;
            const_iterator(const TTrackResultSet* set, size_t index) : set(set), index(index) {}

            const TTrack* operator*() const { return &set->TrackAt(index); }
            const_iterator& operator++() {
                ++index;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator before = *this;
                ++index;
                return before;
            }
            friend bool operator==(const const_iterator& a, const const_iterator& b) {
                return a.index == b.index;
            }

        private:
            const TTrackResultSet* set = nullptr;
            size_t index = 0;
        };

        explicit TTracks(const TTrackResultSet& set) : set(&set) {}
        const_iterator begin() const { return {set, 0}; }
        const_iterator end() const { return {set, size()}; }
        size_t size() const { return set->refs.size(); }
        const TTrack* operator[](size_t index) const { return &set->TrackAt(index); }

    private:
        const TTrackResultSet* set;
    };

    // room: the records to make room for (the catalogue's record count).
    TTrackResultSet(uint8_t sortKey, int room);
    TTrackResultSet(const TTrackResultSet&) = delete;
    TTrackResultSet& operator=(const TTrackResultSet&) = delete;
    ~TTrackResultSet();

    int Count() const { return static_cast<int>(refs.size()); }
    // The track at a position from 1 to Count (std::out_of_range otherwise).
    const TTrack* At(int position) const;
    // The same as a pointer that keeps the track alive on its own.
    std::shared_ptr<TTrack> SharedAt(int position) const;
    TTracks Tracks() const { return TTracks(*this); }
    // The title, artist and time of the track at a position from 1 to Count, read in place
    // without making the track (std::out_of_range otherwise); valid while the set is.
    TTrackList::TTrackText TextAt(int position) const;
    std::string_view TitleAt(int position) const { return TextAt(position).Title; }
    // The track at a position from 1 to Count as a listing writes it, all read in place
    // without making the track (std::out_of_range otherwise): its texts, the record it was
    // found on (nullptr for a track of none) and its place in that record's track list, from 0.
    struct TEntryText {
        TTrackList::TTrackText Text;
        const TRecord* Record = nullptr;
        uint32_t TrackIndex = 0;
    };
    TEntryText EntryAt(int position) const;
    // Asks for the memory EntryAt(position) reads first, so that a walk through the set waits
    // for several entries at once; nothing for a position out of range.
    void PrefetchAt(int position) const;
    // The packed prefixes of the titles (TPrefixIndex::PackedPrefix) in the set's order, made
    // when first asked for after Sort (by threads side by side; from one thread at a time);
    // nullptr before it and once a track has been offered since.
    const TPrefixIndex::THeads& TitleHeads() const;

    // Offers a track found, of any record (or of none). Under the play time key a track
    // without a time is left out (false).
    bool Insert(const std::shared_ptr<TTrack>& track);

    // The way a search over one catalogue fills the set, without a pointer per track: the
    // catalogue's records become the set's, in catalogue order (record r at place r), and each
    // track found is offered by its reference.
    void TakeRecords(const TMusicCollection& catalogue);
    // Offers the track `ref` names; under the play time key one without a time is left out.
    bool Offer(TTrackRef ref);
    // Offers every track of the set's records, in their order, as Offer does.
    void OfferEveryTrack();
    // Offers every reference, in order, as Offer does.
    void Offer(const std::vector<TTrackRef>& found);

    // Puts the tracks offered into the order of the sort key and the sort direction. Under the
    // artist key each artist is looked up in the artist code table in the order the tracks
    // were offered (a new one is added, and may be shown to the user); an empty artist has the
    // empty code. Under TSortMemory::Least a large set is sorted in a few megabytes beside
    // its references, reading each title more than once; under Ample faster, each title read
    // once, in tens of megabytes for a full catalogue, handed back once sorted.
    enum class TSortMemory { Ample, Least };
    void Sort(TModelContext& context, TSortMemory memory = TSortMemory::Ample);

    // The record a track of the set was found on.
    const std::shared_ptr<TRecord>& RecordOf(int position) const;

    const uint8_t SortKey;

private:
    // A record tracks were found on, with the track list it had then, and what holds the
    // bytes its place (TReadPlace) reads.
    struct THeldRecord {
        std::shared_ptr<TRecord> Record;
        std::shared_ptr<TTrackList> Tracks;
        std::shared_ptr<const void> Bytes;
        TSharedText Artist;
    };
    // What reading the texts of a held record's tracks in place needs, taken with the record:
    // 32 bytes, so that a catalogue's are a small array within the caches' reach, and a found
    // track's texts are its reference, this and the bytes of its texts.
    struct TReadPlace {
        const char* Items = nullptr; // the list's items read; nullptr: read through the list
        const char* Artist = nullptr;
        uint32_t Relinks = 0; // TTrackList::Relinks() when taken
        uint8_t ArtistLength = 0;
        bool WithArtists = false;
        bool ArtistsWithTitles = false;
        const TRecord* Record = nullptr;
    };
    static_assert(sizeof(TReadPlace) == 32);

    // The work of Sort, its scratch memory let go when it returns.
    void Order(TModelContext& context, TSortMemory memory);
    const TTrack& TrackAt(size_t index) const;
    const TTrack& TrackOf(TTrackRef ref) const;
    TTrackList::TTrackText TextOf(TTrackRef ref) const;
    // The place of a record among the set's, added when it is not there yet.
    uint32_t PlaceOf(const std::shared_ptr<TRecord>& record);
    // Adds a record with the tracks it has now; gives its place.
    uint32_t Hold(std::shared_ptr<TRecord> record, std::shared_ptr<TTrackList> tracks);
    // Offers a track whose texts are known (the time wanted by the play time key).
    bool Offer(TTrackRef ref, TPlayTime time);
    // What each artist's tracks are sorted under before their keys: the artist's code and
    // character 4, each artist looked up once, in offering order; empty unless sorting by
    // artist.
    std::unordered_map<std::string_view, std::string> ArtistLeads(TModelContext& context) const;
    // Puts the references into the order given (reference k becomes the one offered at
    // order[k]; `order` is used up) when their records' places never fall in the order they
    // were offered, as a search of a catalogue offers them, in no memory beyond a few words a
    // record; false, with nothing changed, otherwise.
    bool ArrangeInRecordRuns(std::vector<uint32_t>& order);

    std::vector<THeldRecord> records;
    std::vector<TReadPlace> places; // one for each of the records
    std::vector<TTrackRef> refs;
    // Empty, not yet made, when the set has been sorted but no one has asked for them.
    mutable TPrefixIndex::THeads titleHeads;
};
