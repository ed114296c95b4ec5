#pragma once

#include "ui/TCommandSet.h"

#include <cstdint>

// The commands that start a search.
inline constexpr uint16_t cmSearchRecord = 204;
inline constexpr uint16_t cmSearchTrack = 205;
inline constexpr uint16_t cmAllRecords = 207;
inline constexpr uint16_t cmAllTracks = 210;

// Disabled while a result window is open, so that no second search starts under it.
inline const TCommandSet SearchCommands = {cmSearchRecord, cmSearchTrack, cmAllRecords,
                                           cmAllTracks};
