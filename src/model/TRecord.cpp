/*
 * Builds records from the editor's data or from a stream, stores them, and hands out their tracks.
 * Both ways of building construct the record first and link its tracks afterwards, because
 * weak_from_this gives nothing until a shared pointer owns the record. Tracks are read and written
 * under a stream pass that carries the record's compilation flag, so the flag is set before the
 * track list is touched.
 */
#include "model/TRecord.h"

#include "model/TModelContext.h"
#include "model/TStreamPass.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t MaxTextFileLength = 79;
constexpr char KeySeparator = 4;

// Keeps a track and its record alive together for as long as a pointer to the track is held.
struct TTrackHold {
    std::shared_ptr<const TRecord> Record;
    std::shared_ptr<TTrack> Track;
};

// The stream pass of the reading or writing in progress; a record read or written on its own
// gets one for the time it takes.
class TPassOnStream {
public:
    // A pass already on the stream is used as it is; otherwise this object's own one is installed.
    // The destructor removes only its own, so a pass set up by an outer reading or writing stays
    // in place for the next record.
    explicit TPassOnStream(TStream& stream) : stream(stream), pass(stream.Context<TStreamPass>()) {
        if (pass == nullptr) {
            pass = &own;
            stream.SetContext(pass);
        }
    }
    ~TPassOnStream() {
        if (pass == &own) {
            stream.SetContext<TStreamPass>(nullptr);
        }
    }
    // A copy's pass would still point into the original object.
    TPassOnStream(const TPassOnStream&) = delete;
    TPassOnStream& operator=(const TPassOnStream&) = delete;

    TStreamPass& operator*() const { return *pass; }

private:
    TStream& stream;
    TStreamPass own;
    TStreamPass* pass;
};

} // namespace

std::string TRecord::KeyFor(std::string_view title, std::string_view artist, uint8_t medium,
                            TModelContext& context) {
    std::string key = KeyText(title);
    key += KeySeparator;
    key += ArtistCodeOf(context, artist);
    key += KeySeparator;
    key += MediumLetter(medium);
    return CutText(key);
}

std::shared_ptr<TRecord> TRecord::Make(TRecordData data, TModelContext& context) {
    if (!ValidMedium(data.Medium)) {
        throw std::invalid_argument("medium code out of range");
    }
    // The key needs the title and artist, so it is built before data is moved from.
    std::string key = KeyFor(data.Title, data.Artist, data.Medium, context);
    auto record = std::make_shared<TRecord>(TPasskey(), std::move(data), std::move(key));
    record->Link();
    return record;
}

std::shared_ptr<TObject> TRecord::Load(TStream& stream) {
    auto record = MakeSharedIn<TRecord>(ArenaOf(stream.Context<TStreamPass>()), TPasskey(), stream);
    record->Link();
    return record;
}

TRecord::TRecord(TPasskey, TRecordData&& data, std::string key) {
    Assign(std::move(data), std::move(key));
}

// The title is read before the key because the class declares it first; swapping the declarations
// would swap the two texts.
TRecord::TRecord(TPasskey, TStream& stream) : title(stream.ReadString()), key(stream.ReadString()) {
    artist = MakeSharedText(stream.ReadStringView());
    medium = stream.ReadByte();
    pieces = stream.ReadByte();
    compilation = stream.ReadBool();
    notes = stream.ReadString();
    textFile = stream.ReadString();
    // On a bad medium the track list is not read and tracks stays null, which Link and the
    // counting methods allow for.
    if (!ValidMedium(medium)) {
        stream.Error(stReadError);
        return;
    }
    const TPassOnStream pass(stream);
    (*pass).LoadingCompilation = compilation;
    tracks = stream.GetAs<TTrackList>();
}

void TRecord::Store(TStream& stream) const {
    // The order must match the reads in the stream constructor.
    stream.WriteString(title);
    stream.WriteString(key);
    stream.WriteString(Artist());
    stream.WriteByte(medium);
    stream.WriteByte(pieces);
    stream.WriteBool(compilation);
    stream.WriteString(notes);
    stream.WriteString(textFile);
    const TPassOnStream pass(stream);
    (*pass).StoringCompilation = compilation;
    stream.Put(tracks.get());
}

size_t TRecord::StoredSize() const {
    constexpr size_t TypeNumberSize = 2;
    constexpr size_t ByteFields = 3; // medium, pieces, compilation
    size_t size = TypeNumberSize + ByteFields;
    for (const std::string_view text :
         {std::string_view(title), std::string_view(key), std::string_view(Artist()),
          std::string_view(notes), std::string_view(textFile)}) {
        // One length byte plus the text as far as it can be stored: a title of 5 characters adds 6
        // bytes.
        size += 1 + std::min(text.size(), MaxTextLength);
    }
    // A missing list still takes a type number in the stream.
    return size + (tracks ? tracks->StoredSize(compilation) : TypeNumberSize);
}

void TRecord::Assign(TRecordData&& data, std::string newKey) {
    title = CutText(data.Title);
    key = std::move(newKey);
    medium = data.Medium;
    pieces = data.Pieces;
    artist = MakeSharedText(data.Artist);
    compilation = data.Compilation;
    tracks = std::move(data.Tracks);
    notes = CutText(data.Notes);
    textFile = UpperCase(std::string_view(data.TextFile).substr(0, MaxTextFileLength));
}

void TRecord::Replace(TRecordData&& data, std::string newKey) {
    Assign(std::move(data), std::move(newKey));
    // The tracks, artist and compilation flag may all be new, so the links made earlier no longer
    // hold.
    Link();
}

int TRecord::TrackCount() const {
    return tracks ? tracks->Count() : 0;
}

std::shared_ptr<TTrack> TRecord::Track(int n) const {
    // Without a list the count is 0, so every n is refused before tracks is dereferenced.
    if (n < 1 || n > TrackCount()) {
        return nullptr;
    }
    std::shared_ptr<TTrack> track = tracks->At(n - 1);
    std::shared_ptr<const TRecord> self = weak_from_this().lock();
    // No shared pointer owns the record, so there is nothing to keep alive with the track.
    if (!self) {
        return track;
    }
    auto hold = std::make_shared<TTrackHold>(TTrackHold{std::move(self), std::move(track)});
    // The result points at the track but shares ownership of hold, so the record is let go only
    // with the last copy of this pointer.
    return {hold, hold->Track.get()};
}

TPlayTime TRecord::TotalTime() const {
    // Minutes and seconds are summed apart and carried once at the end: 3:40 and 4:35 give 7 and
    // 75, which becomes 8:15.
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    if (tracks) {
        tracks->ForEachTrack([&](const TTrack& track) {
            minutes += track.Time().Minutes;
            seconds += track.Time().Seconds;
        });
    }
    // Only a file with thousands of tracks on one record could pass the 16-bit minutes.
    minutes = std::min<uint32_t>(minutes + seconds / 60, UINT16_MAX);
    return {static_cast<uint16_t>(minutes), static_cast<uint8_t>(seconds % 60)};
}

void TRecord::ClearFound() {
    if (tracks) {
        tracks->ForEachTrack([](TTrack& track) { track.SetFound(false); });
    }
}

void TRecord::Link() {
    if (!tracks) {
        return;
    }
    tracks->Pack();
    // The owner is passed as a weak pointer: a shared one would close a circle from record to list
    // to track and back, and none of them would be freed.
    tracks->Link(weak_from_this(), artist, compilation);
}
