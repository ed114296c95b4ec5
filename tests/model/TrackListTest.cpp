/*
 * Exercises track lists that come out of a decoded catalogue rather than being built in memory.
 * The fixture builds a catalogue, encodes it and hands back the decoded copy, so the tests work on
 * tracks that are made on demand. They check that such tracks are made once even under concurrent
 * access, how long they and their record live, and what edits do to them. The remaining tests
 * compare computed sizes with bytes written and feed the decoder cut or unusual input.
 */
#include "ModelFixture.h"
#include "model/CatalogueFile.h"
#include "objects/TStream.h"

#include <gtest/gtest.h>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Catalogues read back from their bytes, whose tracks live in their lists' blocks with their
// texts in the bytes read.
class TrackListTest : public ModelFixture {
protected:
    std::shared_ptr<TMusicCollection> ReadBack(const TMusicCollection& catalogue) {
        std::string bytes;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(EncodeCatalogue(catalogue, bytes), stOk);
        // The bytes are handed over, not kept: the decoded catalogue must live on without this
        // function's string.
        TReadResult<TMusicCollection> read = DecodeCatalogue(std::move(bytes));
        EXPECT_EQ(read.Status, stOk);
        return read.Object;
    }

    // JAZZ: "Alpha" by Quartetto (One 3:00, Two 4:10) and the compilation "Hits" (Three by
    // Jane Roe, Four by The Owls), read back.
    std::shared_ptr<TMusicCollection> Jazz() {
        TMusicCollection catalogue("JAZZ", "");
        catalogue.AddRecord(Record("Alpha", "Quartetto", mdCD, {{"One", 3, 0}, {"Two", 4, 10}}));
        catalogue.AddRecord(
            TRecord::Make(Data("Hits", "Various", mdLP,
                               {{"Three", 1, 0, "Jane Roe"}, {"Four", 2, 0, "The Owls"}}, true),
                          context));
        return ReadBack(catalogue);
    }

    // Returns an owning pointer, so the record stays usable after the catalogue is gone; null if
    // no title matches.
    static std::shared_ptr<TRecord> Titled(const TMusicCollection& catalogue,
                                           std::string_view title) {
        for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
            if (record->Title() == title) {
                return record;
            }
        }
        return nullptr;
    }

    static std::vector<std::string> Titles(const TTrackList& tracks) {
        std::vector<std::string> titles;
        for (const std::shared_ptr<TTrack>& track : tracks) {
            titles.push_back(track->Title());
        }
        return titles;
    }
};

TEST_F(TrackListTest, ReadTracksGiveTheirTextsAndShareTheRecordsArtist) {
    const auto jazz = Jazz();
    const auto alpha = Titled(*jazz, "Alpha");
    ASSERT_EQ(alpha->TrackCount(), 2);
    EXPECT_EQ(Titles(*alpha->Tracks()), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(alpha->Track(2)->Time(), MakePlayTime(4, 10));
    EXPECT_EQ(alpha->Track(2)->Key(), "TWO");
    // Outside a compilation a track has no artist of its own but points to the very object of its
    // record, so pointers are compared here, not names.
    EXPECT_EQ(alpha->Track(1)->SharedArtist(), alpha->SharedArtist());
    EXPECT_EQ(alpha->TotalTime(), (TPlayTime{7, 10}));

    const auto hits = Titled(*jazz, "Hits");
    EXPECT_EQ(hits->Track(1)->Artist(), "Jane Roe");
    EXPECT_EQ(hits->Track(2)->Artist(), "The Owls");
    // The two spaces before 2:00 are the separator's and the padding of the minutes to two
    // columns.
    EXPECT_EQ(hits->Track(2)->TrackLine(true, " - "), "The Owls - Four - in \"Hits\" -  2:00");
}

TEST_F(TrackListTest, TracksFirstAskedForByManyThreadsAtOnceAreMadeOnce) {
    const auto jazz = Jazz();
    // Just the list is fetched here, no track, so that the threads below make the first request
    // for one.
    const std::shared_ptr<TTrackList> tracks = Titled(*jazz, "Alpha")->Tracks();
    std::vector<const TTrack*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes its own element of `seen`, so no lock is needed. The index is
        // captured by value because the loop goes on changing it.
        threads.emplace_back([&seen, &tracks, i] { seen[i] = tracks->At(1).get(); });
    }
    // Joining before the comparison makes the threads' writes visible here.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const TTrack* track : seen) {
        EXPECT_EQ(track, seen[0]);
    }
    EXPECT_EQ(seen[0]->Title(), "Two");
    // Positions in the list count from 0, so "Two" is at 1.
    EXPECT_EQ(tracks->IndexOf(seen[0]), 1);
}

TEST_F(TrackListTest, TextWantedAsAStringIsMadeOnceAndKept) {
    // The catalogue is a temporary and is gone after this line; `hits` alone holds the record.
    const auto hits = Titled(*Jazz(), "Hits");
    const std::shared_ptr<TTrack> track = hits->Track(1);
    const std::string& title = track->Title();
    const std::string& artist = track->Artist();
    EXPECT_EQ(title, "Three");
    EXPECT_EQ(artist, "Jane Roe");
    // Equal addresses show that the second call gives the same string object, not an equal copy.
    // References taken earlier thus stay good while the track lives.
    EXPECT_EQ(&static_cast<const std::string&>(track->Title()), &title);
    const std::string joined = "(" + track->Artist() + ") " + track->Title();
    EXPECT_EQ(joined, "(Jane Roe) Three");
}

TEST_F(TrackListTest, TrackPointersOutliveAnEditAndTheRemovalOfTheirRecord) {
    auto jazz = Jazz();
    auto hits = Titled(*jazz, "Hits");
    std::shared_ptr<TTrack> held = hits->Track(1);            // keeps the record alive
    std::shared_ptr<TTrack> fromList = hits->Tracks()->At(1); // keeps only the track
    // Watches the record without keeping it alive.
    const std::weak_ptr<TRecord> watch = hits;

    // The record object is edited in place and gets a new track list; the two pointers above still
    // refer to tracks of the old one.
    ASSERT_EQ(jazz->ReplaceRecord(hits, Data("Hits", "Various", mdLP, {{"New"}}), context),
              TRecordChange::Done);
    ASSERT_TRUE(jazz->RemoveRecord(*hits));
    // With the catalogue's entry and both local pointers gone, `held` is the last thing that keeps
    // the record.
    hits.reset();
    jazz.reset();

    EXPECT_EQ(held->Title(), "Three");
    EXPECT_EQ(held->Artist(), "Jane Roe");
    EXPECT_EQ(held->Key(), "THREE");
    ASSERT_NE(held->Owner(), nullptr);
    // The old track still leads to its record, which by now contains the new tracks.
    EXPECT_EQ(held->Owner()->Track(1)->Title(), "New");
    EXPECT_EQ(held->TrackLine(false, "/"), "Three/Jane Roe/in \"Hits\"/ 1:00");
    EXPECT_EQ(fromList->Title(), "Four");
    EXPECT_EQ(fromList->Artist(), "The Owls");

    // Ends the record's life. The track from the list goes on without an owner, but its texts and
    // time must still be readable.
    held.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(fromList->Owner(), nullptr);
    EXPECT_EQ(fromList->Time(), MakePlayTime(2, 0));
}

// Hands the same list back to its record twice, first as an ordinary record and then as a
// compilation. Leaving the compilation replaces the tracks' own artists with the record's, and
// returning does not restore them: "Four" goes from The Owls to Various and stays there.
TEST_F(TrackListTest, ReadListKeptByAnEditFollowsTheCompilationFlag) {
    const auto jazz = Jazz();
    const auto hits = Titled(*jazz, "Hits");
    const std::shared_ptr<TTrackList> tracks = hits->Tracks();

    TRecordData plain = Data("Hits", "Various", mdLP);
    plain.Tracks = tracks;
    ASSERT_EQ(jazz->ReplaceRecord(hits, std::move(plain), context), TRecordChange::Done);
    EXPECT_EQ(hits->Track(1)->Artist(), "Various");
    EXPECT_EQ(hits->Track(2)->SharedArtist(), hits->SharedArtist());

    // Built anew, since the first data was moved into the record.
    TRecordData again = Data("Hits", "Various", mdLP);
    again.Tracks = tracks;
    again.Compilation = true;
    ASSERT_EQ(jazz->ReplaceRecord(hits, std::move(again), context), TRecordChange::Done);
    EXPECT_EQ(hits->Track(2)->Artist(), "Various");
    // The name is the same, but in a compilation the track has an artist object separate from the
    // record's.
    EXPECT_NE(hits->Track(2)->SharedArtist(), hits->SharedArtist());

    // The changed artist must also survive being written and read.
    const auto read = ReadBack(*jazz);
    EXPECT_EQ(Titled(*read, "Hits")->Track(1)->Artist(), "Various");
}

TEST_F(TrackListTest, ChangingAReadListKeepsItsTracks) {
    const auto alpha = Titled(*Jazz(), "Alpha");
    TTrackList& tracks = *alpha->Tracks();
    // Held throughout, so the test can tell whether changes to the list keep this very track
    // object or make another.
    const std::shared_ptr<TTrack> two = tracks.At(1);
    EXPECT_EQ(tracks.IndexOf(two.get()), 1);

    tracks.AtInsert(0, std::make_shared<TTrack>("Zero", "", TPlayTime{}));
    EXPECT_EQ(Titles(tracks), (std::vector<std::string>{"Zero", "One", "Two"}));
    EXPECT_EQ(tracks.At(2), two);
    EXPECT_EQ(tracks.IndexOf(two.get()), 2);
    // The removed track is handed back to the caller. "Two" moves from position 2 to 1.
    EXPECT_EQ(tracks.AtRemove(1)->Title(), "One");
    EXPECT_TRUE(tracks.Remove(two.get()));
    // Already removed, so the second attempt finds nothing and says so without harm to the list.
    EXPECT_FALSE(tracks.Remove(two.get()));
    EXPECT_EQ(Titles(tracks), (std::vector<std::string>{"Zero"}));
    EXPECT_EQ(two->Title(), "Two");
    // One track is left, so position 1 is just past the end and must throw.
    EXPECT_THROW(tracks.At(1), std::out_of_range);
}

// The stored size is worked out apart from the encoding, and both must agree to the byte. The
// records cover a title of 255 characters, a compilation with its own track artist, and a record
// without any track list.
TEST_F(TrackListTest, StoredSizeIsTheSizeOfTheBytesWritten) {
    TMusicCollection built("MIX", "Built and read");
    built.AddRecord(Record("Alpha", "Quartetto", mdCD, {{"One", 3, 0}, {std::string(255, 't')}}));
    built.AddRecord(
        TRecord::Make(Data("Hits", "Various", mdLP, {{"Three", 1, 0, "Jane Roe"}}, true), context));
    TRecordData none = Data("Silence", "Nobody");
    none.Tracks = nullptr;
    built.AddRecord(TRecord::Make(std::move(none), context));
    const auto read = ReadBack(built);
    ASSERT_NE(read, nullptr);
    // Both forms are measured, as a list read from bytes holds its tracks differently from one
    // built in memory.
    for (const TMusicCollection* catalogue : {&built, read.get()}) {
        std::string bytes;
        ASSERT_EQ(EncodeCatalogue(*catalogue, bytes), stOk);
        EXPECT_EQ(catalogue->StoredSize(), bytes.size());
    }
}

// Items of the widest kind (title and artist of 255 characters) read back whole, and a
// catalogue cut anywhere within them is refused, never read past its end.
TEST_F(TrackListTest, WidestItemsReadBackAndEveryCutOfThemIsRefused) {
    const std::string wide(255, 'W');
    TMusicCollection built("T", "");
    // Wide and short texts are mixed in all four combinations, so wide items occur in the middle
    // and at the end of the list.
    built.AddRecord(TRecord::Make(
        Data("Wide", "Various", mdCD,
             {{wide, 1, 2, wide}, {"S", 0, 1, "A"}, {wide, 3, 4, "B"}, {"T", 5, 6, wide}}, true),
        context));
    std::string bytes;
    ASSERT_EQ(EncodeCatalogue(built, bytes), stOk);
    // Passed without std::move, because the cuts below still need the bytes.
    const TReadResult<TMusicCollection> read = DecodeCatalogue(bytes);
    ASSERT_EQ(read.Status, stOk);
    const auto record = Titled(*read.Object, "Wide");
    ASSERT_EQ(record->TrackCount(), 4);
    EXPECT_EQ(record->Tracks()->TextAt(0).Artist, wide);
    EXPECT_EQ(record->Tracks()->TextAt(2).Title, wide);
    EXPECT_EQ(record->Tracks()->TextAt(3).Time, MakePlayTime(5, 6));
    // Tries each proper prefix, from the empty one to the one lacking just the last byte.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ASSERT_NE(DecodeCatalogue(bytes.substr(0, cut)).Status, stOk) << cut;
    }
}

TEST_F(TrackListTest, ListsReadOnTheirOwnKeepTheirAbsentItems) {
    // A plain list of three items, the middle one absent: read outside a record, nothing
    // drops it.
    const TStreamRegistry registry = ModelRegistry();
    TStream writer(registry);
    TTrackList list(3, 1);
    list.Insert(std::make_shared<TTrack>("One", "", MakePlayTime(1, 2)));
    // An absent item takes up a place and is counted, so "Two" stays at position 2.
    list.Insert(nullptr);
    list.Insert(std::make_shared<TTrack>("Two", "", TPlayTime{}));
    writer.Put(list);
    const std::string bytes = writer.TakeBytes();

    TStream reader(registry, bytes);
    const auto read = reader.GetAs<TTrackList>();
    ASSERT_EQ(reader.Status(), stOk);
    ASSERT_EQ(read->Count(), 3);
    EXPECT_EQ(read->At(1), nullptr);
    EXPECT_EQ(read->At(2)->Title(), "Two");
    EXPECT_EQ(read->StoredSize(false), bytes.size());
    // Writing the list again must reproduce the absent item too, hence the comparison of whole
    // byte strings.
    TStream again(registry);
    again.Put(*read);
    EXPECT_EQ(again.Bytes(), bytes);
}

} // namespace
