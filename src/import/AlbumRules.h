#pragma once

#include "import/ImportText.h"
#include "import/RecordDraft.h"
#include "import/TaggedFile.h"
#include "model/TPlayTime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules that make tagged audio files into records: plain functions over plain values.

// What became of one album: its records (one, or one per disc when the album has more tracks
// than a record holds), or why it was skipped.
struct TAlbumResult {
    std::string Name;    // the album as messages name it: its folder and title, UTF-8
    std::string Skipped; // why no record was made (UTF-8); empty when records were made
    std::vector<TRecordDraft> Records;
};

// The most tracks one record holds.
inline constexpr size_t MostTracksPerRecord = 70;
// The most pieces the record editor offers.
inline constexpr int MostPieces = 70;

// The albums of the files, each as the indices of its files. Files of one folder with the
// same album tag (letter case aside) and the same album artist (or none) are one album; so
// are all files of a folder without an album tag. Albums of several folders with the same
// album and album artist whose files all carry disc numbers, different ones, are joined (a set
// ripped into CD1/, CD2/). Albums come in the order of their first file by folder and name.
std::vector<std::vector<size_t>> GroupIntoAlbums(const std::vector<TTaggedFile>& files);

// The records of one album's files. `medium`, when given, is the medium of every record.
TAlbumResult RecordsOfAlbum(const std::vector<const TTaggedFile*>& files,
                            std::optional<uint8_t> medium, TTextFitter& texts);

// Both: every album of the files and what became of it.
std::vector<TAlbumResult> AlbumsOfFiles(const std::vector<TTaggedFile>& files,
                                        std::optional<uint8_t> medium, TTextFitter& texts);

// The single rules, each on its own.

// True for "Various Artists", "Various" and "VA" in any letter case.
bool IsVariousArtists(std::string_view artist);

// The medium the tags' media field names: vinyl or LP an LP, 7" or single a single, cassette
// a cassette, DVD or video a video; anything else (or nothing) a CD.
uint8_t MediumOfMediaTag(std::string_view media);

// The stream's length rounded to the nearest second; 0:00 (unknown) when it is negative or
// longer than a play time holds (255:59).
TPlayTime PlayTimeOfLength(int64_t milliseconds);

// A track title made from a file name: without its extension and its leading track number
// ("01 - Blue Night.flac" gives "Blue Night"); the name without extension when nothing else
// is left.
std::string TitleOfFileName(std::string_view fileName);
