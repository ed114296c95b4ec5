#pragma once

#include "objects/TStreamRegistry.h"

#include <cstdint>
#include <memory>
#include <string>

class TArtistCodeTable;
class TMusicCollection;

// Reading and writing the two kinds of file: a catalogue (one object of type 103) and the
// artist code table (one object of type 105), in memory or as named files.
//
// Every function reports the stream status: 0 on success, otherwise the first failure
// (-1 access error, -2 cannot open or create, -3 read past the end or damaged data, -4 write
// error, -5 unregistered type number, -6 unregistered class). A read that fails gives no
// object, whatever part of it had been built.

// The extension of a catalogue's file name, and the artist code table's file (in the current
// directory).
inline constexpr const char* CatalogueExtension = ".vud";
inline constexpr const char* ArtistCodesFileName = "ARTISTI.COD";

// Stream type numbers of the model's persistent classes.
inline constexpr uint16_t RecordStreamType = 101;
inline constexpr uint16_t TrackStreamType = 102;
inline constexpr uint16_t MusicCollectionStreamType = 103;
inline constexpr uint16_t RecordCollectionStreamType = 104;
inline constexpr uint16_t ArtistCodeTableStreamType = 105;
inline constexpr uint16_t ArtistCodeStreamType = 106;

// The largest files the two formats can hold: every text at its full 255 characters, the most
// entries a list holds (16,380 records, 16,380 artist codes) and 70 tracks to a record, each
// with an artist of its own. A larger file is damaged: it is refused without being read.
inline constexpr uint64_t MaxTracksPerRecord = 70;
inline constexpr uint64_t MaxCatalogueFileSize = 612'825'464;
inline constexpr uint64_t MaxArtistCodesFileSize = 8'419'329;

// Registers the seven types of the catalogue and artist code files (the track list as type 50).
void RegisterModelTypes(TStreamRegistry& registry);

// A registry holding exactly the model's registrations.
TStreamRegistry ModelRegistry();

// The object a read produced (nullptr unless Status is 0) and the stream status.
template <class T>
struct TReadResult {
    std::shared_ptr<T> Object;
    int Status = 0;
};

// In memory.
TReadResult<TMusicCollection> DecodeCatalogue(std::string bytes);
TReadResult<TArtistCodeTable> DecodeArtistCodes(std::string bytes);
// Replace `bytes` with the object's byte form; return the status.
int EncodeCatalogue(const TMusicCollection& catalogue, std::string& bytes);
int EncodeArtistCodes(const TArtistCodeTable& table, std::string& bytes);

// Files. Reading opens the file read-only (its name matched case-insensitively when it does
// not exist as given), and refuses a file larger than its format's bound as damaged (-3)
// without reading it; a catalogue read sets its FileName to `fileName` and leaves Modified
// false. Writing replaces the file atomically, so a failed write leaves the old file intact;
// it changes nothing in the object (the caller clears Modified after a successful save).
TReadResult<TMusicCollection> ReadCatalogueFile(const std::string& fileName);
TReadResult<TArtistCodeTable> ReadArtistCodesFile(const std::string& fileName);
int WriteCatalogueFile(const TMusicCollection& catalogue, const std::string& fileName);
int WriteArtistCodesFile(const TArtistCodeTable& table, const std::string& fileName);
