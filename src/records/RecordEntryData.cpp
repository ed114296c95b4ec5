/*
 * Carries the record editor's values between three forms: the entry struct, the data record the
 * dialog's controls load from and store to, and the record model. An edit runs from RecordEntryOf
 * through RecordEntryRecord to the dialog, then back through ReadRecordEntry and RecordDataOf. The
 * data record is written and read field by field in sequence, so both functions must keep the same
 * order, widths and text lengths.
 */
#include "records/RecordEntryData.h"

#include "model/Medium.h"

#include <utility>

TDataRecord RecordEntryRecord(const TRecordEntryData& entry) {
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteWord(entry.MediumIndex);
    writer.WriteLong(static_cast<uint32_t>(entry.TracksNumber));
    writer.WriteLong(static_cast<uint32_t>(entry.Pieces));
    writer.WriteWord(entry.CompilationBox);
    writer.WriteText(entry.Title, TRecordEntryData::TitleLength);
    writer.WriteText(entry.Artist, TRecordEntryData::ArtistLength);
    writer.WriteText(entry.Notes, TRecordEntryData::NotesLength);
    writer.WriteText(entry.TextFile, TRecordEntryData::TextFileLength);
    return record;
}

TRecordEntryData ReadRecordEntry(const TDataRecord& record) {
    TDataReader reader(record);
    TRecordEntryData entry;
    entry.MediumIndex = reader.ReadWord();
    // The cast undoes the unsigned one made on writing, so a negative number typed by the user,
    // such as -1, comes back as -1 and can be refused by its sign.
    entry.TracksNumber = static_cast<int32_t>(reader.ReadLong());
    entry.Pieces = static_cast<int32_t>(reader.ReadLong());
    entry.CompilationBox = reader.ReadWord();
    entry.Title = reader.ReadText(TRecordEntryData::TitleLength);
    entry.Artist = reader.ReadText(TRecordEntryData::ArtistLength);
    entry.Notes = reader.ReadText(TRecordEntryData::NotesLength);
    entry.TextFile = reader.ReadText(TRecordEntryData::TextFileLength);
    return entry;
}

void ResetForNewRecord(TRecordEntryData& entry) {
    entry.Title.clear();
    entry.Notes.clear();
    entry.TextFile.clear();
    entry.Pieces = 1;
    entry.CompilationBox = 0;
}

TRecordEntryData RecordEntryOf(const TRecord& record) {
    TRecordEntryData entry;
    entry.MediumIndex = MediumPositionOfCode.at(record.Medium());
    entry.TracksNumber = record.TrackCount();
    entry.Pieces = record.Pieces();
    entry.CompilationBox = record.Compilation() ? 1 : 0;
    // A title of 90 characters becomes its first 80; a shorter one is taken whole.
    entry.Title = record.Title().substr(0, TRecordEntryData::TitleLength);
    entry.Artist = record.Artist().substr(0, TRecordEntryData::ArtistLength);
    entry.Notes = record.Notes().substr(0, TRecordEntryData::NotesLength);
    entry.TextFile = record.TextFile().substr(0, TRecordEntryData::TextFileLength);
    return entry;
}

// TracksNumber is not carried over: the tracks come from the list alone, which is null if none was
// ever made.
TRecordData RecordDataOf(const TRecordEntryData& entry, std::shared_ptr<TTrackList> tracks) {
    TRecordData data;
    data.Title = entry.Title;
    data.Artist = entry.Artist;
    data.Medium = MediumCodeOf(entry.MediumIndex);
    data.Pieces = static_cast<uint8_t>(entry.Pieces);
    data.Compilation = entry.CompilationBox != 0;
    data.Tracks = std::move(tracks);
    data.Notes = entry.Notes;
    data.TextFile = entry.TextFile;
    return data;
}
