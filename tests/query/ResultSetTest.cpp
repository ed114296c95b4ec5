#include "host/ParallelRanges.h"
#include "model/CatalogueFile.h"
#include "model/ModelFixture.h"
#include "model/SortOrders.h"
#include "query/FoundEntries.h"
#include "query/QueryMatching.h"
#include "query/TPrefixIndex.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ResultSetTest : public ModelFixture {
protected:
    static std::vector<std::string> Titles(const TTrackResultSet& set) {
        std::vector<std::string> titles;
        for (const auto& track : set.Tracks()) {
            titles.push_back(track->Title() + "/" + track->Owner()->Title());
        }
        return titles;
    }
    static std::vector<std::string> Titles(const TRecordResultSet& set) {
        std::vector<std::string> titles;
        for (const auto& record : set.Records()) {
            titles.push_back(record->Title());
        }
        return titles;
    }
};

TEST_F(ResultSetTest, EqualTracksComeOutInTheReverseOfTheOfferingOrderInEitherDirection) {
    auto first = Record("First", "Band", mdCD, {{"Same"}, {"Alpha"}});
    auto second = Record("Second", "Band", mdCD, {{"Same"}, {"Zulu"}});
    for (int16_t direction : {1, -1}) {
        Preferences.SortDirection = direction;
        TTrackResultSet set(skTitle, 2);
        for (const auto& record : {first, second}) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                set.Insert(record->Track(n));
            }
        }
        set.Sort(context);
        const std::vector<std::string> expected =
            direction > 0 ? std::vector<std::string>{"Alpha/First", "Same/Second", "Same/First",
                                                     "Zulu/Second"}
                          : std::vector<std::string>{"Zulu/Second", "Same/Second", "Same/First",
                                                     "Alpha/First"};
        EXPECT_EQ(Titles(set), expected) << "direction " << direction;
    }
}

// Tracks offered with their records out of order (a later record's first) are arranged as
// well as those a search offers record by record.
TEST_F(ResultSetTest, TracksOfferedWithTheirRecordsOutOfOrderSortAsWell) {
    auto first = Record("First", "Band", mdCD, {{"Same"}, {"Alpha"}});
    auto second = Record("Second", "Band", mdCD, {{"Same"}, {"Zulu"}});
    TTrackResultSet set(skTitle, 2);
    for (const auto& record : {second, first, second}) {
        set.Insert(record->Track(record == second && set.Count() > 0 ? 2 : 1));
    }
    set.Insert(first->Track(2));
    set.Sort(context);
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Alpha/First", "Same/First", "Same/Second",
                                                     "Zulu/Second"}));
}

TEST_F(ResultSetTest, PlayTimeKeyLeavesOutEntriesWithoutTimeAndOrdersBySeconds) {
    auto timed = Record("Timed", "Band", mdCD, {{"Long", 9, 5}, {"Untimed"}, {"Short", 1, 0}});
    auto untimed = Record("Untimed", "Band", mdCD, {{"Nothing"}});
    TRecordResultSet records(skPlayTime, 2);
    EXPECT_TRUE(records.Insert(timed));
    EXPECT_FALSE(records.Insert(untimed));
    EXPECT_EQ(records.Count(), 1);

    TTrackResultSet tracks(skPlayTime, 2);
    for (int n = 1; n <= 3; ++n) {
        tracks.Insert(timed->Track(n));
    }
    tracks.Insert(untimed->Track(1));
    tracks.Sort(context);
    EXPECT_EQ(Titles(tracks), (std::vector<std::string>{"Short/Timed", "Long/Timed"}));
}

TEST_F(ResultSetTest, RecordOfferedTwiceIsKeptOnceInSortOrder) {
    auto b = Record("Bravo", "Band");
    auto a = Record("Alpha", "Band");
    TRecordResultSet set(skTitle, 3);
    set.Insert(b);
    set.Insert(a);
    set.Insert(b);
    set.Sort(Preferences);
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(set.At(1), a);
    EXPECT_THROW(set.At(3), std::out_of_range);
}

TEST_F(ResultSetTest, DeleteGoesByIdentityEvenWhenTheOrderHasGoneStale) {
    auto catalogue = std::make_shared<TMusicCollection>("T", "");
    for (const char* title : {"Alpha", "Bravo", "Charlie"}) {
        catalogue->AddRecord(Record(title, "Band"));
    }
    TRecordResultSet set(skTitle, 3);
    for (const auto& record : catalogue->Records()) {
        set.Insert(record);
    }
    set.Sort(Preferences);
    // Renaming Alpha to Zulu moves it in the catalogue, not in the set.
    const std::shared_ptr<TRecord> alpha = set.At(1);
    ASSERT_EQ(catalogue->ReplaceRecord(alpha, Data("Zulu", "Band"), context), TRecordChange::Done);
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Zulu", "Bravo", "Charlie"}));
    EXPECT_TRUE(set.Delete(*alpha));
    EXPECT_FALSE(set.Delete(*alpha));
    EXPECT_EQ(Titles(set), (std::vector<std::string>{"Bravo", "Charlie"}));
}

TEST_F(ResultSetTest, ArtistKeyLooksArtistsUpInOfferingOrderAndNeverAddsAnEmptyOne) {
    TRecordData data = Data(
        "Mix", "Various", mdCD,
        {{"One", 0, 0, "Zeta Band"}, {"Two", 0, 0, "Alpha Band"}, {"Three", 0, 0, "Zeta Band"}},
        true);
    auto compilation = TRecord::Make(std::move(data), context);
    // A track whose own artist is empty (as a damaged or old file may hold).
    auto blank = std::make_shared<TTrackList>(1, 1);
    blank->Insert(std::make_shared<TTrack>("Four", "", TPlayTime{}));
    TRecordData blankData = Data("Blank", "Various", mdCD, {}, true);
    blankData.Tracks = blank;
    auto blankRecord = TRecord::Make(std::move(blankData), context);

    const int before = Codes.Count();
    Preferences.VerifyMode = 2; // every new code is shown
    Shown.clear();
    ShownArtists.clear();
    TTrackResultSet set(skArtist, 4);
    for (int n = 1; n <= 3; ++n) {
        set.Insert(compilation->Track(n));
    }
    set.Insert(blankRecord->Track(1));
    set.Sort(context);
    EXPECT_EQ(ShownArtists, (std::vector<std::string>{"Zeta Band", "Alpha Band"}));
    EXPECT_EQ(Codes.Count(), before + 2);
    // The empty code sorts first; then Alpha's track, then Zeta's by track key.
    EXPECT_EQ(Titles(set),
              (std::vector<std::string>{"Four/Blank", "Two/Mix", "One/Mix", "Three/Mix"}));
}

// Sets large enough to be sorted by several threads come out exactly as the model's orders
// sort them one comparison at a time: equal tracks in the reverse of the offering order, equal
// records once, the first offered kept. The texts come from a few words, so that many entries
// share their first 16 bytes or are equal.
class LargeSample : public ResultSetTest {
protected:
    void SetUp() override { records = Sample(40); }

    // 3,000 records whose titles end in one of `numbers` numbers (3,000: each its own).
    std::vector<std::shared_ptr<TRecord>> Sample(int numbers) {
        const char* words[] = {"Road", "Long Road Home", "Night", "Blue", "Road to the Long Night"};
        const char* artists[] = {"The Lanterns", "Vized", "Owls"};
        std::vector<std::shared_ptr<TRecord>> made;
        for (int r = 0; r < 3000; ++r) {
            std::vector<TTrackSpec> tracks;
            for (int t = 0; t < 4; ++t) {
                tracks.push_back({words[(r + t) % 5], static_cast<uint8_t>((r * 7 + t) % 3),
                                  static_cast<uint8_t>(t * 10)});
            }
            made.push_back(Record(std::string(words[r % 5]) + " " + std::to_string(r % numbers),
                                  artists[r % 3], static_cast<uint8_t>(r % 6), tracks));
        }
        return made;
    }

    std::vector<std::shared_ptr<TRecord>> records;
};

class LargeResultSetTest : public LargeSample,
                           public ::testing::WithParamInterface<std::tuple<uint8_t, int16_t>> {};

// A search shared out among threads flags exactly the tracks that match and offers them, and
// their records, in catalogue order. The catalogue holds 3,000 records of distinct keys, ten
// times the most that one thread searches alone, so that the records are searched in several
// ranges side by side (on a machine of more than one core).
TEST_F(LargeSample, CollectingTracksFlagsAndOffersInCatalogueOrder) {
    if (RangeCount(records.size(), 1) < 2) {
        GTEST_SKIP() << "one core: every search runs in one thread";
    }
    TMusicCollection catalogue("T", "");
    for (const auto& record : Sample(3000)) {
        ASSERT_EQ(catalogue.AddRecord(record), TRecordChange::Done) << record->Title();
    }
    TQuery query;
    query.Title = "long";
    const TCompiledQuery criteria = *CompileQuery(query).Query;
    TRecordResultSet foundRecords(skTitle, 0);
    TTrackResultSet foundTracks(skTitle, 0);
    CollectTracks(catalogue, &criteria, foundRecords, foundTracks);

    std::vector<std::shared_ptr<TTrack>> expectedTracks;
    std::vector<std::shared_ptr<TRecord>> expectedRecords;
    for (const auto& record : catalogue.Records()) {
        for (int n = 1; n <= record->TrackCount(); ++n) {
            const bool matches = TrackMatches(*record->Track(n), criteria);
            ASSERT_EQ(record->Track(n)->Found(), matches);
            if (matches) {
                expectedTracks.push_back(record->Track(n));
                if (expectedRecords.empty() || expectedRecords.back() != record) {
                    expectedRecords.push_back(record);
                }
            }
        }
    }
    ASSERT_FALSE(expectedTracks.empty());
    ASSERT_EQ(foundTracks.Tracks().size(), expectedTracks.size());
    for (size_t i = 0; i < expectedTracks.size(); ++i) {
        ASSERT_EQ(foundTracks.Tracks()[i], expectedTracks[i].get()) << "track " << i;
    }
    EXPECT_EQ(foundRecords.Records(), expectedRecords);
}

TEST_P(LargeResultSetTest, SortsAsTheModelsOrdersDo) {
    const auto [sortKey, direction] = GetParam();
    Preferences.SortDirection = direction;

    TTrackResultSet tracks(sortKey, 0);
    std::vector<std::shared_ptr<TTrack>> offered;
    for (const auto& record : records) {
        for (int n = 1; n <= record->TrackCount(); ++n) {
            if (tracks.Insert(record->Track(n))) {
                offered.push_back(record->Track(n));
            }
        }
    }
    tracks.Sort(context);
    const TTrackOrder trackOrder(sortKey, context);
    // Stable on the reversed offering order: equal tracks, the one offered last first.
    std::reverse(offered.begin(), offered.end());
    std::stable_sort(offered.begin(), offered.end(),
                     [&](const auto& a, const auto& b) { return trackOrder.Compare(*a, *b) < 0; });
    ASSERT_EQ(tracks.Tracks().size(), offered.size());
    for (size_t i = 0; i < offered.size(); ++i) {
        ASSERT_EQ(tracks.Tracks()[i]->Title() + "/" + tracks.Tracks()[i]->Owner()->Title(),
                  offered[i]->Title() + "/" + offered[i]->Owner()->Title())
            << "entry " << i;
    }

    // Every record offered twice: each is kept once, in the order of the model.
    TRecordResultSet set(sortKey, 0);
    std::vector<std::shared_ptr<TRecord>> expected;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& record : records) {
            if (set.Insert(record) && pass == 0) {
                expected.push_back(record);
            }
        }
    }
    set.Sort(Preferences);
    const TRecordOrder recordOrder(sortKey, Preferences);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return recordOrder.Compare(*a, *b) < 0; });
    expected.erase(
        std::unique(expected.begin(), expected.end(),
                    [&](const auto& a, const auto& b) { return recordOrder.Compare(*a, *b) == 0; }),
        expected.end());
    EXPECT_EQ(set.Records(), expected);
}

// A catalogue read back from its bytes keeps its tracks in the lists' blocks: the set sorts
// them from those bytes, on keys that agree over one or two of the 16-byte windows it compares
// at once, and comes out as the model's order sorts the tracks themselves. The titles, artists
// and times it reads are the tracks' own, and the prefixes it keeps index as the titles do.
TEST_P(LargeResultSetTest, TracksReadFromBytesSortAsTheModelsOrdersDo) {
    const auto [sortKey, direction] = GetParam();
    Preferences.SortDirection = direction;
    const char* titles[] = {"Road to the Long Night",
                            "Road to the Long Night Again",
                            "(Live) Road to the Long Night and the Morning After",
                            "Road to the Long Night and the Morning Before",
                            "Road to the long night and the morning before, twice",
                            "road",
                            "Blue"};
    const char* artists[] = {"The Lanterns", "Vized", "Owls"};
    TMusicCollection built("T", "");
    for (int r = 0; r < 600; ++r) {
        TRecordData data =
            Data("Record " + std::to_string(r), artists[r % 3], static_cast<uint8_t>(r % 6));
        data.Compilation = r % 4 == 0;
        std::vector<TTrackSpec> tracks;
        for (int t = 0; t < 9; ++t) {
            tracks.push_back({titles[(r * 3 + t) % 7], static_cast<uint8_t>((r + t) % 4),
                              static_cast<uint8_t>(t * 7), artists[(r + t) % 3]});
        }
        data.Tracks = Tracks(tracks, data.Compilation ? std::string() : data.Artist);
        ASSERT_EQ(built.AddRecord(TRecord::Make(std::move(data), context)), TRecordChange::Done);
    }
    std::string bytes;
    ASSERT_EQ(EncodeCatalogue(built, bytes), 0);
    const TReadResult<TMusicCollection> read = DecodeCatalogue(std::move(bytes));
    ASSERT_EQ(read.Status, 0);
    const TMusicCollection& catalogue = *read.Object;

    TRecordResultSet noRecords(sortKey, 0);
    TTrackResultSet tracks(sortKey, catalogue.RecordCount());
    CollectTracks(catalogue, nullptr, noRecords, tracks);
    tracks.Sort(context);

    std::vector<std::shared_ptr<TTrack>> offered;
    for (const auto& record : catalogue.Records()) {
        for (int n = 1; n <= record->TrackCount(); ++n) {
            const TTrackList::TTrackText text = record->Tracks()->TextAt(n - 1);
            const std::shared_ptr<TTrack> track = record->Track(n);
            ASSERT_EQ(text.Title, std::string_view(track->Title()));
            ASSERT_EQ(text.Artist, std::string_view(track->Artist()));
            ASSERT_EQ(text.Time, track->Time());
            if (sortKey != skPlayTime || PlayTimeKnown(track->Time())) {
                offered.push_back(track);
            }
        }
    }
    const TTrackOrder trackOrder(sortKey, context);
    std::reverse(offered.begin(), offered.end());
    std::stable_sort(offered.begin(), offered.end(),
                     [&](const auto& a, const auto& b) { return trackOrder.Compare(*a, *b) < 0; });
    ASSERT_EQ(tracks.Tracks().size(), offered.size());
    for (size_t i = 0; i < offered.size(); ++i) {
        ASSERT_EQ(tracks.Tracks()[i], offered[i].get()) << "entry " << i;
        ASSERT_EQ(tracks.TitleAt(static_cast<int>(i) + 1), std::string_view(offered[i]->Title()));
    }

    const TPrefixIndex::TTextOf textOf = [&](int item) { return tracks.TitleAt(item + 1); };
    ASSERT_NE(tracks.TitleHeads(), nullptr);
    const TPrefixIndex fromHeads(tracks.TitleHeads());
    const TPrefixIndex fromTexts(tracks.Count(), textOf);
    for (const char* wanted : {"R", "ROAD TO THE LONG NIGHT AND", "(LIVE", "BLUE", "X"}) {
        for (const int first : {0, 17, tracks.Count() - 1}) {
            EXPECT_EQ(fromHeads.Find(wanted, first, textOf), fromTexts.Find(wanted, first, textOf))
                << wanted << " from " << first;
        }
    }
}

// A search of lists read from bytes flags their tracks in place: every track, on a list of a
// few tracks or of more than 64, is found exactly when it matches the last search made.
TEST_F(LargeSample, TracksReadFromBytesAreFlaggedByTheLastSearch) {
    TMusicCollection built("T", "");
    const char* titles[] = {"Long Road", "Blue Night", "Long Blue Road"};
    for (const int count : {3, 64, 65, 200}) {
        std::vector<TTrackSpec> tracks;
        for (int t = 0; t < count; ++t) {
            tracks.push_back({titles[(t * t + count) % 3], 1, 0});
        }
        ASSERT_EQ(built.AddRecord(Record("R" + std::to_string(count), "A", mdCD, tracks)),
                  TRecordChange::Done);
    }
    std::string bytes;
    ASSERT_EQ(EncodeCatalogue(built, bytes), 0);
    const TReadResult<TMusicCollection> read = DecodeCatalogue(std::move(bytes));
    ASSERT_EQ(read.Status, 0);
    for (const char* wanted : {"long", "blue", "night"}) {
        TQuery query;
        query.Title = wanted;
        const TCompiledQuery criteria = *CompileQuery(query).Query;
        TRecordResultSet foundRecords(skTitle, 0);
        TTrackResultSet foundTracks(skTitle, 0);
        CollectTracks(*read.Object, &criteria, foundRecords, foundTracks);
        int found = 0;
        for (const auto& record : read.Object->Records()) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                const bool matches = TrackMatches(*record->Track(n), criteria);
                ASSERT_EQ(record->Track(n)->Found(), matches) << wanted << " " << n;
                found += matches ? 1 : 0;
            }
        }
        EXPECT_EQ(foundTracks.Count(), found) << wanted;
    }
}

// A reference keeps its title's place when track and place fit (as they do for every list of
// a valid file: 70 tracks, each at most 516 bytes); otherwise only its track.
TEST(TrackRefTest, TitlePlaceIsKeptExactlyWhenItFits) {
    struct TCase {
        uint32_t Track;
        uint32_t Title;
        bool Placed;
    };
    const TCase cases[] = {
        {0, 2, true},     {69, 69 * 516 + 2, true}, {1023, (1u << 21) - 1, true},
        {1024, 2, false}, {5, 1u << 21, false},     {16379, TTrackList::NotInPlace, false}};
    for (const TCase& c : cases) {
        const TTrackRef ref(7, c.Track, c.Title);
        EXPECT_EQ(ref.Record, 7u);
        EXPECT_EQ(ref.Track(), c.Track);
        EXPECT_EQ(ref.Placed(), c.Placed) << c.Track << " " << c.Title;
        if (c.Placed) {
            EXPECT_EQ(ref.Title(), c.Title);
        }
    }
    EXPECT_FALSE(TTrackRef(1, 16379).Placed());
    EXPECT_EQ(TTrackRef(1, 16379).Track(), 16379u);
}

// The texts a set reads for its entries, whichever way it holds them, are the tracks' own.
class EntryTextTest : public ModelFixture {
protected:
    // Alpha by Quartetto (One, Two) and the compilation Hits (Three by Jane Roe, Four by The
    // Owls); read back from its bytes when asked.
    std::shared_ptr<TMusicCollection> Catalogue(bool readBack) {
        auto built = std::make_shared<TMusicCollection>("T", "");
        built->AddRecord(Record("Alpha", "Quartetto", mdCD, {{"One", 3, 0}, {"Two", 4, 10}}));
        built->AddRecord(
            TRecord::Make(Data("Hits", "Various", mdLP,
                               {{"Three", 1, 5, "Jane Roe"}, {"Four", 2, 0, "The Owls"}}, true),
                          context));
        if (!readBack) {
            return built;
        }
        std::string bytes;
        EXPECT_EQ(EncodeCatalogue(*built, bytes), 0);
        TReadResult<TMusicCollection> read = DecodeCatalogue(std::move(bytes));
        EXPECT_EQ(read.Status, 0);
        return read.Object;
    }

    // Every entry as "title/artist/m:ss/record/track number", read by EntryAt.
    static std::vector<std::string> Entries(const TTrackResultSet& set) {
        std::vector<std::string> entries;
        for (int p = 1; p <= set.Count(); ++p) {
            const TTrackResultSet::TEntryText entry = set.EntryAt(p);
            EXPECT_EQ(entry.Text.Title, set.TextAt(p).Title);
            EXPECT_EQ(entry.Record, set.RecordOf(p).get());
            entries.push_back(std::string(entry.Text.Title) + "/" + std::string(entry.Text.Artist) +
                              "/" + std::to_string(entry.Text.Time.Minutes) + ":" +
                              std::to_string(entry.Text.Time.Seconds) + "/" +
                              (entry.Record ? std::string(entry.Record->Title()) : "-") + "/" +
                              std::to_string(entry.TrackIndex + 1));
        }
        return entries;
    }

    // The same entries read from the tracks themselves.
    static std::vector<std::string> TrackEntries(const TTrackResultSet& set) {
        std::vector<std::string> entries;
        for (int p = 1; p <= set.Count(); ++p) {
            const TTrack& track = *set.At(p);
            const std::shared_ptr<TRecord> record = track.Owner();
            entries.push_back(std::string(track.Title()) + "/" + std::string(track.Artist()) + "/" +
                              std::to_string(track.Time().Minutes) + ":" +
                              std::to_string(track.Time().Seconds) + "/" +
                              (record ? std::string(record->Title()) : "-") + "/" +
                              std::to_string(record ? record->Tracks()->IndexOf(&track) + 1 : 1));
        }
        return entries;
    }

    const std::vector<std::string> every = {"Four/The Owls/2:0/Hits/2", "One/Quartetto/3:0/Alpha/1",
                                            "Three/Jane Roe/1:5/Hits/1",
                                            "Two/Quartetto/4:10/Alpha/2"};
};

TEST_F(EntryTextTest, EveryTrackAndTheTracksFoundReadTheirOwnTexts) {
    for (const bool readBack : {true, false}) {
        const auto catalogue = Catalogue(readBack);
        TRecordResultSet noRecords(skTitle, 0);
        TTrackResultSet all(skTitle, catalogue->RecordCount());
        CollectTracks(*catalogue, nullptr, noRecords, all);
        all.Sort(context);
        EXPECT_EQ(Entries(all), every) << readBack;
        EXPECT_EQ(TrackEntries(all), every) << readBack;

        TQuery query;
        query.Title = "o";
        const TCompiledQuery criteria = *CompileQuery(query).Query;
        TRecordResultSet records(skTitle, 0);
        TTrackResultSet found(skTitle, catalogue->RecordCount());
        CollectTracks(*catalogue, &criteria, records, found);
        found.Sort(context);
        EXPECT_EQ(Entries(found), (std::vector<std::string>{every[0], every[1], every[3]}));
        EXPECT_EQ(TrackEntries(found), Entries(found));
    }
}

TEST_F(EntryTextTest, TracksOfferedOneByOneAndALoneTrackReadTheirOwnTexts) {
    const auto catalogue = Catalogue(true);
    TTrackResultSet set(skTitle, 0);
    for (const auto& record : catalogue->Records()) {
        set.Insert(record->Track(2));
    }
    set.Insert(std::make_shared<TTrack>("Lone", "Nobody", TPlayTime{1, 2}));
    set.Sort(context);
    EXPECT_EQ(Entries(set), (std::vector<std::string>{every[0], "Lone/Nobody/1:2/-/1", every[3]}));
}

// The set reads what the lists had when it took them, whatever becomes of a list since.
TEST_F(EntryTextTest, AListChangedAfterTheSetTookItReadsAsItWas) {
    const auto catalogue = Catalogue(true);
    TRecordResultSet noRecords(skTitle, 0);
    TTrackResultSet all(skTitle, catalogue->RecordCount());
    CollectTracks(*catalogue, nullptr, noRecords, all);
    all.Sort(context);
    for (const auto& record : catalogue->Records()) {
        record->Tracks()->RemoveAll();
    }
    EXPECT_EQ(Entries(all), every);
}

// An edit of a record that keeps its list gives its tracks the record's new artist: the set
// reads it as the tracks do.
TEST_F(EntryTextTest, AnEditThatKeepsTheListGivesItsTracksTheNewArtist) {
    const auto catalogue = Catalogue(true);
    TRecordResultSet noRecords(skTitle, 0);
    TTrackResultSet all(skTitle, catalogue->RecordCount());
    CollectTracks(*catalogue, nullptr, noRecords, all);
    all.Sort(context);
    for (const auto& record : catalogue->Records()) {
        TRecordData data = Data(record->Title(), "Ensemble", record->Medium());
        data.Tracks = record->Tracks();
        ASSERT_EQ(catalogue->ReplaceRecord(record, std::move(data), context), TRecordChange::Done);
    }
    EXPECT_EQ(Entries(all),
              (std::vector<std::string>{"Four/Ensemble/2:0/Hits/2", "One/Ensemble/3:0/Alpha/1",
                                        "Three/Ensemble/1:5/Hits/1", "Two/Ensemble/4:10/Alpha/2"}));
    EXPECT_EQ(TrackEntries(all), Entries(all));
}

std::string KeyAndDirection(const ::testing::TestParamInfo<std::tuple<uint8_t, int16_t>>& info) {
    const std::string keys[] = {"Title", "Artist", "Medium", "PlayTime"};
    return keys[std::get<0>(info.param)] + (std::get<1>(info.param) > 0 ? "Normal" : "Reversed");
}

INSTANTIATE_TEST_SUITE_P(EveryKeyBothDirections, LargeResultSetTest,
                         ::testing::Combine(::testing::Values(skTitle, skArtist, skMedium,
                                                              skPlayTime),
                                            ::testing::Values(int16_t{1}, int16_t{-1})),
                         KeyAndDirection);

} // namespace
