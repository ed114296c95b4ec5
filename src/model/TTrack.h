#pragma once

#include "model/SharedText.h"
#include "model/TMadeOnUse.h"
#include "model/TPlayTime.h"
#include "model/TTextView.h"
#include "objects/TObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class TRecord;
class TTrack;
class TTrackList;

// Where tracks keep their texts and what they share with their record. The tracks of a list
// read from a file share one home, whose texts are the file's own bytes; a track made on its
// own has a home of its own. A home lives as long as its tracks.
struct TTrackHome {
    TTrackHome() = default;
    TTrackHome(const TTrackHome&) = delete;
    TTrackHome& operator=(const TTrackHome&) = delete;

    // Each track's title as in the file, a length byte and the characters, on a compilation
    // read from a file followed by its artist in the same form. TextBytes holds them.
    const char* Texts = nullptr;
    std::shared_ptr<const void> TextBytes;
    // The record the tracks belong to, and the artist of those whose artist does not follow
    // their title: the record's own text on a non-compilation record.
    std::weak_ptr<TRecord> Owner;
    TSharedText Artist;
    // The tracks living here, and texts made for them when the first is asked for: their keys,
    // and their titles and artists as std::strings for those who want one.
    const TTrack* First = nullptr;
    size_t Count = 0;
    struct TStrings {
        std::once_flag Made;
        std::unique_ptr<std::string[]> Texts;
    };
    // The keys one after the other in one text, and where each ends: a million tracks' keys
    // are then a few thousand allocations, not a million.
    struct TKeyTexts {
        std::once_flag Made;
        std::string Bytes;
        std::unique_ptr<uint32_t[]> Ends;
    };
    // All of them in one part made when the first is wanted: most homes never need one.
    struct TMadeTexts {
        TKeyTexts Keys;
        TStrings Titles;
        TStrings Artists;
    };
    TMadeOnUse<TMadeTexts> Made;
    // The search in which the found flags of the tracks living here were last set: a flag set
    // in an earlier search counts as cleared (see TTrack::NewSearch). The flags are one bit a
    // track, in one word for a home of at most 64 tracks, so that a search flags the tracks of
    // a list read from a file without making them.
    uint32_t FoundIn = 0;
    uint64_t FoundWord = 0;
    std::unique_ptr<uint64_t[]> FoundWords;
    // Whether the current search found the track at `index` here; sets its flag.
    bool FoundAt(size_t index) const;
    void SetFoundAt(size_t index, bool value);
    // The home of a track made on its own, which goes with it.
    bool HeldByTrack = false;
};

// One track of a record. On a non-compilation record the track's artist is the record's own
// artist text (shared, immutable); on a compilation it is the track's own. The owner is a weak
// reference, so a record and its tracks form no cycle; whoever keeps a track beyond its record
// takes it from TRecord::Track, which keeps the record alive as well.
//
// The title and artist are read in place (TTextView), valid as long as the track.
class TTrack final : public TObject {
    struct TPasskey {
        explicit TPasskey() = default;
    };

public:
    // A track not yet on a record; `time` keeps at most 255 minutes, as the file does.
    TTrack(std::string_view title, std::string_view artist, TPlayTime time);
    // Reads the title, the artist when the record being read is a compilation, and the time;
    // the key is built from the title when first asked for.
    explicit TTrack(TStream& stream);
    // A track of a list read from a file: its title at `textOffset` in the home's texts, its
    // artist after it when `artistWithTitle`.
    TTrack(TPasskey, TTrackHome& home, uint32_t textOffset, uint8_t minutes, uint8_t seconds,
           bool artistWithTitle);

    TTrack(TTrack&&) = default;
    TTrack& operator=(TTrack&&) = delete;

    void Store(TStream& stream) const override;

    TTextView Title() const { return TTextView(TitleText(), this, &TitleString); }
    TTextView Artist() const;
    // The shared artist text the track refers to: its record's on a non-compilation record,
    // its own copy on a compilation; nullptr when the artist is kept with the title (the tracks
    // of a compilation read from a file) or empty.
    const TSharedText& SharedArtist() const;
    TPlayTime Time() const { return {minutes, seconds}; }
    // Built from the title when first asked for and kept: loading a catalogue reads a million
    // tracks, most of whose keys a session never needs.
    std::string_view Key() const;

    // The record the track belongs to (set by the record's Link); nullptr when there is none
    // or it no longer exists.
    std::shared_ptr<TRecord> Owner() const { return home->Owner.lock(); }
    // The owning record's Compilation; false without one.
    bool IsCompilation() const;

    // Whether the current search found the track. A flag counts only in the search that set
    // it, so a new search clears every track's at once, without touching a track.
    bool Found() const;
    void SetFound(bool value);
    // Starts a new search: every track of every catalogue counts as not found.
    static void NewSearch();

    // The line of a found-tracks listing: artist and title (artist first when asked), then
    // `in "record title"` and the play time, joined by `separator`; cut to 255 characters.
    std::string TrackLine(bool artistFirst, std::string_view separator) const;

    // The bytes Store writes for the track, the artist included or not.
    size_t StoredSize(bool withArtist) const;

private:
    friend class TTrackList; // reads lists in place, links and stores them

    // Frees the home of a track made on its own; a list's home belongs to its list.
    struct TReleaseHome {
        void operator()(TTrackHome* home) const;
    };

    // Makes this track its record's: the owner, and the artist as Link gives it.
    void LinkTo(const std::weak_ptr<TRecord>& owner, const TSharedText& recordArtist,
                bool compilation);
    // The same for what the tracks of a home share.
    static void LinkHome(TTrackHome& home, const std::weak_ptr<TRecord>& owner,
                         const TSharedText& recordArtist, bool compilation);
    std::string_view TitleText() const {
        const char* text = home->Texts + textOffset;
        return {text + 1, static_cast<uint8_t>(*text)};
    }
    std::string_view ArtistText() const;
    // The track's place among the tracks of its home.
    size_t PlaceInHome() const;
    // The title and the artist as std::strings kept in the home.
    static const std::string& TitleString(const void* track);
    static const std::string& ArtistString(const void* track);
    // The text that `text` makes of each track of the home, made for all of them at once.
    const std::string& HomeString(TTrackHome::TStrings& strings,
                                  std::string (*text)(const TTrack& track)) const;

    // Writes the fields, the artist when `withArtist`.
    void StoreFields(TStream& stream, bool withArtist) const;

    std::unique_ptr<TTrackHome, TReleaseHome> home;
    uint32_t textOffset = 0;
    uint8_t minutes = 0;
    uint8_t seconds = 0;
    bool artistWithTitle = false;
};

// The key of a track title: a leading part in parentheses dropped, then transliterated,
// stripped and upper-cased. "(Live) Blue Night" gives "BLUENIGHT".
std::string TrackKeyOf(std::string_view title);
// The same appended to `to`, with no text made on the way.
void AppendTrackKey(std::string& to, std::string_view title);

#include "model/TTrackList.h" // the list of a record's tracks, which every user of tracks needs
