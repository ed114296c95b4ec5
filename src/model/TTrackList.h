#pragma once

#include "model/TTrack.h"
#include "objects/TCollectionCore.h"

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

// A record's tracks in playing order (stream type 50), used as a collection of shared tracks.
//
// A list read from a file holds all its tracks in one block, their texts left in the file's
// bytes: a catalogue of a million tracks is a few allocations per record, not two per track,
// and nothing is freed track by track. Reading only finds the tracks; the block's tracks are
// made when the first of them is asked for, since most lists of a large catalogue are never
// looked at in a session. A list built track by track, or changed after it was
// read, holds a pointer to each track. Every track pointer the list gives keeps the track (and
// the block it lives in) alive, whatever becomes of the list.
class TTrackList : public TCollectionCore {
public:
    using ItemPointer = std::shared_ptr<TTrack>;

    // Gives each track as a pointer (made on the way, not stored).
    class const_iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag; // its items are made, not stored
        using value_type = ItemPointer;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ItemPointer;

        const_iterator() = default;
        const_iterator(const TTrackList* list, int index) : list(list), index(index) {}

        ItemPointer operator*() const { return list->At(index); }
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
        const TTrackList* list = nullptr;
        int index = 0;
    };

    TTrackList(int limit, int delta);
    // Load constructor: header, then the items, each of which must be a track or absent. The
    // tracks are read in place into the list's block.
    explicit TTrackList(TStream& stream);
    // The load routine of the stream type: the list made in the reading's arena, if any.
    static std::shared_ptr<TObject> Load(TStream& stream);

    int Count() const override;

    // The item at index (0 <= index < Count; std::out_of_range otherwise).
    ItemPointer At(int index) const;
    // The track at index, read where it lives, with no pointer made (0 <= index < Count;
    // std::out_of_range otherwise). Valid while the list holds it.
    const TTrack& TrackAt(int index) const;

    // A track's title, artist (as its Artist gives it) and time, read where they live.
    struct TTrackText {
        std::string_view Title;
        std::string_view Artist;
        TPlayTime Time;
    };
    // The texts of the track at index (0 <= index < Count; std::out_of_range otherwise). A list
    // read from a file is read in its bytes, the track itself never made: a pass over a
    // million tracks makes no track. Valid while the list holds the track.
    TTrackText TextAt(int index) const;
    // Calls f(index, const TTrackText&) for every track in order (absent items left out), read
    // as TextAt reads them, each from where the last ended: nothing is made or allocated.
    template <class F>
    void ForEachText(F&& f) const {
        ForEachPlacedText([&](int index, uint32_t, const TTrackText& text) { f(index, text); });
    }
    // The place of a track's title among the items read (InPlaceItems) for a track that is
    // not read in place.
    static constexpr uint32_t NotInPlace = UINT32_MAX;
    // The same, calling f(index, title place, const TTrackText&): the title's place among the
    // items read (see InPlaceItems), NotInPlace for a track of a list of pointers.
    template <class F>
    void ForEachPlacedText(F&& f) const {
        if (block) {
            block->ForEachItem([&](size_t index, uint32_t title) {
                f(static_cast<int>(index), title, block->TextFrom(title));
            });
            return;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (const ItemPointer& item = items[i]) {
                f(static_cast<int>(i), NotInPlace,
                  TTrackText{item->Title(), item->Artist(), item->Time()});
            }
        }
    }

    // The items of a list read from a file as they lie in the bytes read, and what reading a
    // track's texts there needs, for a reader that keeps them apart from the list: taken as
    // they are now, and held whatever becomes of the list. Items is nullptr for a list of
    // pointers.
    struct TInPlaceItems {
        const char* Items = nullptr;
        bool WithArtists = false;          // each title followed by an artist
        bool ArtistsWithTitles = false;    // which is the track's own
        TSharedText Artist;                // the artist of the tracks whose artist is not with them
        std::shared_ptr<const void> Bytes; // holds the items
    };
    TInPlaceItems InPlaceItems() const;
    // The texts of the item whose title is at `title` among such items (Items plus the place
    // ForEachPlacedText gives).
    static TTrackText ItemText(const char* title, bool withArtists, bool artistsWithTitles,
                               std::string_view artist) {
        const auto titleLength = static_cast<uint8_t>(*title);
        const char* after = title + 1 + titleLength;
        TTrackText text{{title + 1, titleLength}, artist, {}};
        if (withArtists) {
            const auto artistLength = static_cast<uint8_t>(*after);
            if (artistsWithTitles) {
                text.Artist = {after + 1, artistLength};
            }
            after += 1 + artistLength;
        }
        text.Time = {uint16_t{static_cast<uint8_t>(after[0])}, static_cast<uint8_t>(after[1])};
        return text;
    }
    // Counts every time a list read from a file is linked again, after it was first linked,
    // and its tracks' artists change by it (an edit of its record): what InPlaceItems gave
    // before then may read an artist no longer theirs.
    static uint32_t Relinks() { return relinks.load(std::memory_order_relaxed); }
    // Flags the track at index as found, or not, in the current search, without making it
    // (0 <= index < Count; std::out_of_range otherwise).
    void SetFoundAt(int index, bool value);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }

    // Appends the item.
    TInsertResult Insert(ItemPointer item) { return AtInsert(Count(), std::move(item)); }
    // Inserts the item before index (0 <= index <= Count; any other index appends), growing
    // Limit by Delta when full.
    TInsertResult AtInsert(int index, ItemPointer item);
    // The index of this very item, -1 when the list does not hold it.
    int IndexOf(const TTrack* item) const;
    // Takes out the item at index and gives it back (0 <= index < Count).
    ItemPointer AtRemove(int index);
    // Takes out this very item; false when the list does not hold it.
    bool Remove(const TTrack* item);
    void RemoveAll();
    // Removes the absent items.
    void Pack();

    // Calls f(TTrack&) on every track (absent items left out), without making pointers.
    template <class F>
    void ForEachTrack(F&& f) const {
        if (block) {
            for (TTrack& track : block->Tracks()) {
                f(track);
            }
            return;
        }
        for (const ItemPointer& item : items) {
            if (item) {
                f(*item);
            }
        }
    }

    // Makes every track the owner's, with the artist its Link gives it: the record's own
    // text on a non-compilation record; on a compilation a copy of it for every track that
    // had it, the tracks' own artists otherwise.
    void Link(const std::weak_ptr<TRecord>& owner, const TSharedText& artist, bool compilation);

    // Header, then every track (absent items as type number 0), each with its artist exactly
    // when the record being written is a compilation.
    void Store(TStream& stream) const override;
    // The bytes Put writes for the list, its tracks with or without their artists.
    size_t StoredSize(bool withArtists) const;

protected:
    const TObject* ItemObject(int index) const override;

private:
    // Room for the tracks of a block, made at once. They own nothing (their texts and their
    // home are the block's), so they are not destroyed one by one: the room is freed in one go.
    class TTrackArray {
    public:
        TTrackArray() = default;
        explicit TTrackArray(size_t capacity)
            : room(std::allocator<TTrack>().allocate(capacity), TFree{capacity}) {}

        // Makes a track in the next place (there must be room).
        template <class... Arguments>
        TTrack& Add(Arguments&&... arguments) {
            return *std::construct_at(room.get() + count++, std::forward<Arguments>(arguments)...);
        }
        size_t size() const { return count; }
        TTrack* data() const { return room.get(); }
        TTrack* begin() const { return room.get(); }
        TTrack* end() const { return room.get() + count; }
        TTrack& operator[](size_t index) const { return room[index]; }

    private:
        struct TFree {
            size_t Capacity;
            void operator()(TTrack* first) const {
                std::allocator<TTrack>().deallocate(first, Capacity);
            }
        };
        std::unique_ptr<TTrack[], TFree> room;
        size_t count = 0;
    };

    // The tracks read in place, and the home they share.
    struct TBlock {
        TTrackHome Home;
        size_t Count = 0;
        bool ArtistsWithTitles = false; // read from a compilation: each artist after its title
        // The items as they were read, which storing the list unchanged writes again, and from
        // which the tracks are made.
        std::string_view ReadItems;
        uint16_t ReadTrackType = 0;
        bool ReadWithArtists = false;
        bool Linked = false; // by its record, once read

        // The tracks, made from the items read when first asked for (once, whichever thread
        // asks).
        TTrackArray& Tracks();
        // The texts of a track read from the items, without making the tracks.
        TTrackText TextAt(size_t index);
        // The texts of the item whose title begins at `title` in the items read.
        TTrackText TextFrom(uint32_t title) const;
        // Calls f(index, title offset) for each item read, in order. The items were checked
        // when read. Offsets count from the first: a list is far smaller than 4 GB.
        template <class F>
        void ForEachItem(F&& f) const {
            const auto* const bytes = reinterpret_cast<const uint8_t*>(ReadItems.data());
            size_t at = 0;
            for (size_t i = 0; i < Count; ++i) {
                const size_t title = at + kTypeNumberSize;
                at = title + 1 + bytes[title];
                if (ReadWithArtists) {
                    at += 1 + bytes[at];
                }
                f(i, static_cast<uint32_t>(title));
                at += kTimeSize;
            }
        }

    private:
        static constexpr size_t kTypeNumberSize = 2;
        static constexpr size_t kTimeSize = 2; // minutes and seconds
        void MakeTracks(TTrackArray& tracks);
        // Where each item's title begins in the items read, made when first asked for (once,
        // whichever thread asks): 4 bytes a track instead of a track object.
        const uint32_t* TitleOffsets();
        // What is made from the items when first asked for, in one part made with the first.
        struct TMadeParts {
            std::once_flag TracksMade;
            TTrackArray Tracks;
            std::once_flag OffsetsPlaced;
            std::unique_ptr<uint32_t[]> TitleOffsets;
        };
        TMadeOnUse<TMadeParts> made;
        // The offsets once made, looked at before the once flag, which costs more than the
        // read it guards.
        std::atomic<const uint32_t*> madeOffsets{nullptr};
    };

    // The items as read, when storing the list again gives the very same bytes.
    std::string_view UnchangedItems(uint16_t trackType, bool withArtists) const;

    // Reads the items after the header into a new block; any that cannot be read in place (an
    // absent one, or one loaded by its own routine) makes the list a list of pointers, the
    // items from there on read by their own routine.
    void LoadItems(TStream& stream, int count);
    // Passes over the tracks that can be read in place, at most `count`, from the stream's
    // position; gives how many there are and, in `length`, the bytes they take.
    static int ScanInPlace(const TStream& stream, int count, uint16_t trackType, bool withArtists,
                           size_t& length);
    // From a block to a list of pointers, before the list changes.
    void Detach();

    static inline std::atomic<uint32_t> relinks{0};

    // While the tracks are in the block as read, the block; otherwise the pointers.
    std::shared_ptr<TBlock> block;
    std::vector<ItemPointer> items;
};
