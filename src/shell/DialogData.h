#pragma once

#include <cstdint>
#include <string>

// The data the search dialogs and the record editor keep from one use to the next. The
// application holds one of each; the values here are the ones a new program starts with.

// The last record query: which criteria count (bit 0 title, 1 artist, 2 medium), the medium
// button position, and the texts looked for.
struct TRecordQueryData {
    uint16_t Criteria = 1;
    uint16_t MediumIndex = 0;
    std::string Title;
    std::string Artist;
};

// The last track query: as a record query (bit 3 of Criteria is the play time), and the time
// comparison (0 less than, 1 equal, 2 greater than) with its minutes and seconds.
struct TTrackQueryData {
    uint16_t Criteria = 1;
    uint16_t MediumIndex = 0;
    std::string Title;
    std::string Artist;
    uint16_t Comparison = 0;
    int32_t Minutes = 3;
    int32_t Seconds = 0;
};

// The record editor's values in its new-record mode.
struct TRecordEntryData {
    uint16_t MediumIndex = 0;
    int32_t TracksNumber = 10;
    int32_t Pieces = 1;
    uint16_t CompilationBox = 0;
    std::string Title;
    std::string Artist;
    std::string Notes;
    std::string TextFile;
};
