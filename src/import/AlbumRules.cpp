/*
 * Turns tagged audio files into draft records in two stages. Files are first sorted by folder and
 * name and grouped into albums, as indices into the caller's list. The files of one album are then
 * put into playing order, the facts its records share are read off them, and one record, or one
 * per disc, is built. The ordering has to come first, because a shared fact is the first non-empty
 * tag in that order. Record texts stay UTF-8 until the record is built, where the caller's
 * TTextFitter converts, cuts and counts them.
 */
#include "import/AlbumRules.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace {

// Folds ASCII letters only. The bytes of other UTF-8 characters pass through unchanged, so "É" and
// "é" still compare as different.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The last part of a folder's name.
std::string FolderName(std::string_view folder) {
    // Trailing slashes go first, or the part after the last slash would be empty: "/music/Blue/"
    // gives "Blue". A lone "/" is kept here and then yields an empty name, which FactsOf replaces.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    const size_t slash = folder.rfind('/');
    return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

// A file's disc; a file without a disc number counts as the first disc.
int DiscOf(const TTaggedFile& file) {
    return file.Tags.DiscNumber > 0 ? file.Tags.DiscNumber : 1;
}

// Disc, then track number, then file name; tracks without a number after those with one.
bool PlaysBefore(const TTaggedFile* a, const TTaggedFile* b) {
    const auto order = [](const TTaggedFile* file) {
        const int number = file->Tags.TrackNumber;
        // false sorts before true, so the second element puts unnumbered tracks last within their
        // disc; by the number alone, their 0 would come first.
        return std::make_tuple(DiscOf(*file), number == 0, number,
                               std::string_view(file->FileName));
    };
    return order(a) < order(b);
}

// The first non-empty value of a field over the files in playing order.
template <class Field>
auto FirstOf(const std::vector<const TTaggedFile*>& files, Field field) {
    for (const TTaggedFile* file : files) {
        const auto& value = field(file->Tags);
        // A value-initialised value counts as "not tagged": an empty string, or 0 for a number.
        if (value != std::decay_t<decltype(value)>{}) {
            return value;
        }
    }
    return std::decay_t<decltype(field(files.front()->Tags))>{};
}

// The strongest evidence decides: a compilation flag on any file, then the album artist if there
// is one, and only without either the track artists. "Queen" and "QUEEN" fold to one artist, so
// they do not make a compilation; files without an artist are left out of the count.
bool IsCompilation(const std::vector<const TTaggedFile*>& files, std::string_view albumArtist) {
    if (std::any_of(files.begin(), files.end(),
                    [](const TTaggedFile* file) { return file->Tags.CompilationFlag; })) {
        return true;
    }
    if (!albumArtist.empty()) {
        return IsVariousArtists(albumArtist);
    }
    std::set<std::string> artists;
    for (const TTaggedFile* file : files) {
        if (!file->Tags.Artist.empty()) {
            artists.insert(Folded(file->Tags.Artist));
        }
    }
    return artists.size() > 1;
}

// The number of discs: the disc total, else the highest disc number, else 1 (values the record
// editor could not hold do not count).
uint8_t PiecesOf(const std::vector<const TTaggedFile*>& files) {
    // Both maxima ignore values above MostPieces, which also keeps the result within uint8_t. A
    // total of 200 with discs 1 to 3 gives 3.
    int total = 0;
    int highest = 0;
    for (const TTaggedFile* file : files) {
        if (file->Tags.DiscTotal <= MostPieces) {
            total = std::max(total, file->Tags.DiscTotal);
        }
        if (file->Tags.DiscNumber <= MostPieces) {
            highest = std::max(highest, file->Tags.DiscNumber);
        }
    }
    return static_cast<uint8_t>(total > 0 ? total : highest > 0 ? highest : 1);
}

// "1959; Jazz", "1959", "Jazz" or nothing.
std::string NotesOf(const std::vector<const TTaggedFile*>& files) {
    const int year = FirstOf(files, [](const TAudioTags& tags) -> const int& { return tags.Year; });
    const std::string genre =
        FirstOf(files, [](const TAudioTags& tags) -> const std::string& { return tags.Genre; });
    std::string notes = year > 0 ? std::to_string(year) : std::string();
    if (!genre.empty()) {
        notes += notes.empty() ? genre : "; " + genre;
    }
    return notes;
}

// What the records of one album have in common, gathered once so that every disc of a split album
// gets the same values. The texts are not yet converted or cut; RecordOf does that.
struct TAlbumFacts {
    std::string Title; // UTF-8
    std::string Artist;
    bool Compilation = false;
    uint8_t Medium = mdCD;
    uint8_t Pieces = 1;
    std::string Notes;
};

// Needs at least one file, since the folder of the first one stands in for a missing album title,
// and expects playing order, since FirstOf takes the earliest value.
TAlbumFacts FactsOf(const std::vector<const TTaggedFile*>& files, std::optional<uint8_t> medium) {
    TAlbumFacts facts;
    const auto text = [&files](std::string TAudioTags::*field) {
        return FirstOf(
            files, [field](const TAudioTags& tags) -> const std::string& { return tags.*field; });
    };
    facts.Title = text(&TAudioTags::Album);
    if (facts.Title.empty()) {
        facts.Title = FolderName(files.front()->Folder);
    }
    if (facts.Title.empty()) {
        facts.Title = "Unknown album";
    }
    const std::string albumArtist = text(&TAudioTags::AlbumArtist);
    facts.Compilation = IsCompilation(files, albumArtist);
    // An album artist wins even on a compilation. Without one, a compilation must not take the
    // first track's artist, which would name just one of several.
    facts.Artist = !albumArtist.empty() ? albumArtist
                   : facts.Compilation  ? "Various Artists"
                                        : text(&TAudioTags::Artist);
    if (facts.Artist.empty()) {
        facts.Artist = "Unknown artist";
    }
    facts.Medium = medium ? *medium : MediumOfMediaTag(text(&TAudioTags::Media));
    facts.Pieces = PiecesOf(files);
    facts.Notes = NotesOf(files);
    return facts;
}

// Builds one record from the shared facts and the given tracks, in the order they come. An empty
// suffix means the record holds the whole album.
TRecordDraft RecordOf(const TAlbumFacts& facts, std::string_view titleSuffix,
                      const std::vector<const TTaggedFile*>& tracks, TTextFitter& texts) {
    TRecordDraft record;
    // Room for the suffix is set aside before the cut, so the disc number survives a long title: "
    // (disc 2)" takes 9 characters and leaves 71 of the 80. The title is fitted anew for each
    // disc, so a long one counts as a cut each time.
    record.Title = texts.Fit(facts.Title, EditorTitleLength - titleSuffix.size());
    record.Title += titleSuffix;
    record.Artist = texts.Fit(facts.Artist, EditorArtistLength);
    record.Medium = facts.Medium;
    // A record with a suffix stands for a single disc, whatever the number of discs in the set.
    record.Pieces = titleSuffix.empty() ? facts.Pieces : 1;
    record.Compilation = facts.Compilation;
    record.Notes = texts.Fit(facts.Notes, EditorNotesLength);
    for (const TTaggedFile* file : tracks) {
        TTrackDraft track;
        const std::string& title = file->Tags.Title;
        track.Title =
            texts.Fit(title.empty() ? TitleOfFileName(file->FileName) : title, EditorTitleLength);
        // record.Artist is already converted and cut, so it is copied rather than fitted again,
        // which would count its cut once more for every track.
        track.Artist = facts.Compilation && !file->Tags.Artist.empty()
                           ? texts.Fit(file->Tags.Artist, EditorArtistLength)
                           : record.Artist;
        track.Time = PlayTimeOfLength(file->Tags.LengthMilliseconds);
        record.Tracks.push_back(std::move(track));
    }
    return record;
}

// An album of more tracks than a record holds: one record per disc, when each disc fits.
void SplitByDisc(const TAlbumFacts& facts, const std::vector<const TTaggedFile*>& files,
                 TTextFitter& texts, TAlbumResult& result) {
    // The map keeps the discs in ascending order, and so the records too; within a disc the files
    // keep their playing order.
    std::map<int, std::vector<const TTaggedFile*>> discs;
    for (const TTaggedFile* file : files) {
        discs[DiscOf(*file)].push_back(file);
    }
    // All or nothing: 100 tracks as 50 and 50 become two records, but 80 and 20 skip the whole
    // album, so no part of it is imported without the rest.
    const bool fits =
        discs.size() > 1 && std::all_of(discs.begin(), discs.end(), [](const auto& disc) {
            return disc.second.size() <= MostTracksPerRecord;
        });
    if (!fits) {
        result.Skipped = std::to_string(files.size()) + " tracks, more than " +
                         std::to_string(MostTracksPerRecord) + " on one disc";
        return;
    }
    for (const auto& [disc, tracks] : discs) {
        const std::string suffix = " (disc " + std::to_string(disc) + ")";
        result.Records.push_back(RecordOf(facts, suffix, tracks, texts));
    }
}

} // namespace

bool IsVariousArtists(std::string_view artist) {
    const std::string folded = Folded(artist);
    return folded == "various artists" || folded == "various" || folded == "va";
}

uint8_t MediumOfMediaTag(std::string_view media) {
    const std::string folded = Folded(media);
    // A 7" vinyl is a single before it is vinyl.
    if (Contains(folded, "7\"") || Contains(folded, "single")) {
        return mdSingle;
    }
    if (Contains(folded, "vinyl") || Contains(folded, "lp")) {
        return mdLP;
    }
    if (Contains(folded, "cassette")) {
        return mdCassette;
    }
    if (Contains(folded, "dvd") || Contains(folded, "video")) {
        return mdVideo;
    }
    return mdCD;
}

TPlayTime PlayTimeOfLength(int64_t milliseconds) {
    // The extra 499 ms are the lengths that still round down to 255:59. One more millisecond would
    // round up to 256:00, whose minutes do not fit in uint8_t.
    constexpr int64_t Longest = (255 * 60 + 59) * 1000 + 499;
    if (milliseconds < 0 || milliseconds > Longest) {
        return {0, 0};
    }
    // Adding half a second before the division rounds to the nearest: 185400 ms gives 185 s, which
    // is 3:05.
    const int64_t seconds = (milliseconds + 500) / 1000;
    return {static_cast<uint8_t>(seconds / 60), static_cast<uint8_t>(seconds % 60)};
}

std::string TitleOfFileName(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    // A dot at the very start does not begin an extension, so ".flac" stays whole instead of
    // becoming an empty title.
    const std::string_view stem =
        dot == 0 || dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
    size_t start = 0;
    while (start < stem.size() && stem[start] >= '0' && stem[start] <= '9') {
        ++start;
    }
    if (start == 0) {
        return std::string(stem);
    }
    // Separators are skipped only after a number; a name such as "- Intro" has returned above
    // unchanged.
    while (start < stem.size() &&
           std::string_view(" .-_)").find(stem[start]) != std::string_view::npos) {
        ++start;
    }
    // When number and separators were all there was, the stem is kept: "1999.flac" gives "1999",
    // not an empty title.
    return start < stem.size() ? std::string(stem.substr(start)) : std::string(stem);
}

std::vector<std::vector<size_t>> GroupIntoAlbums(const std::vector<TTaggedFile>& files) {
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than files, because the result refers to positions in the caller's
    // list. This order also decides which folder's album comes first and is the one that later
    // folders join.
    std::stable_sort(order.begin(), order.end(), [&files](size_t a, size_t b) {
        return std::tie(files[a].Folder, files[a].FileName) <
               std::tie(files[b].Folder, files[b].FileName);
    });

    // The albums of each folder, in the order of their first file.
    struct TFolderAlbum {
        std::string Identity; // album and album artist, letter case aside; empty without album
        std::vector<size_t> Files;
        std::set<int> Discs; // with 0 for a file without a disc number
    };
    std::vector<TFolderAlbum> albums;
    std::map<std::pair<std::string, std::string>, size_t> albumOfFolder;
    for (const size_t index : order) {
        const TAudioTags& tags = files[index].Tags;
        // The zero byte keeps album and artist apart, so that "ab" with "c" does not equal "a"
        // with "bc".
        const std::string identity = tags.Album.empty()
                                         ? std::string()
                                         : Folded(tags.Album) + '\0' + Folded(tags.AlbumArtist);
        // albums.size() is the index a new album is about to get. If the key is already there, the
        // stored index stays and nothing is added to albums.
        const auto [place, added] =
            albumOfFolder.try_emplace({files[index].Folder, identity}, albums.size());
        if (added) {
            albums.push_back({identity, {}, {}});
        }
        albums[place->second].Files.push_back(index);
        albums[place->second].Discs.insert(tags.DiscNumber);
    }

    // Albums of other folders join an earlier one of the same identity when both have disc
    // numbers on every file and share none.
    std::vector<std::vector<size_t>> result;
    // For each identity, the result entries that may still take in another folder, each with the
    // disc numbers it holds so far.
    std::map<std::string, std::vector<std::pair<size_t, std::set<int>>>> joinable;
    for (TFolderAlbum& album : albums) {
        // A single file without a disc number puts 0 in the set and keeps the whole folder album
        // from joining.
        const bool numbered = !album.Discs.contains(0);
        if (!album.Identity.empty() && numbered) {
            bool joined = false;
            for (auto& [resultIndex, discs] : joinable[album.Identity]) {
                const bool disjoint =
                    std::none_of(album.Discs.begin(), album.Discs.end(),
                                 [&discs = discs](int disc) { return discs.contains(disc); });
                if (disjoint) {
                    std::vector<size_t>& target = result[resultIndex];
                    target.insert(target.end(), album.Files.begin(), album.Files.end());
                    // The entry now owns these discs too. After CD1 {1} and CD2 {2} it holds {1,
                    // 2}, so a third folder that has disc 2 again is not disjoint and starts an
                    // album of its own.
                    discs.insert(album.Discs.begin(), album.Discs.end());
                    joined = true;
                    break;
                }
            }
            if (joined) {
                continue;
            }
            // Must come before the push_back below, as result.size() is the index this album is
            // about to take.
            joinable[album.Identity].emplace_back(result.size(), album.Discs);
        }
        result.push_back(std::move(album.Files));
    }
    return result;
}

TAlbumResult RecordsOfAlbum(const std::vector<const TTaggedFile*>& files,
                            std::optional<uint8_t> medium, TTextFitter& texts) {
    TAlbumResult result;
    // No files give a result without name, records or reason; the code below relies on a first
    // file.
    if (files.empty()) {
        return result;
    }
    // Sorts a copy of the pointers, since grouping left the files in folder and name order, in
    // which "CD10" comes before "CD2".
    std::vector<const TTaggedFile*> tracks = files;
    std::stable_sort(tracks.begin(), tracks.end(), PlaysBefore);
    const TAlbumFacts facts = FactsOf(tracks, medium);
    result.Name = tracks.front()->Folder + ": " + facts.Title;
    if (tracks.size() <= MostTracksPerRecord) {
        result.Records.push_back(RecordOf(facts, {}, tracks, texts));
    } else {
        SplitByDisc(facts, tracks, texts, result);
    }
    return result;
}

std::vector<TAlbumResult> AlbumsOfFiles(const std::vector<TTaggedFile>& files,
                                        std::optional<uint8_t> medium, TTextFitter& texts) {
    std::vector<TAlbumResult> results;
    for (const std::vector<size_t>& album : GroupIntoAlbums(files)) {
        std::vector<const TTaggedFile*> members;
        members.reserve(album.size());
        for (const size_t index : album) {
            // The pointers refer into `files`, which must stay unchanged while RecordsOfAlbum uses
            // them.
            members.push_back(&files[index]);
        }
        results.push_back(RecordsOfAlbum(members, medium, texts));
    }
    return results;
}
