#pragma once

#include "model/CatalogueFile.h"

#include <memory>
#include <string>
#include <vector>

class TArtistCodeTable;

// ARTISTI.COD, the artist code table's file in the current directory (resolved at each
// access), which every program started in that directory shares. Whatever goes wrong with it,
// no code is lost: a file that cannot be read is never written over, a damaged one is kept
// aside under a name of its own, and writing merges this run's new codes into the file as
// another program may have left it. Programs take turns on the file under a lock on its
// directory.
class TArtistCodesFile {
public:
    static constexpr const char* Name = ArtistCodesFileName;
    // A damaged table is renamed to the first of ARTISTI.BAK, ARTISTI.BAK.1, ARTISTI.BAK.2, ...
    // that is free.
    static constexpr const char* BackupName = "ARTISTI.BAK";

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
    // system's reason) gives an empty table that is never written over it. The table starts
    // unmodified.
    TStart Open();

    // When the table has new codes: under the lock, reads the file as it is now, puts this
    // run's new codes into it (they win over codes of the same name) and replaces the file with
    // the result; with no file, or a damaged one (kept aside first), the table is written as it
    // is. The table then counts as unmodified. False when the codes could not be written: the
    // file could not be read at start or now, a damaged one could not be put aside, or the
    // write failed.
    bool Save(TArtistCodeTable& table);

private:
    // False when the file found at start could not be read, or was damaged and could not be
    // put aside: then it is never written.
    bool writable = true;
};
