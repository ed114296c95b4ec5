/*
 * Builds lists of tagged files by hand, without any audio on disk, and checks which album records
 * come out of them. Each case goes through AlbumsOfFiles; the drafts it returns are shortened by
 * Short to a form that can be written as one literal, compared and printed, and albums that were
 * skipped are counted apart. The plain tests after the table check the helpers for text lengths,
 * media names, file name titles and various artists one by one.
 */
#include "import/AlbumRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The cases name only the tags they set; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using TState = TAudioTags::TState;

// A read file with a length of 3:05 unless the tags say otherwise.
TTaggedFile File(std::string folder, std::string name, TAudioTags tags) {
    // Overwrites whatever state the caller's tags had, so a case cannot describe an unreadable
    // file through this helper.
    tags.State = TState::Read;
    // Only -1 counts as "no length given". Other negative values go through untouched, which the
    // case with -5'000 relies on. 185'000 ms are 185 s, or 3:05.
    if (tags.LengthMilliseconds == -1) {
        tags.LengthMilliseconds = 185'000;
    }
    return {std::move(folder), std::move(name), std::move(tags)};
}

// What a record made from an album looks like, in short.
struct TShortRecord {
    std::string Title;
    std::string Artist;
    uint8_t Medium = mdCD;
    int Pieces = 1;
    bool Compilation = false;
    std::string Notes;
    std::vector<std::string> Tracks; // "title/artist/m:ss"

    // Compares member by member, so a field added to the struct joins every comparison by itself.
    bool operator==(const TShortRecord&) const = default;
};

// GoogleTest prints records with this when a comparison fails. The medium is cast to int because a
// uint8_t would be written as a character.
std::ostream& operator<<(std::ostream& out, const TShortRecord& record) {
    out << record.Title << " | " << record.Artist << " | " << int(record.Medium) << " | "
        << record.Pieces << (record.Compilation ? " | compilation" : "") << " | " << record.Notes
        << " |";
    for (const std::string& track : record.Tracks) {
        out << " [" << track << "]";
    }
    return out;
}

TShortRecord Short(const TRecordDraft& draft) {
    // The values follow the order in which TShortRecord declares its members. The last braces
    // leave Tracks empty for the loop to fill.
    TShortRecord record{
        draft.Title, draft.Artist, draft.Medium, draft.Pieces, draft.Compilation, draft.Notes, {}};
    for (const TTrackDraft& track : draft.Tracks) {
        // Seconds below ten get a leading zero, so 3 minutes and 5 seconds read "3:05" as in the
        // expected texts.
        record.Tracks.push_back(
            track.Title + "/" + track.Artist + "/" + std::to_string(track.Time.Minutes) + ":" +
            (track.Time.Seconds < 10 ? "0" : "") + std::to_string(track.Time.Seconds));
    }
    return record;
}

// `count` tracks of one album on disc `disc`.
std::vector<TTaggedFile> Disc(const std::string& folder, int disc, int count) {
    std::vector<TTaggedFile> files;
    for (int n = 1; n <= count; ++n) {
        // Counting from 101 keeps the numbers at three digits, so the order of the names is also
        // the order of the tracks: "1-102.flac" comes before "1-110.flac".
        files.push_back(File(folder, std::to_string(disc) + "-" + std::to_string(100 + n) + ".flac",
                             {.Title = "T" + std::to_string(n),
                              .Artist = "Band",
                              .Album = "Long",
                              .TrackNumber = n,
                              .DiscNumber = disc}));
    }
    return files;
}

// The first list is taken by value because it is extended and returned; the second is only copied
// from.
std::vector<TTaggedFile> Joined(std::vector<TTaggedFile> a, const std::vector<TTaggedFile>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TAlbumCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    std::vector<TTaggedFile> Files;
    std::vector<TShortRecord> Records;
    int SkippedAlbums = 0;
    // Without a value the tags decide the medium; with one, it wins over them, as "Vinyl" with
    // mdCassette shows.
    std::optional<uint8_t> Medium = std::nullopt;
};

// What makes an album: the same album tag in any letter case and the same album artist. Folders
// holding different discs of one set are joined, but disc 1 found in two folders gives two albums.
// Files without an album tag, or with an empty one, go together under the folder's last name.
// Eighty tracks are too many for one record: on two discs they become one record for each disc, on
// a single disc the album is skipped.
std::vector<TAlbumCase> AlbumCases() {
    // The two discs differ only in title and disc number, so nothing else can put them in order.
    // The cases list disc 2 first and still expect track A before B.
    const TAudioTags bandDisc1{
        .Title = "A", .Artist = "Band", .Album = "Set", .TrackNumber = 1, .DiscNumber = 1};
    TAudioTags bandDisc2 = bandDisc1;
    bandDisc2.Title = "B";
    bandDisc2.DiscNumber = 2;
    // Some expected values are derived. A disc total of 3 gives 3 pieces, but 999 is ignored and
    // the disc number 2 counts instead. Lengths of -5 s and 400 minutes become 0:00, and 59'500 ms
    // rounds up to 60 s, so 1:00. Numbered tracks come first, then the rest by file name: "z.flac"
    // with number 1 precedes "02 - Second.flac" and "c.flac". A track without an artist on a
    // compilation takes "Various Artists".
    return {
        {"TwoDiscsInOneFolder",
         {File("m/Set", "b.flac", bandDisc2), File("m/Set", "a.flac", bandDisc1)},
         {{"Set", "Band", mdCD, 2, false, "", {"A/Band/3:05", "B/Band/3:05"}}}},
        {"TwoDiscsInTwoFolders",
         {File("m/Set/CD2", "01.flac", bandDisc2), File("m/Set/CD1", "01.flac", bandDisc1)},
         {{"Set", "Band", mdCD, 2, false, "", {"A/Band/3:05", "B/Band/3:05"}}}},
        {"SameDiscInTwoFoldersIsTwoAlbums",
         {File("m/One", "01.flac", bandDisc1), File("m/Two", "01.flac", bandDisc1)},
         {{"Set", "Band", mdCD, 1, false, "", {"A/Band/3:05"}},
          {"Set", "Band", mdCD, 1, false, "", {"A/Band/3:05"}}}},
        {"AlbumTagLetterCaseAside",
         {File("m", "1.mp3", {.Title = "X", .Artist = "Band", .Album = "Blue", .TrackNumber = 1}),
          File("m", "2.mp3", {.Title = "Y", .Artist = "Band", .Album = "BLUE", .TrackNumber = 2})},
         {{"Blue", "Band", mdCD, 1, false, "", {"X/Band/3:05", "Y/Band/3:05"}}}},
        {"OtherAlbumArtistIsOtherAlbum",
         {File("m", "1.mp3", {.Title = "X", .Album = "Hits", .AlbumArtist = "One"}),
          File("m", "2.mp3", {.Title = "Y", .Album = "Hits", .AlbumArtist = "Two"})},
         {{"Hits", "One", mdCD, 1, false, "", {"X/One/3:05"}},
          {"Hits", "Two", mdCD, 1, false, "", {"Y/Two/3:05"}}}},
        {"CompilationByFlag",
         {File("m", "1.m4a",
               {.Title = "X",
                .Artist = "Ann",
                .Album = "Mix",
                .TrackNumber = 1,
                .CompilationFlag = true})},
         {{"Mix", "Various Artists", mdCD, 1, true, "", {"X/Ann/3:05"}}}},
        {"CompilationByVariousArtists",
         {File("m", "1.ogg",
               {.Title = "X",
                .Artist = "Ann",
                .Album = "Mix",
                .AlbumArtist = "VARIOUS",
                .TrackNumber = 1})},
         {{"Mix", "VARIOUS", mdCD, 1, true, "", {"X/Ann/3:05"}}}},
        {"CompilationByMixedArtists",
         {File("m", "1.ogg", {.Title = "X", .Artist = "Ann", .Album = "Mix", .TrackNumber = 1}),
          File("m", "2.ogg", {.Title = "Y", .Artist = "Bob", .Album = "Mix", .TrackNumber = 2}),
          File("m", "3.ogg", {.Title = "Z", .Album = "Mix", .TrackNumber = 3})},
         {{"Mix",
           "Various Artists",
           mdCD,
           1,
           true,
           "",
           {"X/Ann/3:05", "Y/Bob/3:05", "Z/Various Artists/3:05"}}}},
        {"OneArtistWithAlbumArtistIsNoCompilation",
         {File("m", "1.ogg",
               {.Title = "X", .Artist = "Ann", .Album = "Duo", .AlbumArtist = "Ann & Bob"}),
          File("m", "2.ogg",
               {.Title = "Y", .Artist = "Bob", .Album = "Duo", .AlbumArtist = "Ann & Bob"})},
         {{"Duo", "Ann & Bob", mdCD, 1, false, "", {"X/Ann & Bob/3:05", "Y/Ann & Bob/3:05"}}}},
        {"NoAlbumTagTitledByFolder",
         {File("music/Loose Ends", "b.mp3", {.Title = "Y", .Artist = "Cat"}),
          File("music/Loose Ends", "a.mp3", {.Title = "X", .Artist = "Cat", .Album = ""})},
         {{"Loose Ends", "Cat", mdCD, 1, false, "", {"X/Cat/3:05", "Y/Cat/3:05"}}}},
        {"NoTrackNumbersByFileNameAfterNumbered",
         {File("m", "c.flac", {.Artist = "D", .Album = "E"}),
          File("m", "02 - Second.flac", {.Artist = "D", .Album = "E"}),
          File("m", "z.flac", {.Title = "First", .Artist = "D", .Album = "E", .TrackNumber = 1})},
         {{"E", "D", mdCD, 1, false, "", {"First/D/3:05", "Second/D/3:05", "c/D/3:05"}}}},
        {"EightyTracksOnTwoDiscs",
         Joined(Disc("m/Long", 1, 40), Disc("m/Long", 2, 40)),
         {{"Long (disc 1)", "Band", mdCD, 1, false, "", {}},
          {"Long (disc 2)", "Band", mdCD, 1, false, "", {}}}},
        {"EightyTracksOnOneDisc", Disc("m/Long", 1, 80), {}, 1},
        {"AccentedAndNonLatinNames",
         {File("m", "1.flac",
               {.Title = "Caf\xC3\xA9 \xE2\x80\x94 Noir",
                .Artist = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
                .Album = "Citt\xC3\xA0"})},
         {{"Citt\x85", "Moskva", mdCD, 1, false, "", {"Caf\x82 - Noir/Moskva/3:05"}}}},
        {"MediumYearAndGenre",
         {File("m", "1.flac",
               {.Title = "X",
                .Artist = "Q",
                .Album = "V",
                .Genre = "Jazz",
                .Media = "12\" Vinyl",
                .Year = 1959})},
         {{"V", "Q", mdLP, 1, false, "1959; Jazz", {"X/Q/3:05"}}}},
        {"MediumOptionOverridesTags",
         {File("m", "1.flac", {.Title = "X", .Artist = "Q", .Album = "V", .Media = "Vinyl"})},
         {{"V", "Q", mdCassette, 1, false, "", {"X/Q/3:05"}}},
         0,
         mdCassette},
        {"PiecesFromDiscTotalAndAbsurdValuesIgnored",
         {File("m", "1.flac",
               {.Title = "X", .Artist = "Q", .Album = "V", .DiscNumber = 1, .DiscTotal = 3}),
          File("m", "2.flac",
               {.Title = "Y", .Artist = "Q", .Album = "W", .DiscNumber = 2, .DiscTotal = 999})},
         {{"V", "Q", mdCD, 3, false, "", {"X/Q/3:05"}},
          {"W", "Q", mdCD, 2, false, "", {"Y/Q/3:05"}}}},
        {"NegativeAndAbsurdLengthsUnknown",
         {File("m", "1.flac",
               {.Title = "X",
                .Artist = "Q",
                .Album = "V",
                .TrackNumber = 1,
                .LengthMilliseconds = -5'000}),
          File("m", "2.flac",
               {.Title = "Y",
                .Artist = "Q",
                .Album = "V",
                .TrackNumber = 2,
                .LengthMilliseconds = 400LL * 60 * 1000}),
          File("m", "3.flac",
               {.Title = "Z",
                .Artist = "Q",
                .Album = "V",
                .TrackNumber = 3,
                .LengthMilliseconds = 59'500})},
         {{"V", "Q", mdCD, 1, false, "", {"X/Q/0:00", "Y/Q/0:00", "Z/Q/1:00"}}}},
    };
}

void PrintTo(const TAlbumCase& album, std::ostream* out) {
    *out << album.Name;
}

// The plain tests below use the same suite name without this fixture. GoogleTest allows one
// fixture class for each suite; the "Albums/" prefix given at the instantiation keeps the two
// apart.
class AlbumRules : public testing::TestWithParam<TAlbumCase> {};

TEST_P(AlbumRules, MakeTheRecordsCollectorsExpect) {
    const TAlbumCase& album = GetParam();
    // A new fitter for each case, so no case sees the cuts counted in another.
    TTextFitter texts;
    const std::vector<TAlbumResult> results = AlbumsOfFiles(album.Files, album.Medium, texts);
    std::vector<TShortRecord> records;
    int skipped = 0;
    for (const TAlbumResult& result : results) {
        // A text in Skipped marks an album that was left out; the case gives only how many there
        // are, not the reason.
        skipped += result.Skipped.empty() ? 0 : 1;
        for (const TRecordDraft& draft : result.Records) {
            records.push_back(Short(draft));
            // Depends on the 40 passed to Disc in the cases: with another count there, the tracks
            // would stay and differ from the empty lists expected.
            if (draft.Tracks.size() == 40) { // the long albums: only the head is compared
                EXPECT_EQ(records.back().Tracks.front(), "T1/Band/3:05");
                records.back().Tracks.clear();
            }
        }
    }
    // Compares number and order of the records too, so albums must come out in the order the case
    // lists them.
    EXPECT_EQ(records, album.Records);
    EXPECT_EQ(skipped, album.SkippedAlbums);
}

INSTANTIATE_TEST_SUITE_P(Albums, AlbumRules, testing::ValuesIn(AlbumCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AlbumRules, TextsAreCutToTheEditorsLengthsAndCounted) {
    // Used for both the album and the track, so two texts are cut from 100 to 80 characters and
    // Cuts gives 2. The short artist adds nothing to the count.
    const std::string longTitle(100, 'a');
    TTextFitter texts;
    const std::vector<TAlbumResult> results = AlbumsOfFiles(
        {File("m", "1.flac", {.Title = longTitle, .Artist = "Q", .Album = longTitle})}, {}, texts);
    // Stops the test here if the count is wrong, since results[0] must exist for the lines after
    // it.
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].Records.at(0).Title, std::string(80, 'a'));
    EXPECT_EQ(results[0].Records.at(0).Tracks.at(0).Title, std::string(80, 'a'));
    EXPECT_EQ(texts.Cuts(), 2);
}

struct TMediaCase {
    const char* Media;
    uint8_t Medium;
};

// A more telling word wins over a general one: "CD Single" is a single although it names a CD, and
// the 7 inch size makes vinyl a single where 12 inch or no size gives an LP. An empty field and
// "Digital Media" come out as a CD.
TEST(AlbumRules, MediaFieldNamesTheMedium) {
    const std::vector<TMediaCase> cases = {
        {"", mdCD},
        {"CD", mdCD},
        {"Digital Media", mdCD},
        {"Vinyl", mdLP},
        {"12\" Vinyl", mdLP},
        {"LP", mdLP},
        {"7\" Vinyl", mdSingle},
        {"CD Single", mdSingle},
        {"Cassette", mdCassette},
        {"DVD-Video", mdVideo},
        {"Video", mdVideo},
    };
    for (const TMediaCase& media : cases) {
        // The streamed text names the row that failed, and the loop goes on to the others.
        EXPECT_EQ(MediumOfMediaTag(media.Media), media.Medium) << media.Media;
    }
}

// A leading number is dropped only when a separator and more text follow, so "02.flac" and
// "1999.mp3" keep theirs as the title. A dot at the very start begins no extension, which leaves
// ".hidden" whole.
TEST(AlbumRules, TrackTitlesFromFileNames) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"01 - Blue Night.flac", "Blue Night"},
        {"3. Intro.mp3", "Intro"},
        {"07_Song.ogg", "Song"},
        {"Plain.flac", "Plain"},
        {"02.flac", "02"},
        {"1999.mp3", "1999"},
        {"no extension", "no extension"},
        {".hidden", ".hidden"},
    };
    for (const auto& [name, title] : cases) {
        EXPECT_EQ(TitleOfFileName(name), title) << name;
    }
}

// The whole name has to match: "Vanessa" only begins with "va", and "Various Artist" lacks the
// last letter.
TEST(AlbumRules, VariousArtistsInAnyCase) {
    for (const char* name : {"Various Artists", "various artists", "VARIOUS", "va", "Va"}) {
        EXPECT_TRUE(IsVariousArtists(name)) << name;
    }
    for (const char* name : {"Various Artist", "Vanessa", ""}) {
        EXPECT_FALSE(IsVariousArtists(name)) << name;
    }
}

} // namespace
