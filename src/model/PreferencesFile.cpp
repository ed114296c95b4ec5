/*
 * Turns the preferences into a fixed block of 18 bytes and back, and moves that block to and from
 * disk. Encoding starts from a zeroed block and puts each field at its offset. Decoding checks
 * each field by itself, so a bad value costs only that one preference. The file functions add the
 * disk access and report failure as false.
 */
#include "model/PreferencesFile.h"

#include "host/FileSave.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t VerifyModeOffset = 0;
constexpr size_t SortKeyOffset = 2;
constexpr size_t SortDirectionOffset = 3;
constexpr size_t OutputModeOffset = 5;
constexpr size_t CompilationArtistsOffset = 6;
constexpr size_t ShowTrackNumberOffset = 8;
constexpr size_t SeparatorOffset = 9;

// Low byte first: 0x0102 is stored as 02 01. Writes two bytes, so offset + 1 must lie inside
// bytes.
void PutWord(std::string& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Where char is signed, a byte FF would read as -1 and fill the high bits of the OR in WordAt; the
// cast keeps it 255.
uint8_t ByteAt(std::string_view bytes, size_t offset) {
    return static_cast<uint8_t>(bytes[offset]);
}

uint16_t WordAt(std::string_view bytes, size_t offset) {
    return static_cast<uint16_t>(ByteAt(bytes, offset) | ByteAt(bytes, offset + 1) << 8);
}

// Stores `value` in `field` when it is at most `highest`.
template <class Field>
void TakeUpTo(Field& field, unsigned value, unsigned highest) {
    if (value <= highest) {
        field = static_cast<Field>(value);
    }
}

} // namespace

std::string EncodePreferences(const TPreferences& preferences) {
    std::string bytes(PreferencesFileSize, '\0');
    PutWord(bytes, VerifyModeOffset, preferences.VerifyMode);
    bytes[SortKeyOffset] = static_cast<char>(preferences.SortKey);
    PutWord(bytes, SortDirectionOffset, static_cast<uint16_t>(preferences.SortDirection));
    bytes[OutputModeOffset] = static_cast<char>(preferences.OutputMode);
    PutWord(bytes, CompilationArtistsOffset, preferences.CompilationArtists);
    bytes[ShowTrackNumberOffset] = preferences.ShowTrackNumber ? 1 : 0;
    const size_t length = std::min(preferences.Separator.size(), MaxSeparatorLength);
    bytes[SeparatorOffset] = static_cast<char>(length);
    // Replaces as many bytes as it inserts, so the block stays 18 bytes long and the unused ones
    // keep their 0.
    bytes.replace(SeparatorOffset + 1, length, preferences.Separator, 0, length);
    return bytes;
}

bool DecodePreferences(std::string_view bytes, TPreferences& preferences) {
    // Tested before any field is taken: it makes every offset below valid and leaves the
    // preferences whole on failure.
    if (bytes.size() < PreferencesFileSize) {
        return false;
    }
    TakeUpTo(preferences.VerifyMode, WordAt(bytes, VerifyModeOffset), 2);
    TakeUpTo(preferences.SortKey, ByteAt(bytes, SortKeyOffset), 3);
    // FF FF is read as 65535 and becomes -1 only through this cast.
    const int16_t direction = static_cast<int16_t>(WordAt(bytes, SortDirectionOffset));
    if (direction == 1 || direction == -1) {
        preferences.SortDirection = direction;
    }
    TakeUpTo(preferences.OutputMode, ByteAt(bytes, OutputModeOffset), 3);
    TakeUpTo(preferences.CompilationArtists, WordAt(bytes, CompilationArtistsOffset), 2);
    TakeUpTo(preferences.ShowTrackNumber, ByteAt(bytes, ShowTrackNumberOffset), 1);
    // A length byte of 200 is taken as 8, so the text ends with the block: 10 + 8 = 18.
    const size_t length = std::min<size_t>(ByteAt(bytes, SeparatorOffset), MaxSeparatorLength);
    preferences.Separator = bytes.substr(SeparatorOffset + 1, length);
    return true;
}

bool ReadPreferencesFile(const std::string& name, TPreferences& preferences) {
    std::string bytes;
    // Only the 18 bytes are read: whatever follows them is no part of the preferences.
    return host::ReadFileStart(name, bytes, PreferencesFileSize) == host::FileStatus::Ok &&
           DecodePreferences(bytes, preferences);
}

bool WritePreferencesFile(const std::string& name, const TPreferences& preferences) {
    return host::SaveFileContents(name, EncodePreferences(preferences)) == host::FileStatus::Ok;
}
