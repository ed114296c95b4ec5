#pragma once

#include "model/TPreferences.h"

#include <cstddef>
#include <string>
#include <string_view>

// The preferences file: the seven preferences in 18 bytes, little-endian, no header.
//
//   0  2  VerifyMode          3  2  SortDirection (+1 is 01 00, -1 is FF FF)
//   2  1  SortKey             5  1  OutputMode
//   6  2  CompilationArtists  8  1  ShowTrackNumber (0 or 1)
//   9  9  Separator: a length byte (0 to 8) and 8 bytes, the unused ones 0
inline constexpr size_t PreferencesFileSize = 18;
// The file read at start from the current directory, and offered when saving.
inline constexpr const char* PreferencesFileName = "duvizo.cfg";
inline constexpr size_t MaxSeparatorLength = 8;

// The 18 bytes of the file. A separator longer than 8 bytes is cut to 8.
std::string EncodePreferences(const TPreferences& preferences);

// Takes the preferences from the first 18 bytes of `bytes`. Fewer bytes change nothing and
// give false. Otherwise every field found out of its range (VerifyMode 0-2, SortKey 0-3,
// SortDirection +1 or -1, OutputMode 0-3, CompilationArtists 0-2, ShowTrackNumber 0 or 1)
// leaves its preference as it was, and a separator length above 8 is taken as 8.
bool DecodePreferences(std::string_view bytes, TPreferences& preferences);

// Loads the preferences from the first 18 bytes of the named file (the rest is never read),
// opened read-only and found as host::FindFile finds names. A file that cannot be read, or
// that is too short, changes nothing and gives false.
bool ReadPreferencesFile(const std::string& name, TPreferences& preferences);

// Saves the preferences to the named file, atomically (a failed save leaves the old file as it
// was). False when it could not be written.
bool WritePreferencesFile(const std::string& name, const TPreferences& preferences);
