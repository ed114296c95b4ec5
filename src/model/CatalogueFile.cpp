#include "model/CatalogueFile.h"

#include "host/FileContents.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "model/TStreamPass.h"
#include "objects/TBufStream.h"
#include "objects/TCollectionCore.h"

#include <utility>

namespace {

// The bytes the stream form takes, at most, for each part of the two files.
constexpr uint64_t TypeNumberBytes = 2;
constexpr uint64_t StringBytes = 1 + 255;
constexpr uint64_t CollectionHeaderBytes = 6;
constexpr uint64_t DuplicatesBytes = 1;
constexpr uint64_t ListBytes(uint64_t items, uint64_t itemBytes) {
    return TypeNumberBytes + CollectionHeaderBytes + items * itemBytes;
}
constexpr uint64_t TrackBytes = TypeNumberBytes + 2 * StringBytes + 2;
// Title, key, artist, notes and text file; medium, pieces and compilation; the track list.
constexpr uint64_t RecordBytes =
    TypeNumberBytes + 5 * StringBytes + 3 + ListBytes(MaxTracksPerRecord, TrackBytes);
constexpr uint64_t ArtistCodeBytes = TypeNumberBytes + 2 * StringBytes;
static_assert(MaxCatalogueFileSize == TypeNumberBytes + 2 * StringBytes + 1 +
                                          ListBytes(MaxCollectionSize, RecordBytes) +
                                          DuplicatesBytes);
static_assert(MaxArtistCodesFileSize ==
              ListBytes(MaxCollectionSize, ArtistCodeBytes) + DuplicatesBytes);

// The part of a file's size that its records and track lists take in memory, at a guess: the
// arena they are made in starts with room for that.
constexpr size_t ArenaShareOfFile = 4;

template <class T>
TReadResult<T> ReadObject(TStream& stream) {
    TStreamPass pass;
    const TArena::THold arena = TArena::Open(stream.SharedInput().size() / ArenaShareOfFile);
    pass.Arena = arena.get();
    stream.SetContext(&pass);
    std::shared_ptr<T> object = stream.GetAs<T>();
    stream.SetContext<TStreamPass>(nullptr);
    if (!object && stream.Status() == stOk) {
        // An absent object (type number 0) where the file's one object should be.
        stream.Error(stReadError);
    }
    if (stream.Status() != stOk) {
        return {nullptr, stream.Status()};
    }
    return {std::move(object), stOk};
}

void WriteObject(TStream& stream, const TObject& object) {
    TStreamPass pass;
    stream.SetContext(&pass);
    stream.Put(object);
    stream.SetContext<TStreamPass>(nullptr);
}

template <class T>
TReadResult<T> Decode(TSharedBytes bytes) {
    const TStreamRegistry registry = ModelRegistry();
    TStream stream(registry, std::move(bytes));
    return ReadObject<T>(stream);
}

int Encode(const TObject& object, std::string& bytes) {
    const TStreamRegistry registry = ModelRegistry();
    TStream stream(registry);
    WriteObject(stream, object);
    bytes = stream.TakeBytes();
    return stream.Status();
}

// Reads the file whole, unless it is larger than its format can be; then decodes it. The
// objects read keep texts in the bytes read, which live as long as any of them.
template <class T>
TReadResult<T> ReadFile(const std::string& fileName, uint64_t maxSize) {
    std::shared_ptr<const host::TFileBytes> bytes;
    switch (host::ReadFileContents(fileName, bytes, maxSize)) {
    case host::FileStatus::Ok: {
        const std::string_view view = bytes->View();
        return Decode<T>(TSharedBytes(std::move(bytes), view));
    }
    case host::FileStatus::ReadFailed:
        return {nullptr, stAccessError};
    case host::FileStatus::TooLarge:
        return {nullptr, stReadError};
    default:
        return {nullptr, stOpenError};
    }
}

int WriteFile(const TObject& object, const std::string& fileName) {
    const TStreamRegistry registry = ModelRegistry();
    TBufStream stream(registry, fileName, stCreate);
    WriteObject(stream, object);
    stream.Close();
    return stream.Status();
}

} // namespace

void RegisterModelTypes(TStreamRegistry& registry) {
    registry.Register(RecordStreamType, typeid(TRecord), &TRecord::Load);
    registry.Register<TTrack>(TrackStreamType);
    registry.Register<TMusicCollection>(MusicCollectionStreamType);
    registry.Register<TRecordCollection>(RecordCollectionStreamType);
    registry.Register<TArtistCodeTable>(ArtistCodeTableStreamType);
    registry.Register<TArtistCode>(ArtistCodeStreamType);
    registry.Register(CollectionStreamType, typeid(TTrackList), &TTrackList::Load);
}

TStreamRegistry ModelRegistry() {
    TStreamRegistry registry;
    RegisterModelTypes(registry);
    return registry;
}

TReadResult<TMusicCollection> DecodeCatalogue(std::string bytes) {
    return Decode<TMusicCollection>(TSharedBytes(std::move(bytes)));
}

TReadResult<TArtistCodeTable> DecodeArtistCodes(std::string bytes) {
    return Decode<TArtistCodeTable>(TSharedBytes(std::move(bytes)));
}

int EncodeCatalogue(const TMusicCollection& catalogue, std::string& bytes) {
    return Encode(catalogue, bytes);
}

int EncodeArtistCodes(const TArtistCodeTable& table, std::string& bytes) {
    return Encode(table, bytes);
}

TReadResult<TMusicCollection> ReadCatalogueFile(const std::string& fileName) {
    TReadResult<TMusicCollection> result =
        ReadFile<TMusicCollection>(fileName, MaxCatalogueFileSize);
    if (result.Object) {
        result.Object->SetFileName(fileName);
    }
    return result;
}

TReadResult<TArtistCodeTable> ReadArtistCodesFile(const std::string& fileName) {
    return ReadFile<TArtistCodeTable>(fileName, MaxArtistCodesFileSize);
}

int WriteCatalogueFile(const TMusicCollection& catalogue, const std::string& fileName) {
    return WriteFile(catalogue, fileName);
}

int WriteArtistCodesFile(const TArtistCodeTable& table, const std::string& fileName) {
    return WriteFile(table, fileName);
}
