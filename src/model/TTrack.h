#pragma once

#include "model/SharedText.h"
#include "model/TPlayTime.h"
#include "objects/TCollection.h"

#include <memory>
#include <string>
#include <string_view>

class TRecord;

// One track of a record. On a non-compilation record the track's artist is the record's own
// artist text (shared, immutable); on a compilation it is the track's own. The owner is a weak
// reference, so a record and its tracks form no cycle; whoever keeps a track beyond its record
// takes it from TRecord::Track, which keeps the record alive as well.
class TTrack : public TObject {
public:
    // A track not yet on a record; `time` keeps at most 255 minutes, as the file does.
    TTrack(std::string_view title, std::string_view artist, TPlayTime time);
    // Reads the title, the artist when the record being read is a compilation, and the time;
    // the key is built from the title when first asked for.
    explicit TTrack(TStream& stream);

    void Store(TStream& stream) const override;

    const std::string& Title() const { return title; }
    const std::string& Artist() const { return TextOf(artist); }
    const TSharedText& SharedArtist() const { return artist; }
    TPlayTime Time() const { return time; }
    // Built from the title when first asked for and kept: loading a catalogue reads a million
    // tracks, most of whose keys a session never needs.
    const std::string& Key() const;

    // The record the track belongs to (set by the record's Link); nullptr when there is none
    // or it no longer exists.
    std::shared_ptr<TRecord> Owner() const { return owner.lock(); }
    // The owning record's Compilation; false without one.
    bool IsCompilation() const;

    bool Found() const { return found; }
    void SetFound(bool value) { found = value; }

    // The line of a found-tracks listing: artist and title (artist first when asked), then
    // `in "record title"` and the play time, joined by `separator`; cut to 255 characters.
    std::string TrackLine(bool artistFirst, std::string_view separator) const;

private:
    friend class TRecord; // Link sets the owner and the artist

    std::string title;
    TPlayTime time;
    TSharedText artist;
    mutable std::string key;
    std::weak_ptr<TRecord> owner;
    mutable bool keyBuilt = false;
    bool found = false;
};

// A record's tracks in playing order (stream type 50).
using TTrackList = TCollection<TTrack>;

// The key of a track title: a leading part in parentheses dropped, then transliterated,
// stripped and upper-cased. "(Live) Blue Night" gives "BLUENIGHT".
std::string TrackKeyOf(std::string_view title);
