#pragma once

#include "host/TPrinter.h"
#include "model/TArtistCode.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "records/RecordEntryData.h"
#include "records/TRecordSearchDialog.h"
#include "records/TTrackSearchDialog.h"

#include <memory>

class TArtistCodeTable;
class TMusicCollection;
class TRecordResultSet;
class TTrackResultSet;

// Everything the program shares while it runs, in one object the application owns, so that
// each test starts from a fresh program.
struct TProgramState {
    TProgramState() = default;
    TProgramState(const TProgramState&) = delete;
    TProgramState& operator=(const TProgramState&) = delete;

    host::TPrinter Printer;

    // The open catalogue, or none.
    std::shared_ptr<TMusicCollection> CurrentCatalogue;
    // The artist code table, read from or created as ARTISTI.COD at start-up.
    std::shared_ptr<TArtistCodeTable> ArtistCodes;
    TPreferences Preferences;
    // Shows a new artist code to the user; none: codes are taken as proposed.
    TArtistCodeVerifier VerifyArtistCode;

    // The current search results, or none; the result window that shows one observes it.
    std::shared_ptr<TRecordResultSet> RecordResults;
    std::shared_ptr<TTrackResultSet> TrackResults;
    // The last queries and the record editor's values, kept from one use to the next.
    TRecordSearchData RecordQuery;
    TTrackSearchData TrackQuery;
    TRecordEntryData RecordEntryData;

    // Sets the values every run starts from: the queries, the record editor's data, the
    // preferences the application sets (output, sort key and direction, verification) and
    // no results.
    void SetSharedDefaults();
    // Ends the search: closes the result window, releases the record results, then the track
    // results.
    void ClearSearch();
    // What the catalogue model needs to build keys. Valid while ArtistCodes is there.
    TModelContext ModelContext();
};
