#pragma once

#include "records/RecordViewCommands.h"
#include "search/SearchCommands.h"
#include "ui/Commands.h"
#include "ui/TCommandSet.h"

#include <cstdint>

// The program's own command numbers (the framework's are in ui/Commands.h: cmQuit 1, cmMenu 3,
// cmClose 4, cmZoom 5, cmResize 6, cmNext 7, cmTile 25, cmCascade 26, cmDosShell 36).
inline constexpr uint16_t cmNew = 30;
inline constexpr uint16_t cmOpen = 31;
inline constexpr uint16_t cmSave = 32;
inline constexpr uint16_t cmSaveAs = 33;
inline constexpr uint16_t cmChangeDir = 35;
inline constexpr uint16_t cmCloseAll = 37;

inline constexpr uint16_t cmAbout = 100;
inline constexpr uint16_t cmAsciiTable = 101;
inline constexpr uint16_t cmColors = 102; // a menu entry only, never enabled
inline constexpr uint16_t cmMouse = 103;
inline constexpr uint16_t cmVideoMode = 109;
inline constexpr uint16_t cmSystemInfo = 110;
inline constexpr uint16_t cmStatusHelp = 116; // the status line's F1
inline constexpr uint16_t cmInstructions = 117;

// Broadcasts of the ASCII table: whether one is open (it comes to the front and answers), and
// the code of the character it focused (infoLong).
inline constexpr uint16_t cmLocateCharTable = 111;
inline constexpr uint16_t cmCharChosen = 910;

inline constexpr uint16_t cmNewRecord = 206;
inline constexpr uint16_t cmCollectionInfo = 208;
inline constexpr uint16_t cmOutputPrefs = 209;
inline constexpr uint16_t cmSortCriteria = 211;
inline constexpr uint16_t cmCodeVerification = 212;
inline constexpr uint16_t cmEditCollection = 213;
inline constexpr uint16_t cmDisplayOptions = 214;
inline constexpr uint16_t cmSavePrefs = 215;
inline constexpr uint16_t cmLoadPrefs = 216;

// The commands that need an open catalogue: enabled exactly while one is open.
inline const TCommandSet CatalogueCommands = {
    cmSave,         cmSaveAs,         cmEditRecord,   cmRecordInfo,    cmPrintRecord,
    cmDeleteRecord, cmPrevFound,      cmFirstFound,   cmLastFound,     cmNextFound,
    cmEndSearch,    cmKeepWindow,     cmSearchRecord, cmSearchTrack,   cmNewRecord,
    cmAllRecords,   cmCollectionInfo, cmAllTracks,    cmEditCollection};
