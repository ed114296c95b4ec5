/*
 * Tests the rules that records, tracks and catalogues keep in memory: how keys are formed and
 * ordered, how tracks tie to their record and its artist, and how long objects live. Records are
 * made with the fixture's context, and their keys hold the artist's code. Changes go through the
 * catalogue's add, replace and remove calls, whose result tells whether anything changed; a change
 * refused over a key or a full catalogue must leave the Modified flag as it was. Lifetimes are
 * watched with weak pointers that must expire once the last owner lets go.
 */
#include "ModelFixture.h"
#include "host/CaseText.h"

#include <gtest/gtest.h>
#include <iomanip>

namespace {

class CatalogueObjectsTest : public ModelFixture {};

// Spells the expected key out from parts already normalised, with character 4 between them, so the
// tests don't rely on the code that builds real keys.
std::string Key(std::string_view title, std::string_view code, char medium) {
    std::string key(title);
    key += '\4';
    key += code;
    key += '\4';
    key += medium;
    return key;
}

TEST_F(CatalogueObjectsTest, RecordKeyJoinsTitleCodeAndMediumLetter) {
    EXPECT_EQ(Record("Blue Night", "Quartetto")->Key(), Key("BLUENIGHT", "QUARTETTO", 'C'));
    // The byte 0x85 becomes A and the apostrophe is dropped, so both spellings give CITTA. The
    // artists "The Owls" and "Owls" likewise end with one code, OWLS.
    EXPECT_EQ(Record("Citt\x85", "The Owls", mdLP)->Key(), Key("CITTA", "OWLS", 'L'));
    EXPECT_EQ(Record("citta'", "Owls", mdLP)->Key(), Key("CITTA", "OWLS", 'L'));
    // Indexed by medium code, 0 to 5, so a new medium needs its letter here too.
    const char letters[] = "LMCSXV";
    for (uint8_t medium = 0; medium < MediumCount; ++medium) {
        EXPECT_EQ(Record("T", "A", medium)->Key(), Key("T", "A", letters[medium]));
    }
}

TEST_F(CatalogueObjectsTest, RecordKeyIsCutTo255Characters) {
    const auto record = Record(std::string(254, 'x'), "Quartetto");
    // 254 letters and the separator make 255, so the artist's code and the medium letter are cut
    // off altogether.
    EXPECT_EQ(record->Key(), std::string(254, 'X') + '\4');
}

TEST_F(CatalogueObjectsTest, MediumTablesAgree) {
    for (int position = 0; position < MediumCount; ++position) {
        // Medium codes and positions are two numberings: CD is code 2 but stands at position 0.
        // Each table must undo the other.
        EXPECT_EQ(MediumPositionOfCode[MediumCodeOf(position)], position);
    }
    EXPECT_EQ(MediumCodeOf(0), mdCD);
    EXPECT_THROW(Record("T", "A", 6), std::invalid_argument);
}

struct TTrackKeyCase {
    std::string Title;
    std::string Key;
    friend void PrintTo(const TTrackKeyCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Title);
    }
};

class TrackKeyTest : public ::testing::TestWithParam<TTrackKeyCase> {};

TEST_P(TrackKeyTest, DropsLeadingParenthesisedPart) {
    EXPECT_EQ(TTrack(GetParam().Title, "", {}).Key(), GetParam().Key);
}

// A leading part goes only when its bracket closes: "(Intro) Song" gives SONG, but "(Intro" gives
// INTRO. Brackets further on lose just their signs, as in "Song (Live) (x)", which gives
// SONGLIVEX. "()" leaves an empty key, and the single byte 0x99 turns into two letters, OE.
INSTANTIATE_TEST_SUITE_P(Cases, TrackKeyTest,
                         ::testing::Values(TTrackKeyCase{"(Intro) Song", "SONG"},
                                           TTrackKeyCase{"(Intro", "INTRO"},
                                           TTrackKeyCase{"(Live) Blue Night", "BLUENIGHT"},
                                           TTrackKeyCase{"Song (Live) (x)", "SONGLIVEX"},
                                           TTrackKeyCase{"()", ""}, TTrackKeyCase{"(a)\x99", "OE"},
                                           TTrackKeyCase{"Ci\x85 (x)", "CIAX"}));

TEST_F(CatalogueObjectsTest, InitCutsAndUpperCasesTheTextFileName) {
    TRecordData data = Data("T", "A");
    data.TextFile = "notes/" + std::string(80, 'n');
    data.Notes = "Some notes";
    const auto record = TRecord::Make(std::move(data), context);
    // 79 characters stay: the 6 of "notes/" and 73 of the 80 letters.
    EXPECT_EQ(record->TextFile(), "NOTES/" + std::string(73, 'N'));
    EXPECT_EQ(record->Notes(), "Some notes");
}

struct TTotalCase {
    std::vector<std::pair<uint8_t, uint8_t>> Times;
    TPlayTime Total;
    std::string Text;
    friend void PrintTo(const TTotalCase& c, std::ostream* os) {
        if (c.Times.empty()) {
            *os << "no tracks";
        }
        for (size_t i = 0; i < c.Times.size(); ++i) {
            *os << (i == 0 ? "" : "+") << int(c.Times[i].first) << ':' << std::setw(2)
                << std::setfill('0') << int(c.Times[i].second);
        }
    }
};

// Takes its parameter from WithParamInterface, since ModelFixture already derives from
// testing::Test and TestWithParam would bring in a second copy of that base.
class TotalTimeTest : public ModelFixture, public ::testing::WithParamInterface<TTotalCase> {};

TEST_P(TotalTimeTest, SumsMinutesAndCarriesSeconds) {
    std::vector<TTrackSpec> tracks;
    for (const auto& [minutes, seconds] : GetParam().Times) {
        tracks.emplace_back("Track", minutes, seconds);
    }
    const auto record = Record("T", "A", mdCD, tracks);
    EXPECT_EQ(record->TotalTime(), GetParam().Total);
    EXPECT_EQ(PlayTimeText(record->TotalTime()), GetParam().Text);
}

// Seconds are summed and carried: 3:35, 12:40 and 0:50 give 15 minutes and 125 seconds, which is
// 17:05. Five times 59:59 and 5:05 give 300 minutes and 300 seconds, hence 305:00. A total of zero
// is shown as empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalTimeTest,
    ::testing::Values(TTotalCase{{}, {0, 0}, ""}, TTotalCase{{{0, 0}, {0, 0}}, {0, 0}, ""},
                      TTotalCase{{{3, 5}, {12, 40}}, {15, 45}, "15:45"},
                      TTotalCase{{{3, 35}, {12, 40}, {0, 50}}, {17, 5}, "17:05"},
                      // 256 minutes or more keep their true length.
                      TTotalCase{{{59, 59}, {59, 59}, {59, 59}, {59, 59}, {59, 59}, {5, 5}},
                                 {305, 0},
                                 "305:00"}));

TEST_F(CatalogueObjectsTest, TrackLineJoinsFieldsWithTheSeparator) {
    const auto record = Record("Blue Night", "Quartetto", mdCD, {{"Opening", 3, 5}, {"Coda"}});
    // The flag puts the artist before the title. Minutes are padded to two places, so the
    // separator " - " is followed by a further space before 3:05.
    EXPECT_EQ(record->Track(1)->TrackLine(false, " - "),
              "Opening - Quartetto - in \"Blue Night\" -  3:05");
    EXPECT_EQ(record->Track(1)->TrackLine(true, "\t"),
              "Quartetto\tOpening\tin \"Blue Night\"\t 3:05");
    EXPECT_EQ(record->Track(2)->TrackLine(false, " - "), "Coda - Quartetto - in \"Blue Night\" - ");
    const auto longer = Record(std::string(200, 'r'), "Quartetto", mdCD, {{std::string(80, 't')}});
    // Uncut, this line would have 80 + 2 + 9 + 2 + 205 + 2 = 300 characters, the time being empty.
    EXPECT_EQ(longer->Track(1)->TrackLine(false, "--").size(), 255U);
}

TEST_F(CatalogueObjectsTest, TracksBelongToTheirRecordAndShareItsArtist) {
    const auto record = Record("T", "Quartetto", mdCD, {{"One"}, {"Two"}});
    ASSERT_EQ(record->TrackCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(record->Track(n)->Owner(), record);
        EXPECT_EQ(record->Track(n)->SharedArtist(), record->SharedArtist());
        EXPECT_FALSE(record->Track(n)->IsCompilation());
    }
    // Tracks are numbered from 1, and a number outside the list gives null instead of throwing.
    EXPECT_EQ(record->Track(0), nullptr);
    EXPECT_EQ(record->Track(3), nullptr);
}

TEST_F(CatalogueObjectsTest, CompilationTracksKeepTheirOwnArtists) {
    // The second track names no artist, so the fixture gives it the record's.
    auto data = Data("Hits", "Various", mdCD, {{"One", 0, 0, "Jane Roe"}, {"Two"}}, true);
    const auto record = TRecord::Make(std::move(data), context);
    EXPECT_EQ(record->Track(1)->Artist(), "Jane Roe");
    // A track given the record's artist gets a copy of its own.
    EXPECT_EQ(record->Track(2)->Artist(), "Various");
    EXPECT_NE(record->Track(2)->SharedArtist(), record->SharedArtist());
    EXPECT_TRUE(record->Track(1)->IsCompilation());
}

TEST_F(CatalogueObjectsTest, LinkFollowsTheCompilationFlag) {
    TMusicCollection catalogue("JAZZ", "");
    const auto record = Record("T", "Quartetto", mdCD, {{"One"}});
    catalogue.AddRecord(record);
    const std::shared_ptr<TTrackList> tracks = record->Tracks();

    TRecordData becomes = Data("T", "Quartetto");
    becomes.Compilation = true;
    becomes.Tracks = tracks;
    ASSERT_EQ(catalogue.ReplaceRecord(record, std::move(becomes), context), TRecordChange::Done);
    EXPECT_EQ(record->Track(1)->Artist(), "Quartetto");
    // Turning into a compilation must give the track an artist object of its own with the same
    // text; turning back, below, must tie it to the record's again.
    EXPECT_NE(record->Track(1)->SharedArtist(), record->SharedArtist());

    TRecordData stops = Data("T", "Quartetto");
    stops.Tracks = tracks;
    ASSERT_EQ(catalogue.ReplaceRecord(record, std::move(stops), context), TRecordChange::Done);
    EXPECT_EQ(record->Track(1)->SharedArtist(), record->SharedArtist());
}

TEST_F(CatalogueObjectsTest, LinkDropsAbsentEntries) {
    auto data = Data("T", "A", mdCD, {{"One"}});
    data.Tracks->Insert(nullptr);
    const auto record = TRecord::Make(std::move(data), context);
    EXPECT_EQ(record->TrackCount(), 1);
}

TEST_F(CatalogueObjectsTest, NewCatalogueIsEmptyAndNamesItsFile) {
    const TMusicCollection jazz("JAZZ", "Jazz records");
    EXPECT_EQ(jazz.FileName(), "JAZZ.vud");
    EXPECT_EQ(jazz.RecordCount(), 0);
    EXPECT_EQ(jazz.Records().Limit(), 50);
    EXPECT_EQ(jazz.Records().Delta(), 5);
    EXPECT_FALSE(jazz.Modified());
    EXPECT_EQ(jazz.Reserved(), 0);
    // The file name takes the first eight characters of the catalogue's name.
    EXPECT_EQ(TMusicCollection("ABCDEFGHIJ", "").FileName(), "ABCDEFGH.vud");
}

TEST_F(CatalogueObjectsTest, CountsAndClearsFoundOverAllRecords) {
    TMusicCollection catalogue("JAZZ", "");
    catalogue.AddRecord(Record("A", "X", mdCD, {{"1"}, {"2"}}));
    catalogue.AddRecord(Record("B", "X", mdCD, {{"1"}, {"2"}, {"3"}}));
    EXPECT_EQ(catalogue.RecordCount(), 2);
    EXPECT_EQ(catalogue.TrackCount(), 5);
    catalogue.Records().At(1)->Track(3)->SetFound(true);
    catalogue.ClearFound();
    EXPECT_FALSE(catalogue.Records().At(1)->Track(3)->Found());
}

// The separator, character 4, sorts below any letter, so ALBA with either medium comes before
// ALBATROS; between the two ALBA records the letters C and L decide, CD first.
TEST_F(CatalogueObjectsTest, RecordsAreKeptInKeyOrderOnePerKey) {
    TMusicCollection catalogue("JAZZ", "");
    EXPECT_EQ(catalogue.AddRecord(Record("Albatros", "Quartetto")), TRecordChange::Done);
    EXPECT_EQ(catalogue.AddRecord(Record("Alba", "Quartetto")), TRecordChange::Done);
    EXPECT_EQ(catalogue.AddRecord(Record("Alba", "Quartetto", mdLP)), TRecordChange::Done);
    EXPECT_TRUE(catalogue.Modified());
    catalogue.SetModified(false);

    // Same title, same code, same medium: refused, nothing changes.
    EXPECT_EQ(catalogue.AddRecord(Record("alba.", "QUARTETTO")), TRecordChange::KeyPresent);
    EXPECT_FALSE(catalogue.Modified());
    ASSERT_EQ(catalogue.RecordCount(), 3);
    EXPECT_EQ(catalogue.Records().At(0)->Title(), "Alba");
    EXPECT_EQ(catalogue.Records().At(0)->Medium(), mdCD);
    EXPECT_EQ(catalogue.Records().At(1)->Medium(), mdLP);
    EXPECT_EQ(catalogue.Records().At(2)->Title(), "Albatros");
}

TEST_F(CatalogueObjectsTest, FullCatalogueRefusesAnotherRecord) {
    TMusicCollection catalogue("FULL", "");
    for (int i = 0; i < MaxCollectionSize; ++i) {
        std::string number = std::to_string(100000 + i); // in key order: appended
        ASSERT_EQ(catalogue.AddRecord(Record(number, "Quartetto")), TRecordChange::Done);
    }
    catalogue.SetModified(false);
    // This key is new, so the refusal comes from the size alone.
    EXPECT_EQ(catalogue.AddRecord(Record("One more", "Quartetto")), TRecordChange::CatalogueFull);
    EXPECT_EQ(catalogue.RecordCount(), MaxCollectionSize);
    EXPECT_FALSE(catalogue.Modified());
}

// Members are built before the constructor body runs, in declaration order and after ModelFixture,
// so `context` is ready when Record is called for them. The body then clears Modified, so a test
// sees just its own changes.
class ReplaceTest : public ModelFixture {
protected:
    ReplaceTest() {
        catalogue.AddRecord(first);
        catalogue.AddRecord(second);
        catalogue.SetModified(false);
    }

    TMusicCollection catalogue{"JAZZ", ""};
    std::shared_ptr<TRecord> first = Record("Alpha", "Quartetto", mdCD, {{"One", 3, 0}});
    std::shared_ptr<TRecord> second = Record("Beta", "Quartetto", mdCD, {{"Two", 4, 0}});
};

TEST_F(ReplaceTest, MovesTheRecordToItsNewKey) {
    TRecordData data = Data("Zeta", "Jane Roe", mdLP, {{"New", 1, 0}});
    data.Notes = "n";
    data.TextFile = "file.txt";
    EXPECT_EQ(catalogue.ReplaceRecord(first, std::move(data), context), TRecordChange::Done);
    EXPECT_TRUE(catalogue.Modified());
    // The code for "Jane Roe" puts the last name first, ROEJANE. The record object stays the same
    // one, so `first` is found at its new place behind `second`.
    EXPECT_EQ(first->Key(), Key("ZETA", "ROEJANE", 'L'));
    EXPECT_EQ(first->Artist(), "Jane Roe");
    EXPECT_EQ(first->Notes(), "n");
    EXPECT_EQ(first->TextFile(), "FILE.TXT");
    EXPECT_EQ(first->Track(1)->Artist(), "Jane Roe");
    ASSERT_EQ(catalogue.RecordCount(), 2);
    EXPECT_EQ(catalogue.Records().At(0), second);
    EXPECT_EQ(catalogue.Records().At(1), first);
}

TEST_F(ReplaceTest, KeyOfAnotherRecordIsRefusedWithoutChange) {
    // Kept to show that a refusal leaves the very same list in place, not an equal one.
    const std::shared_ptr<TTrackList> tracks = first->Tracks();
    EXPECT_EQ(catalogue.ReplaceRecord(first, Data("beta", "QUARTETTO"), context),
              TRecordChange::KeyTaken);
    EXPECT_FALSE(catalogue.Modified());
    EXPECT_EQ(first->Title(), "Alpha");
    EXPECT_EQ(first->Key(), Key("ALPHA", "QUARTETTO", 'C'));
    EXPECT_EQ(first->Tracks(), tracks);
    EXPECT_EQ(catalogue.Records().At(0), first);
    EXPECT_EQ(catalogue.Records().At(1), second);
}

// A record's own key must not count as taken, or no edit could keep title, artist and medium.
TEST_F(ReplaceTest, OwnKeyMayStay) {
    TRecordData data = Data("Alpha", "Quartetto");
    data.Notes = "changed";
    EXPECT_EQ(catalogue.ReplaceRecord(first, std::move(data), context), TRecordChange::Done);
    EXPECT_EQ(first->Notes(), "changed");
    EXPECT_EQ(catalogue.Records().At(0), first);
}

TEST_F(ReplaceTest, RemovedRecordIsNotPutBack) {
    ASSERT_TRUE(catalogue.RemoveRecord(*first));
    EXPECT_TRUE(catalogue.Modified());
    EXPECT_FALSE(catalogue.RemoveRecord(*first));
    // Replacing must not add the record again, and it leaves the title of the removed one alone.
    EXPECT_EQ(catalogue.ReplaceRecord(first, Data("Gamma", "Quartetto"), context),
              TRecordChange::NotInCatalogue);
    EXPECT_EQ(first->Title(), "Alpha");
    EXPECT_EQ(catalogue.RecordCount(), 1);
}

TEST_F(ReplaceTest, ReplacedTracksLiveOnWithTheArtistTheyHad) {
    std::shared_ptr<TTrack> kept = first->Track(1);
    const std::weak_ptr<TTrackList> oldList = first->Tracks();
    ASSERT_EQ(catalogue.ReplaceRecord(first, Data("Alpha", "Jane Roe", mdCD, {{"New"}}), context),
              TRecordChange::Done);
    EXPECT_TRUE(oldList.expired()); // the list itself is released; the held track is not
    EXPECT_EQ(kept->Title(), "One");
    // The replaced record gets another artist object; writing the new name into the old one would
    // have changed this track too.
    EXPECT_EQ(kept->Artist(), "Quartetto");
    EXPECT_EQ(kept->Owner(), first);
    EXPECT_EQ(first->Track(1)->Artist(), "Jane Roe");
}

TEST_F(ReplaceTest, RemovedRecordLivesWhileReferredTo) {
    const std::weak_ptr<TRecord> watch = first;
    std::shared_ptr<TRecord> held = first;
    // Drops the fixture's own pointer, so that only `held` and the catalogue still own the record.
    first.reset();
    ASSERT_TRUE(catalogue.RemoveRecord(*held));
    EXPECT_EQ(held->Title(), "Alpha");
    held.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ReplaceTest, HeldTrackKeepsItsRecordAlive) {
    const std::weak_ptr<TRecord> watch = first;
    std::shared_ptr<TTrack> track = first->Track(1);
    ASSERT_TRUE(catalogue.RemoveRecord(*first));
    // From here on the track's pointer is all that keeps the record alive.
    first.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(track->Owner()->Title(), "Alpha");
    EXPECT_EQ(track->TrackLine(false, " - "), "One - Quartetto - in \"Alpha\" -  3:00");
    track.reset();
    EXPECT_TRUE(watch.expired()); // no cycle between a record and its tracks
}

} // namespace
