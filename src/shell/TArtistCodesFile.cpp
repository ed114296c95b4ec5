/*
 * Loads the artist code table at start and brings newly added codes into the file on saving. Open
 * and Save each hold a directory lock from reading to writing, so another holder of that lock
 * cannot change the file in between. A damaged file is renamed before a new one takes its name.
 * When the old file can be neither read nor moved away, Open clears writable and Save then refuses
 * to write a changed table.
 */
#include "shell/TArtistCodesFile.h"

#include "host/FileContents.h"
#include "host/FileNames.h"
#include "host/PathNames.h"
#include "host/TDirectoryLock.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"

#include <optional>

namespace {

// More backups than anyone keeps; past them a damaged table is not put aside.
constexpr int MaxBackups = 1000;

// What reading the file found.
enum class TFound {
    Missing,
    Read,       // `table` is what it holds
    Damaged,    // not a table, or larger than a table can be
    Unreadable, // the system refused; `reason` says why
};

// Path is empty only for Missing, so the Damaged branches may dereference it. Table is set only
// for Read.
struct TReadFile {
    TFound Found = TFound::Missing;
    std::optional<std::string> Path;
    std::shared_ptr<TArtistCodeTable> Table;
    std::string Reason;
};

TReadFile ReadFile() {
    TReadFile result;
    result.Path = host::FindFile(TArtistCodesFile::Name);
    if (!result.Path) {
        return result;
    }
    std::string bytes;
    switch (host::ReadFileContents(*result.Path, bytes, MaxArtistCodesFileSize, &result.Reason)) {
    case host::FileStatus::Ok:
        break;
    // Too large counts as damaged, not unreadable, so the file can be put aside and replaced.
    case host::FileStatus::TooLarge:
        result.Found = TFound::Damaged;
        return result;
    default:
        result.Found = TFound::Unreadable;
        return result;
    }
    TReadResult<TArtistCodeTable> read = DecodeArtistCodes(std::move(bytes));
    result.Found = read.Object != nullptr ? TFound::Read : TFound::Damaged;
    result.Table = std::move(read.Object);
    return result;
}

// Renames the damaged file to the first free backup name beside it; false when it stays.
bool PutAside(const std::string& path) {
    const std::string directory = host::DirectoryPart(path);
    // Number 0 tries the plain backup name, 1 adds ".1", and the last try adds ".999". A taken
    // name leads to the next number, while any other failure ends the search.
    for (int number = 0; number < MaxBackups; ++number) {
        std::string backup = directory + TArtistCodesFile::BackupName;
        if (number > 0) {
            backup += "." + std::to_string(number);
        }
        switch (host::RenameWithoutReplacing(path, backup)) {
        case host::RenameResult::Renamed:
            return true;
        case host::RenameResult::NameTaken:
            break;
        case host::RenameResult::Failed:
            return false;
        }
    }
    return false;
}

std::string ReadErrorMessage() {
    return std::string("Error reading the file ") + TArtistCodesFile::Name + ".";
}

std::string WriteErrorMessage() {
    return std::string("Error writing the file ") + TArtistCodesFile::Name + ".";
}

} // namespace

TArtistCodesFile::TStart TArtistCodesFile::Open() {
    TStart start;
    const host::TDirectoryLock lock(Name);
    TReadFile file = ReadFile();
    switch (file.Found) {
    case TFound::Read:
        start.Table = std::move(file.Table);
        start.Table->SetModified(false);
        return start;
    case TFound::Unreadable:
        start.Messages.push_back(std::string("Can't read ") + Name + ": " + file.Reason);
        writable = false;
        break;
    case TFound::Damaged:
        start.Messages.push_back(ReadErrorMessage());
        // If the rename fails, the damaged file keeps its name and nothing is written over it.
        writable = PutAside(*file.Path);
        break;
    case TFound::Missing:
        break;
    }
    start.Table = std::make_shared<TArtistCodeTable>();
    // A failed write is reported but leaves writable set, so a later Save still tries.
    if (writable && WriteArtistCodesFile(*start.Table, Name) != 0) {
        start.Messages.push_back(WriteErrorMessage());
    }
    start.Table->SetModified(false);
    return start;
}

bool TArtistCodesFile::Save(TArtistCodeTable& table) {
    if (!table.Modified()) {
        return true;
    }
    if (!writable) {
        return false;
    }
    const host::TDirectoryLock lock(Name);
    TReadFile file = ReadFile();
    const TArtistCodeTable* result = &table;
    bool tookAll = true;
    switch (file.Found) {
    case TFound::Read:
        // The file may have changed since Open, so the additions go into the table just read, and
        // that one is written.
        tookAll = file.Table->TakeAddedFrom(table);
        result = file.Table.get();
        break;
    case TFound::Unreadable:
        return false;
    case TFound::Damaged:
        if (!PutAside(*file.Path)) {
            return false;
        }
        break;
    case TFound::Missing:
        break;
    }
    // The write comes first, even when some codes were not taken. Either failure leaves the table
    // marked as modified, so the next Save does not skip it.
    if (WriteArtistCodesFile(*result, Name) != 0 || !tookAll) {
        return false;
    }
    table.SetModified(false);
    return true;
}
