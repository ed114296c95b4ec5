#pragma once

#include "model/TRecord.h"
#include "ui/TDataRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The record editor's values, in the order of its controls. The application keeps one for the
// whole run, so a new record starts with the medium, the number of tracks and the artist the
// editor last held.
struct TRecordEntryData {
    static constexpr size_t TitleLength = 80;
    static constexpr size_t ArtistLength = 80;
    static constexpr size_t NotesLength = 255;
    static constexpr size_t TextFileLength = 79;

    uint16_t MediumIndex = 0; // the medium button's position (0 CD)
    int32_t TracksNumber = 10;
    int32_t Pieces = 1;
    uint16_t CompilationBox = 0; // bit 0: a compilation
    std::string Title;
    std::string Artist;
    std::string Notes;
    std::string TextFile;

    friend bool operator==(const TRecordEntryData&, const TRecordEntryData&) = default;
};

// The editor's data record for these values, and the values a data record holds (a short
// record gives zeros and empty texts where it ends).
TDataRecord RecordEntryRecord(const TRecordEntryData& entry);
TRecordEntryData ReadRecordEntry(const TDataRecord& record);

// What a new record starts from: no title, notes or text file, one piece, not a compilation;
// the medium, the number of tracks and the artist stay as they were.
void ResetForNewRecord(TRecordEntryData& entry);

// The values of an existing record, its texts cut to what the editor's fields hold.
TRecordEntryData RecordEntryOf(const TRecord& record);

// The record data the values and a track list make, for a new record or a changed one.
TRecordData RecordDataOf(const TRecordEntryData& entry, std::shared_ptr<TTrackList> tracks);
