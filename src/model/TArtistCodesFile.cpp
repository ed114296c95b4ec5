#include "model/TArtistCodesFile.h"

#include "host/Directory.h"
#include "host/FileContents.h"
#include "host/FileNames.h"
#include "host/FileSave.h"
#include "host/FileSystemNames.h"
#include "host/PathNames.h"
#include "host/TDeferredSignals.h"
#include "host/TDirectoryLock.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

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

// The name, and for a number above 0 a "." and the number: NAME, NAME.1, NAME.2, ...
std::string NumberedName(std::string name, int number) {
    if (number > 0) {
        // Appended piece by piece: "." + std::to_string(...) makes GCC 12 warn falsely of an
        // overlapping copy (-Wrestrict) in optimised builds.
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

// Renames the damaged file to the first free backup name beside it; false when it stays.
bool PutAside(const std::string& path) {
    const std::string directory = host::DirectoryPart(path);
    for (int number = 0; number < MaxBackups; ++number) {
        switch (host::RenameWithoutReplacing(
            path, NumberedName(directory + TArtistCodesFile::BackupName, number))) {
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

// Whether `name` is a pending file's: the pending name, alone or with "." and a number.
bool IsPendingName(const std::string& name) {
    const std::string pending = TArtistCodesFile::PendingName;
    if (name.compare(0, pending.size(), pending) != 0) {
        return false;
    }
    const std::string rest = name.substr(pending.size());
    return rest.empty() || (rest.size() > 1 && rest[0] == '.' &&
                            rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

// Merges the codes of every pending file beside the table into `table` (an artist it has
// keeps its code); the paths of the files wholly merged, to be removed once it is written.
std::vector<std::string> MergePending(TArtistCodeTable& table) {
    std::vector<std::string> merged;
    const std::string directory = host::DirectoryPart(TArtistCodesFile::Name);
    const auto entries = host::ReadDirectory(directory.empty() ? "." : directory);
    if (!entries) {
        return merged;
    }
    for (const host::DirectoryEntry& entry : *entries) {
        if (entry.IsDirectory || !IsPendingName(entry.Name)) {
            continue;
        }
        const std::string path = directory + entry.Name;
        TReadResult<TArtistCodeTable> pending = ReadArtistCodesFile(path);
        if (pending.Object == nullptr) {
            continue; // left as it is for a person to look at
        }
        bool tookAll = true;
        for (int i = 0; i < pending.Object->Count(); ++i) {
            const auto& code = pending.Object->At(i);
            int index = 0;
            if (!table.Search(code->Name(), index)) {
                tookAll = table.Insert(code) == TInsertResult::Inserted && tookAll;
            }
        }
        if (tookAll) {
            merged.push_back(path);
        }
    }
    return merged;
}

void RemoveFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::remove(host::ToSystemName(path).c_str());
    }
}

std::string ReadErrorMessage() {
    return std::string("Error reading the file ") + TArtistCodesFile::Name + ".";
}

std::string WriteErrorMessage() {
    return std::string("Error writing the file ") + TArtistCodesFile::Name + ".";
}

// Writes the table the pending files in `merged` went into, then removes them; when it cannot
// be written they stay, and `messages` gets the error.
void WriteMerged(const TArtistCodeTable& table, const std::vector<std::string>& merged,
                 std::vector<std::string>& messages) {
    if (WriteArtistCodesFile(table, TArtistCodesFile::Name) == 0) {
        RemoveFiles(merged);
    } else {
        messages.push_back(WriteErrorMessage());
    }
}

} // namespace

TArtistCodesFile::TArtistCodesFile(host::TDirectoryLock::TWait wait) : lockWait(std::move(wait)) {}

TArtistCodesFile::TStart TArtistCodesFile::Open() {
    TStart start;
    const host::TDirectoryLock lock(Name, lockWait);
    TReadFile file = ReadFile();
    if (lock.Busy()) {
        // Another program is updating the file: read what is there, change nothing.
        start.Table = file.Found == TFound::Read ? std::move(file.Table)
                                                 : std::make_shared<TArtistCodeTable>();
        start.Table->SetModified(false);
        return start;
    }
    switch (file.Found) {
    case TFound::Read: {
        start.Table = std::move(file.Table);
        const std::vector<std::string> merged = MergePending(*start.Table);
        if (!merged.empty()) {
            WriteMerged(*start.Table, merged, start.Messages);
        }
        start.Table->SetModified(false);
        return start;
    }
    case TFound::Unreadable:
        start.Messages.push_back(std::string("Can't read ") + Name + ": " + file.Reason);
        writable = false;
        break;
    case TFound::Damaged:
        start.Messages.push_back(ReadErrorMessage());
        writable = PutAside(*file.Path);
        break;
    case TFound::Missing:
        break;
    }
    start.Table = std::make_shared<TArtistCodeTable>();
    if (writable) {
        WriteMerged(*start.Table, MergePending(*start.Table), start.Messages);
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
    pendingFile.clear();
    const host::TDirectoryLock lock(Name, lockWait);
    // A signal from outside waits until the file is written (but not while the lock is
    // waited for): it is not cut off half written, with its temporary file left behind.
    const TDeferredSignals deferred;
    if (lock.Busy()) {
        KeepPending(table);
        return false;
    }
    TReadFile file = ReadFile();
    TArtistCodeTable* result = &table;
    bool tookAll = true;
    switch (file.Found) {
    case TFound::Read:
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
    const std::vector<std::string> merged = MergePending(*result);
    if (WriteArtistCodesFile(*result, Name) != 0 || !tookAll) {
        return false;
    }
    RemoveFiles(merged);
    table.SetModified(false);
    return true;
}

bool TArtistCodesFile::KeepPending(TArtistCodeTable& table) {
    TArtistCodeTable added;
    std::string bytes;
    if (!added.TakeAddedFrom(table) || EncodeArtistCodes(added, bytes) != 0) {
        return false;
    }
    // Written whole under a name of this program's own, then given the first free pending
    // name: another program doing the same at the same moment takes another.
    const std::string temporary = std::string(PendingName) + ".new." + std::to_string(getpid());
    if (host::SaveFileContents(temporary, bytes) != host::FileStatus::Ok) {
        return false;
    }
    const std::string directory = host::DirectoryPart(temporary);
    for (int number = 0; number < MaxBackups; ++number) {
        const std::string name = NumberedName(directory + PendingName, number);
        switch (host::RenameWithoutReplacing(temporary, name)) {
        case host::RenameResult::Renamed:
            pendingFile = name;
            table.SetModified(false);
            return true;
        case host::RenameResult::NameTaken:
            break;
        case host::RenameResult::Failed:
            RemoveFiles({temporary});
            return false;
        }
    }
    RemoveFiles({temporary});
    return false;
}
