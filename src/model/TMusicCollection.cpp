/*
 * Holds a catalogue's texts and its key-ordered record list, moves them through a stream, and
 * marks record changes in the modified flag. Adding and removing leave the work to the list and
 * translate its answer. A record's key may change only while the record is out of the list, so
 * replacing takes it out, looks up the new key and then puts it back.
 */
#include "model/TMusicCollection.h"

#include "model/CatalogueFile.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t FileBaseNameLength = 8;

} // namespace

TMusicCollection::TMusicCollection(std::string_view catalogueName,
                                   std::string_view catalogueDescription)
    : name(CutText(catalogueName)), description(CutText(catalogueDescription)),
      records(std::make_shared<TRecordCollection>(DefaultLimit, DefaultDelta)) {
    SetFileName(name.substr(0, FileBaseNameLength) + CatalogueExtension);
}

// Members are initialised in the order the class declares them, not the order written here, so
// those declarations must keep to the order in which Store writes.
TMusicCollection::TMusicCollection(TStream& stream)
    : name(stream.ReadString()), description(stream.ReadString()), reserved(stream.ReadByte()),
      records(stream.GetAs<TRecordCollection>()) {
    if (!records) {
        // A catalogue without its record list is of no use: the file is damaged.
        stream.Error(stReadError);
        // Other methods dereference records without a check, so it must not stay null even after
        // an error.
        records = std::make_shared<TRecordCollection>(DefaultLimit, DefaultDelta);
    }
}

void TMusicCollection::Store(TStream& stream) const {
    // A full catalogue is tens of megabytes: the output is made room for at once.
    stream.Reserve(StoredSize());
    stream.WriteString(name);
    stream.WriteString(description);
    stream.WriteByte(reserved);
    stream.Put(records.get());
}

size_t TMusicCollection::StoredSize() const {
    constexpr size_t TypeNumberSize = 2;
    constexpr size_t ReservedSize = 1;
    constexpr size_t DuplicatesSize = 1;
    // Each text takes a length byte and its characters: a name of 5 adds 6 bytes.
    size_t size = TypeNumberSize + 1 + name.size() + 1 + description.size() + ReservedSize +
                  TypeNumberSize + TCollectionCore::HeaderSize + DuplicatesSize;
    for (const std::shared_ptr<TRecord>& record : *records) {
        size += record->StoredSize();
    }
    return size;
}

void TMusicCollection::SetName(std::string_view value) {
    name = CutText(value);
}

void TMusicCollection::SetDescription(std::string_view value) {
    description = CutText(value);
}

void TMusicCollection::SetFileName(std::string_view value) {
    fileName = value;
}

int TMusicCollection::TrackCount() const {
    int count = 0;
    for (const std::shared_ptr<TRecord>& record : *records) {
        count += record->TrackCount();
    }
    return count;
}

void TMusicCollection::ClearFound() {
    TTrack::NewSearch();
}

TRecordChange TMusicCollection::AddRecord(std::shared_ptr<TRecord> record) {
    switch (records->Insert(std::move(record))) {
    case TInsertResult::Inserted:
        modified = true;
        return TRecordChange::Done;
    case TInsertResult::Duplicate:
        return TRecordChange::KeyPresent;
    case TInsertResult::Full:
        break;
    }
    return TRecordChange::CatalogueFull;
}

bool TMusicCollection::RemoveRecord(const TRecord& record) {
    if (!records->Remove(&record)) {
        return false;
    }
    // The list may have held the last pointer to the record, so the reference is not used after
    // the removal.
    modified = true;
    return true;
}

TRecordChange TMusicCollection::ReplaceRecord(const std::shared_ptr<TRecord>& record,
                                              TRecordData data, TModelContext& context) {
    if (!ValidMedium(data.Medium)) {
        throw std::invalid_argument("medium code out of range");
    }
    const int place = records->IndexOf(record.get());
    if (place < 0) {
        return TRecordChange::NotInCatalogue;
    }
    // Built before the record is taken out, so that an exception here leaves the list whole.
    std::string key = TRecord::KeyFor(data.Title, data.Artist, data.Medium, context);
    // With the record out, an unchanged key cannot collide with itself, and index fits the
    // shortened list: with keys A, C, E, changing A to D searches C, E, gets 1 and ends as C, D,
    // E.
    std::shared_ptr<TRecord> held = records->AtRemove(place);
    int index = 0;
    if (records->Search(key, index)) {
        records->AtInsert(place, std::move(held));
        return TRecordChange::KeyTaken;
    }
    held->Replace(std::move(data), std::move(key));
    records->AtInsert(index, std::move(held));
    modified = true;
    return TRecordChange::Done;
}
