/*
 * Checks the orders in which found records and tracks are listed, by sort key and direction.
 * Fixtures build a small catalogue, offer its entries one after another to a sorted result list,
 * and compare the resulting sequence with the one spelled out in each case. The list asks the
 * order object twice: first whether an entry is admitted at all, then where it belongs. Direction
 * comes from the shared preferences and is therefore set before the order object is built. Two
 * further tests cover what sorting by artist does to the artist table and how a catalogue orders
 * its own titles.
 */
#include "model/SortOrders.h"

#include "ModelFixture.h"
#include "objects/TSortedCollection.h"

#include <gtest/gtest.h>

namespace {

// Result lists as a search fills them: the entry rule, then sorted insertion.
template <class T, class TOrder>
class TResults : public TSortedCollection<T, const T&> {
public:
    // With `duplicates` false, an item that compares equal to a present one is refused; with true
    // it is kept as well.
    TResults(TOrder order, bool duplicates)
        : TSortedCollection<T, const T&>(10, 10, duplicates), order(order) {}

    // The item serves as its own key, since an order may need several of its fields to settle a
    // tie.
    const T& KeyOf(const T& item) const override { return item; }
    int Compare(const T& a, const T& b) const override { return order.Compare(a, b); }
    // An entry the order does not admit is answered with Duplicate, the same result as for a
    // refused equal one, so a caller cannot tell the two apart. The item is dereferenced first and
    // must not be null.
    TInsertResult Insert(std::shared_ptr<T> item) override {
        if (!order.Admits(*item)) {
            return TInsertResult::Duplicate;
        }
        return TSortedCollection<T, const T&>::Insert(std::move(item));
    }

private:
    TOrder order;
};

struct TOrderCase {
    uint8_t SortKey;
    // 1 for ascending, -1 for descending.
    int16_t Direction;
    // "title/artist" for records and "title@record title" for tracks, in list order.
    std::vector<std::string> Expected;
};

std::ostream& operator<<(std::ostream& out, const TOrderCase& order) {
    // The key is a uint8_t, which a stream would print as a character without the cast.
    return out << "sort key " << int(order.SortKey) << ", direction " << order.Direction;
}

class RecordOrderTest : public ModelFixture, public ::testing::WithParamInterface<TOrderCase> {
protected:
    RecordOrderTest() {
        Add("Alba", "Quartetto", mdCD, {{"a", 10, 0}});
        // 4:30 and 5:30 add up to 10:00, the same as Alba, which forces the tie in the play time
        // cases.
        Add("Albatros", "Quartetto", mdLP, {{"a", 4, 30}, {"b", 5, 30}});
        // No time given, so sorting by play time must leave this record out.
        Add("Zebra", "The Owls", mdEP, {{"a"}});
        Add("Moon", "Jane Roe", mdSingle, {{"a", 200, 0}});
        Add("Blues", "Quartetta", mdCassette, {{"a", 3, 0}});
        // 1,275 minutes: more seconds than 16 bits hold, yet it must come last by time.
        Add("Blues", "Quartetto", mdVideo,
            {{"a", 255}, {"b", 255}, {"c", 255}, {"d", 255}, {"e", 255}});
    }

    void Add(const std::string& title, const std::string& artist, uint8_t medium,
             std::vector<TTrackSpec> tracks) {
        catalogue.AddRecord(Record(title, artist, medium, std::move(tracks)));
    }

    // Initialised before the constructor body runs, which is why the body can already add records.
    TMusicCollection catalogue{"JAZZ", ""};
};

TEST_P(RecordOrderTest, OrdersFoundRecords) {
    Preferences.SortDirection = GetParam().Direction;
    TResults<TRecord, TRecordOrder> results(TRecordOrder(GetParam().SortKey, Preferences), false);
    for (const auto& record : catalogue.Records()) {
        results.Insert(record);
    }
    std::vector<std::string> found;
    for (const auto& record : results) {
        // The title alone would not do: two records are called Blues.
        found.push_back(record->Title() + "/" + record->Artist());
    }
    EXPECT_EQ(found, GetParam().Expected);
}

// The Owls come before Quartetta and Jane Roe after Quartetto, so artists are not ordered by the
// name as displayed. For records the direction also turns the tie-breakers round: descending lists
// are exact mirrors of the ascending ones, with Albatros before Alba. The long video has 76,500
// seconds; cut to 16 bits that would be 10,964 and land before Moon with its 12,000.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordOrderTest,
    ::testing::Values(
        TOrderCase{skTitle,
                   1,
                   {"Alba/Quartetto", "Albatros/Quartetto", "Blues/Quartetta", "Blues/Quartetto",
                    "Moon/Jane Roe", "Zebra/The Owls"}},
        TOrderCase{skTitle,
                   -1,
                   {"Zebra/The Owls", "Moon/Jane Roe", "Blues/Quartetto", "Blues/Quartetta",
                    "Albatros/Quartetto", "Alba/Quartetto"}},
        TOrderCase{skArtist,
                   1,
                   {"Zebra/The Owls", "Blues/Quartetta", "Alba/Quartetto", "Albatros/Quartetto",
                    "Blues/Quartetto", "Moon/Jane Roe"}},
        // C CD, L LP, M cassette, S single, V video, X EP.
        TOrderCase{skMedium,
                   1,
                   {"Alba/Quartetto", "Albatros/Quartetto", "Blues/Quartetta", "Moon/Jane Roe",
                    "Blues/Quartetto", "Zebra/The Owls"}},
        // Equal totals (Alba, Albatros) go by key; records without a time are left out.
        TOrderCase{skPlayTime,
                   1,
                   {"Blues/Quartetta", "Alba/Quartetto", "Albatros/Quartetto", "Moon/Jane Roe",
                    "Blues/Quartetto"}},
        TOrderCase{skPlayTime,
                   -1,
                   {"Blues/Quartetto", "Moon/Jane Roe", "Albatros/Quartetto", "Alba/Quartetto",
                    "Blues/Quartetta"}}));

// The title "Song" occurs on all three records, with 3:00 on Alba and Hits and 2:00 on Moon, so
// ties arise under several keys. "(Live) Intro" has no time and is missing from the play time
// lists.
class TrackOrderTest : public ModelFixture, public ::testing::WithParamInterface<TOrderCase> {
protected:
    TrackOrderTest() {
        catalogue.AddRecord(Record("Alba", "Quartetto", mdCD, {{"Song", 3}, {"(Live) Intro"}}));
        catalogue.AddRecord(Record("Moon", "Jane Roe", mdSingle, {{"Song", 2}, {"Aria", 3}}));
        catalogue.AddRecord(
            TRecord::Make(Data("Hits", "Various", mdLP,
                               {{"Zed", 1, 0, "The Owls"}, {"Song", 3, 0, "Jane Roe"}}, true),
                          context));
    }

    // Offers every track in catalogue order and playing order, as the track search does.
    std::vector<std::string> Found() {
        // Equal tracks are kept here, and a newcomer goes in front of those it equals. Offered
        // from Alba, Hits and Moon in turn, the three songs therefore list as Moon, Hits, Alba.
        TResults<TTrack, TTrackOrder> results(TTrackOrder(GetParam().SortKey, context), true);
        for (const auto& record : catalogue.Records()) {
            // Track numbers start at 1, unlike the positions in a track list.
            for (int n = 1; n <= record->TrackCount(); ++n) {
                results.Insert(record->Track(n));
            }
        }
        std::vector<std::string> found;
        for (const auto& track : results) {
            found.push_back(track->Title() + "@" + track->Owner()->Title());
        }
        return found;
    }

    TMusicCollection catalogue{"JAZZ", ""};
};

TEST_P(TrackOrderTest, OrdersFoundTracksWithEqualOnesLastOfferedFirst) {
    Preferences.SortDirection = GetParam().Direction;
    EXPECT_EQ(Found(), GetParam().Expected);
}

// "(Live) Intro" stands after Aria although an opening bracket precedes letters in ASCII, so the
// bracket does not count. Media follow a different sequence here than for records: the LP comes
// before the CD. Under the other keys, ties are settled by title.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackOrderTest,
    ::testing::Values(
        TOrderCase{
            skTitle,
            1,
            {"Aria@Moon", "(Live) Intro@Alba", "Song@Moon", "Song@Hits", "Song@Alba", "Zed@Hits"}},
        // Reversed, except that equal tracks keep their insertion-dependent order.
        TOrderCase{
            skTitle,
            -1,
            {"Zed@Hits", "Song@Moon", "Song@Hits", "Song@Alba", "(Live) Intro@Alba", "Aria@Moon"}},
        TOrderCase{
            skArtist,
            1,
            {"Zed@Hits", "(Live) Intro@Alba", "Song@Alba", "Aria@Moon", "Song@Moon", "Song@Hits"}},
        // LP, cassette, CD, single, EP, video.
        TOrderCase{
            skMedium,
            1,
            {"Song@Hits", "Zed@Hits", "(Live) Intro@Alba", "Song@Alba", "Aria@Moon", "Song@Moon"}},
        TOrderCase{skPlayTime, 1, {"Zed@Hits", "Song@Moon", "Aria@Moon", "Song@Hits", "Song@Alba"}},
        TOrderCase{
            skPlayTime, -1, {"Song@Hits", "Song@Alba", "Aria@Moon", "Song@Moon", "Zed@Hits"}}));

// A separate suite name, because test parameters are attached by suite and this test needs just
// the artist order.
class TrackArtistOrderTest : public TrackOrderTest {};

TEST_P(TrackArtistOrderTest, AddsTrackArtistsToTheTableAskingOnceEach) {
    Preferences.VerifyMode = 2;
    // The fixture has already added records by now; clearing both traces here leaves those of the
    // sorting alone.
    Shown.clear();
    Codes.SetModified(false);
    // The list itself is thrown away. What counts is that building it looks up the tracks'
    // artists.
    Found();
    EXPECT_EQ(Shown, std::vector<std::string>{"OWLS"}); // Jane Roe was known already
    EXPECT_TRUE(Codes.Modified());
    EXPECT_NE(Codes.FindArtist("The Owls"), nullptr);
}

// The test reads neither the direction nor the expected list, so both are mere fillers.
INSTANTIATE_TEST_SUITE_P(ByArtist, TrackArtistOrderTest,
                         ::testing::Values(TOrderCase{skArtist, 1, {}}));

// Records go in out of order, so the catalogue itself must sort them. "Al" precedes "Al Bo", which
// in turn precedes the accented title because L comes before T in "ATUDE".
TEST_F(ModelFixture, TitlePartThatBeginsAnotherSortsFirst) {
    TMusicCollection catalogue("JAZZ", "");
    catalogue.AddRecord(Record("\x85tude", "A"));
    catalogue.AddRecord(Record("Zoo", "A"));
    catalogue.AddRecord(Record("Al", "A"));
    catalogue.AddRecord(Record("Al Bo", "A"));
    std::vector<std::string> titles;
    for (const auto& record : catalogue.Records()) {
        titles.push_back(record->Title());
    }
    // "\x85tude" gives "ATUDE": accents fold before ordering.
    EXPECT_EQ(titles, (std::vector<std::string>{"Al", "Al Bo", "\x85tude", "Zoo"}));
}

} // namespace
