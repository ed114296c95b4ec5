#pragma once

#include <cstdint>

// Commands of the windows that show records: the record view window, the record info dialog
// and the result windows of a search, which serve them before the application does.
inline constexpr uint16_t cmEditRecord = 150;
inline constexpr uint16_t cmRecordInfo = 151;
inline constexpr uint16_t cmShowTextFile = 153; // the record info dialog's "File" button
inline constexpr uint16_t cmPrintRecord = 154;
inline constexpr uint16_t cmRecordWindowClosed = 155; // broadcast; info: the closing window
inline constexpr uint16_t cmDeleteRecord = 156;
inline constexpr uint16_t cmPrevFound = 157;
inline constexpr uint16_t cmFirstFound = 158;
inline constexpr uint16_t cmLastFound = 159;
inline constexpr uint16_t cmNextFound = 160;
inline constexpr uint16_t cmEndSearch = 161;
inline constexpr uint16_t cmKeepWindow = 163;
