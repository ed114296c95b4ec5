#pragma once

#include "host/TDirectoryLock.h"
#include "model/CatalogueFile.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class TArtistCodeTable;

// ARTISTI.COD, the artist code table's file in the current directory (resolved at each
// access), which every program started in that directory shares. Whatever goes wrong with it,
// no code is lost: a file that cannot be read is never written over, a damaged one is kept
// aside under a name of its own, and writing merges this run's new codes into the file as
// another program may have left it. Programs take turns on the file under a lock on its
// directory; one that cannot have the lock in time keeps its new codes in a pending file
// beside the table, which the next program that holds the lock merges in.
class TArtistCodesFile {
public:
    static constexpr const char* Name = ArtistCodesFileName;
    // A damaged table is renamed to the first of ARTISTI.BAK, ARTISTI.BAK.1, ARTISTI.BAK.2, ...
    // that is free.
    static constexpr const char* BackupName = "ARTISTI.BAK";
    // New codes that could not go into the table are kept in the first of ARTISTI.COD.pending,
    // ARTISTI.COD.pending.1, ... that is free.
    static constexpr const char* PendingName = "ARTISTI.COD.pending";
    // How long the program waits for another one that holds the lock.
    static constexpr std::chrono::milliseconds LockWait{10'000};

    // The wait for the lock: LockWait unless a test shortens it; GiveUp (a request to end)
    // cuts it short.
    explicit TArtistCodesFile(host::TDirectoryLock::TWait wait = {LockWait, {}});

    // The table the run starts with, and what to tell the user about the file (nothing when
    // all went well).
    struct TStart {
        std::shared_ptr<TArtistCodeTable> Table;
        std::vector<std::string> Messages;
    };

    // Reads the table from the file. When there is no file, an empty table is created and
    // written at once ("Error writing the file ARTISTI.COD." when it cannot be). A damaged
    // file ("Error reading the file ARTISTI.COD.") is renamed to its backup name and replaced
    // by an empty table. A file that cannot be read ("Can't read ARTISTI.COD: " and the
    // system's reason) gives an empty table that is never written over it. Pending files are
    // merged in (codes the table has keep theirs), written, and removed. The table starts
    // unmodified. When the lock cannot be had in time the table is only read: nothing is
    // written or merged.
    TStart Open();

    // When the table has new codes: under the lock, reads the file as it is now, puts this
    // run's new codes into it (they win over codes of the same name) and replaces the file with
    // the result; with no file, or a damaged one (kept aside first), the table is written as it
    // is. The table then counts as unmodified. False when the codes could not be written: the
    // file could not be read at start or now, a damaged one could not be put aside, or the
    // write failed. Pending files found are merged in too. When another program holds the
    // lock for the whole wait, the new codes go to a pending file instead (PendingFile names
    // it) and the table counts as unmodified; the result is false, the table not being written.
    bool Save(TArtistCodeTable& table);

    // The pending file the last Save kept the new codes in; empty when it kept none.
    const std::string& PendingFile() const { return pendingFile; }

private:
    // Writes this run's new codes to a pending file of their own; false when it cannot.
    bool KeepPending(TArtistCodeTable& table);

    host::TDirectoryLock::TWait lockWait;
    std::string pendingFile;

    // False when the file found at start could not be read, or was damaged and could not be
    // put aside: then it is never written.
    bool writable = true;
};
