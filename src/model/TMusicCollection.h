#pragma once

#include "model/TRecord.h"
#include "model/TRecordCollection.h"
#include "objects/TObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TModelContext;

// What became of a change to the catalogue's records. Every refusal leaves the catalogue and
// the record exactly as they were.
enum class TRecordChange : uint8_t {
    Done,
    KeyPresent,     // adding: a record with the same key is already in the catalogue
    CatalogueFull,  // adding: the catalogue holds as many records as it can
    KeyTaken,       // replacing: the new key belongs to another record
    NotInCatalogue, // replacing: the record has been removed from the catalogue
};

// A catalogue: its name and description, the file it is saved to, and its records.
class TMusicCollection : public TObject {
public:
    static constexpr int DefaultLimit = 50;
    static constexpr int DefaultDelta = 5;

    // An empty catalogue, not modified, saved to the first 8 characters of its name + ".vud".
    TMusicCollection(std::string_view catalogueName, std::string_view catalogueDescription);
    // Reads the name, description, reserved byte and record list (which must be there).
    explicit TMusicCollection(TStream& stream);

    void Store(TStream& stream) const override;
    // The bytes Put writes for the catalogue.
    size_t StoredSize() const;

    const std::string& Name() const { return name; }
    void SetName(std::string_view value);
    const std::string& Description() const { return description; }
    void SetDescription(std::string_view value);
    const std::string& FileName() const { return fileName; }
    // A path of any length: the file name is not stored in the file, and a cut path would
    // save the catalogue somewhere else than where it was loaded from.
    void SetFileName(std::string_view value);
    uint8_t Reserved() const { return reserved; }
    // Unsaved changes. Adding, removing and replacing records set it; the commands that edit
    // the name or description, save and load set and clear it themselves.
    bool Modified() const { return modified; }
    void SetModified(bool value) { modified = value; }

    const TRecordCollection& Records() const { return *records; }
    int RecordCount() const { return records->Count(); }
    // The tracks of all records (more than 16 bits can count in a full catalogue).
    int TrackCount() const;
    // No track counts as found any more: a new search begins (at once, whatever the size).
    void ClearFound();

    // Inserts the record in key order.
    TRecordChange AddRecord(std::shared_ptr<TRecord> record);
    // Takes the record out; it lives on while anything else holds it. False when the catalogue
    // does not hold it.
    bool RemoveRecord(const TRecord& record);
    // Gives the record new contents and moves it to the place of its new key. The key is built
    // first (which may add the artist to the artist code table and ask the user); a key that
    // belongs to another record refuses the change. The record's previous track list, when
    // another one is given, stops being the record's but lives on with its tracks (and the
    // artist text they share) while anything holds them.
    TRecordChange ReplaceRecord(const std::shared_ptr<TRecord>& record, TRecordData data,
                                TModelContext& context);

private:
    std::string name;
    std::string description;
    std::string fileName;
    uint8_t reserved = 0;
    bool modified = false;
    std::shared_ptr<TRecordCollection> records;
};
