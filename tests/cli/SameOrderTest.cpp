/*
 * Checks that the command-line listing and the search window give the same lines in the same order
 * for each sort key and direction. SetUp builds and saves one catalogue; after that only the
 * preferences change. They must be written to disk before List runs, because the listing reads
 * them from the file, while the search lines are formatted from the Preferences member. Each
 * search turns its result set into plain strings, and EndSearch then clears that set before the
 * next query.
 */
#include "ListFixture.h"
#include "host/Cp437.h"
#include "model/PreferencesFile.h"
#include "model/SortOrders.h"
#include "output/RecordSummary.h"
#include "search/QueryCommon.h"
#include "search/RecordQuery.h"
#include "search/TrackQuery.h"

#include <array>

namespace {

// A catalogue where every order has something to decide: titles and track titles that repeat
// across records, artists typed in different ways, compilations with artists of their own,
// every medium, and tracks without times.
class SameOrderTest : public ListFixture {
protected:
    void SetUp() override {
        const std::array<const char*, 9> words = {"Road",    "Blue", "Citt\x85",  "Night", "road",
                                                  "Caf\x82", "Moon", "Roadhouse", "Side"};
        const std::array<const char*, 6> artists = {"The Lanterns",   "Lanterns", "Vized",
                                                    "M\x94tley Trio", "vized",    "Quartetto"};
        for (int r = 0; r < 36; ++r) {
            // Over 36 records these two steps pair each of the nine words with each of the first
            // four exactly once: r = 2 gives words[1] and words[3], "Blue Night".
            const std::string title =
                std::string(words[(r * 5) % words.size()]) + " " + words[(r * 7 + 1) % 4];
            std::vector<TTrackSpec> tracks;
            for (int t = 0; t < 1 + r % 5; ++t) {
                // The first track of each record has no time, as r * t is 0 there. For r = 7, t =
                // 2 the sum 9 is no multiple of 4, so minutes are 14 % 9 = 5 and the next number
                // is 2 * 7 = 14; zero minutes force that one to zero too.
                const auto minutes = static_cast<uint8_t>((r + t) % 4 == 0 ? 0 : (r * t) % 9);
                tracks.emplace_back(std::string(words[(r + t * 3) % words.size()]) + " " +
                                        words[(t + 2) % words.size()],
                                    minutes, static_cast<uint8_t>(minutes == 0 ? 0 : t * 7),
                                    artists[(r + t) % artists.size()]);
            }
            const bool compilation = r % 4 == 1;
            TRecordData data = Data(title, artists[r % artists.size()],
                                    static_cast<uint8_t>(r % MediumCount), tracks, compilation);
            // A record's tracks take its artist unless it is a compilation. A title that
            // repeats with the same artist and medium makes a key already there: left out.
            catalogue->AddRecord(TRecord::Make(std::move(data), context));
        }
        Save();
        Preferences.OutputMode = 1; // the found lists show the sets as they are
        Preferences.VerifyMode = 0;
    }

    // The search's preferences, as the listing reads them.
    void SavePreferences() { dir.Write("duvizo.cfg", EncodePreferences(Preferences)); }

    std::vector<std::string> SearchedTrackLines() {
        trackQuery.Criteria = kTitleCondition;
        trackQuery.Title = "road";
        // Enter goes in before the search starts, since the test cannot press a key while
        // SearchTracks is running.
        ui.Key(keys::kbEnter);
        TSearchContext search = Context();
        SearchTracks(false, search);
        EXPECT_NE(FindResultWindow(), nullptr);
        std::vector<std::string> lines;
        for (const auto& track : trackResults->Tracks()) {
            lines.push_back(host::PrintedLineText(
                track->TrackLine(Preferences.SortKey == skArtist, Preferences.Separator)));
        }
        return lines;
    }

    std::vector<std::string> SearchedRecordLines() {
        recordQuery.Criteria = kArtistCondition;
        // Two of the six artists contain this when case is ignored. They fall to r % 6 = 0 and 1,
        // so 12 of the 36 records are given one of them.
        recordQuery.Artist = "lantern";
        ui.Key(keys::kbEnter);
        TSearchContext search = Context();
        SearchRecords(false, search);
        EXPECT_NE(FindResultWindow(), nullptr);
        std::vector<std::string> lines;
        for (const auto& record : recordResults->Records()) {
            lines.push_back(host::PrintedLineText(
                RecordSummary(*record, Preferences.SortKey, Preferences.Separator)));
        }
        return lines;
    }

    void EndSearch() { ClearSearch(recordResults, trackResults); }
};

TEST_F(SameOrderTest, ListingAndSearchWindowGiveTheSameEntriesInTheSameOrder) {
    for (uint8_t sortKey = 0; sortKey < 4; ++sortKey) {
        for (int16_t direction : {1, -1}) {
            SCOPED_TRACE("sort key " + std::to_string(sortKey) + ", direction " +
                         std::to_string(direction));
            Preferences.SortKey = sortKey;
            Preferences.SortDirection = direction;
            SavePreferences();

            const std::vector<std::string> tracks = SearchedTrackLines();
            EndSearch();
            // Two empty lists would compare equal, so a minimum is asked for first. The third
            // track of a record ends in words[4], "road", and 21 of the 36 records are given a
            // third track.
            EXPECT_GT(tracks.size(), 10u);
            EXPECT_EQ(Lines(List({"--tracks", "--title=road", "ROCK"}).Out), tracks);

            const std::vector<std::string> records = SearchedRecordLines();
            EndSearch();
            EXPECT_GT(records.size(), 5u);
            EXPECT_EQ(Lines(List({"--artist=lantern", "ROCK"}).Out), records);
        }
    }
    // 4 sort keys x 2 directions x 2 searches = 16: one dialog for each search, and none added by
    // the listings.
    EXPECT_EQ(ui.dialogsRun, 16);
}

} // namespace
