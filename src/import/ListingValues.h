#pragma once

#include "import/ImportText.h"
#include "import/RecordDraft.h"
#include "model/TPlayTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the readers of the program's own listings share.

// What reading a listing gave: its records, or (Error not empty) what is wrong with it, and
// then no record at all.
struct TListingRecords {
    std::vector<TRecordDraft> Records;
    std::string Error;
};

// The medium the listings name "CD", "LP", "EP", "Single", "Cassette" or "Video" (letter case
// aside); nullopt for any other name.
std::optional<uint8_t> MediumOfName(std::string_view name);

// A play time as the listings write it, "3:05" (minutes 0..255, two digits of seconds
// 0..59), or empty for 0:00; nullopt for anything else.
std::optional<TPlayTime> PlayTimeOfText(std::string_view text);

// One row of a track listing: a track and the record it is on (texts UTF-8).
struct TTrackRow {
    std::string Title;
    std::string Artist;
    TPlayTime Time{0, 0};
    std::string RecordTitle;
    std::string RecordArtist;
    uint8_t Medium = 0;
    int Number = 0;
};

// The records rebuilt from the rows of a track listing, with what the rows hold: the rows of
// one record (same title, artist and medium) in the order of their track numbers; a record
// is a compilation when one of its tracks has an artist other than the record's; one piece,
// no notes and no text file. Records come in the order of their first row.
std::vector<TRecordDraft> RecordsOfTrackRows(const std::vector<TTrackRow>& rows,
                                             TTextFitter& texts);
