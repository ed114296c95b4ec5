#pragma once

#include "model/Medium.h"
#include "model/SharedText.h"
#include "model/TPlayTime.h"
#include "model/TTrack.h"
#include "objects/TObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TModelContext;

// What the record editor delivers for a new or changed record.
struct TRecordData {
    std::string Title;
    std::string Artist;
    uint8_t Medium = mdCD;
    uint8_t Pieces = 1;
    bool Compilation = false;
    std::shared_ptr<TTrackList> Tracks; // taken over by the record; none means no tracks
    std::string Notes;
    std::string TextFile;
};

// One record of a catalogue. Records are always held by std::shared_ptr (Make and the stream
// loader build them so): the catalogue, result sets and windows share them, and a record taken
// out of the catalogue lives on while any of them refers to it or to one of its tracks.
//
// The key, the title part, the artist code and the medium letter joined by character 4,
// always matches the title, artist and medium; changes go through the catalogue
// (TMusicCollection::ReplaceRecord), which keeps the record's place in its order.
class TRecord : public TObject, public std::enable_shared_from_this<TRecord> {
    struct TPasskey {
        explicit TPasskey() = default;
    };

public:
    // A new record from the editor's data: the key is built (which may add the artist to the
    // artist code table and ask the user to confirm the code), the text file name cut to 79
    // characters and upper-cased, and the tracks linked. A medium above 5 is a programming
    // error (std::invalid_argument).
    static std::shared_ptr<TRecord> Make(TRecordData data, TModelContext& context);

    // The load routine of the stream type: reads the record as stored (the key is not
    // rebuilt; a medium above 5 makes the data damaged), then links its tracks.
    static std::shared_ptr<TObject> Load(TStream& stream);

    // The key of a record with this title, artist and medium.
    static std::string KeyFor(std::string_view title, std::string_view artist, uint8_t medium,
                              TModelContext& context);

    TRecord(TPasskey, TRecordData&& data, std::string key);
    TRecord(TPasskey, TStream& stream);

    void Store(TStream& stream) const override;
    // The bytes Put writes for the record, its tracks included.
    size_t StoredSize() const;

    const std::string& Title() const { return title; }
    const std::string& Key() const { return key; }
    uint8_t Medium() const { return medium; }
    uint8_t Pieces() const { return pieces; }
    const std::string& Artist() const { return TextOf(artist); }
    const TSharedText& SharedArtist() const { return artist; }
    bool Compilation() const { return compilation; }
    const std::string& Notes() const { return notes; }
    const std::string& TextFile() const { return textFile; }

    // The track list; nullptr only for a record read from a file that held none. Its pointers
    // do not keep this record alive: whoever keeps a track (a result set, a window) takes it
    // from Track(n), so that its Owner stays valid after the record leaves the catalogue.
    const std::shared_ptr<TTrackList>& Tracks() const { return tracks; }
    int TrackCount() const;
    // The track numbered n (from 1), nullptr when there is none. The pointer keeps this record
    // alive too, so the track's Owner stays valid while it is held.
    std::shared_ptr<TTrack> Track(int n) const;

    // The sum of the tracks' play times, the seconds carried into the minutes.
    TPlayTime TotalTime() const;
    void ClearFound();

    // Restores the track invariants: drops absent entries, makes this record every track's
    // owner, gives the tracks of a non-compilation record the record's artist text, and the
    // tracks of a compilation that share it a copy of their own.
    void Link();

private:
    friend class TMusicCollection;

    // Takes over the data under the key already built for it.
    void Replace(TRecordData&& data, std::string newKey);
    void Assign(TRecordData&& data, std::string newKey);

    std::string title;
    std::string key;
    uint8_t medium = mdCD;
    uint8_t pieces = 1;
    TSharedText artist;
    bool compilation = false;
    std::shared_ptr<TTrackList> tracks;
    std::string notes;
    std::string textFile;
};
