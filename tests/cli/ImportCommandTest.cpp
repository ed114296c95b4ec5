/*
 * Runs the import command in-process against a test directory and checks its status, its messages
 * and the files it leaves. Most tests save the sample catalogue as ROCK, list it to a file, import
 * that listing under another name and compare the result with the records still in memory. Status
 * 0 is a finished import, 1 comes back when the sources given cannot be read, and 2 when the
 * arguments are wrong, or the catalogue is unreadable or changed meanwhile. Hooks let a test alter
 * the directory while an import is under way.
 */
#include "ListFixture.h"
#include "cli/RunImportCommand.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class ImportCommand : public ListFixture {
protected:
    // The arguments are taken by value, so putting the command's own option in front does not
    // touch the caller's list. Both streams are captured, which lets tests tell the dry-run
    // listing in Out from the messages in Err.
    static TRun Import(std::vector<std::string> arguments, const TImportHooks& hooks = {}) {
        arguments.insert(arguments.begin(), "--import");
        std::ostringstream out;
        std::ostringstream err;
        TRun run;
        run.Status = RunImportCommand(arguments, out, err, hooks);
        run.Out = out.str();
        run.Err = err.str();
        return run;
    }

    // The sample catalogue saved, and its listing in `format` written to `file`.
    void ListSamples(const std::string& format, const std::string& file, bool tracks = false) {
        AddSampleRecords();
        Save();
        std::vector<std::string> arguments{"--format=" + format, "ROCK"};
        if (tracks) {
            arguments.insert(arguments.begin(), "--tracks");
        }
        const TRun listed = List(arguments);
        // A failed ASSERT leaves only this helper: the file is not written, but the calling test
        // goes on.
        ASSERT_EQ(listed.Status, 0) << listed.Err;
        dir.Write(file, listed.Out);
    }

    // A failed read is recorded without stopping the test, so callers check the pointer for null
    // before using it.
    static std::shared_ptr<TMusicCollection> Read(const std::string& fileName) {
        TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
        EXPECT_EQ(read.Status, 0);
        return read.Object;
    }
};

// Every field of every record and track, in order.
void ExpectSameRecords(const TMusicCollection& expected, const TMusicCollection& actual) {
    // The counts must match before the loops run, or At and Track could be asked for entries that
    // are not there. Records count from 0 and tracks from 1.
    ASSERT_EQ(actual.RecordCount(), expected.RecordCount());
    for (int r = 0; r < expected.RecordCount(); ++r) {
        const TRecord& a = *expected.Records().At(r);
        const TRecord& b = *actual.Records().At(r);
        EXPECT_EQ(b.Title(), a.Title());
        EXPECT_EQ(b.Key(), a.Key());
        EXPECT_EQ(b.Artist(), a.Artist());
        EXPECT_EQ(b.Medium(), a.Medium());
        EXPECT_EQ(b.Pieces(), a.Pieces());
        EXPECT_EQ(b.Compilation(), a.Compilation());
        EXPECT_EQ(b.Notes(), a.Notes());
        EXPECT_EQ(b.TextFile(), a.TextFile());
        ASSERT_EQ(b.TrackCount(), a.TrackCount()) << a.Title();
        for (int t = 1; t <= a.TrackCount(); ++t) {
            EXPECT_EQ(std::string(b.Track(t)->Title()), std::string(a.Track(t)->Title()));
            EXPECT_EQ(std::string(b.Track(t)->Artist()), std::string(a.Track(t)->Artist()));
            EXPECT_EQ(b.Track(t)->Time().Minutes, a.Track(t)->Time().Minutes);
            EXPECT_EQ(b.Track(t)->Time().Seconds, a.Track(t)->Time().Seconds);
        }
    }
}

TEST_F(ImportCommand, JsonListingComesBackFieldByField) {
    ListSamples("json", "rock.json");
    const TRun run = Import({"COPY", dir / "rock.json"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The samples hold records of 2, 1 and 2 tracks, hence 3 records and 5 tracks. The summary
    // goes to Err even when all went well.
    EXPECT_EQ(run.Err, "duvizo: added 3 records (5 tracks) from 1 file; 0 already in COPY.vud; "
                       "0 files could not be read.\n");
    const std::shared_ptr<TMusicCollection> copy = Read("COPY.vud");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "COPY");
    EXPECT_EQ(copy->Description(), "");
    ExpectSameRecords(*catalogue, *copy);
}

// Five track rows have to be gathered back into three records. Only the keys, the compilation
// marks and the tracks' titles and artists are compared here, not every field as in the JSON test.
TEST_F(ImportCommand, CsvTrackListingRebuildsRecordsWithWhatItHolds) {
    ListSamples("csv", "tracks.csv", true);
    const TRun run = Import({"COPY", dir / "tracks.csv"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::shared_ptr<TMusicCollection> copy = Read("COPY.vud");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->RecordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const TRecord& a = *catalogue->Records().At(r);
        const TRecord& b = *copy->Records().At(r);
        EXPECT_EQ(b.Key(), a.Key());
        EXPECT_EQ(b.Compilation(), a.Compilation());
        ASSERT_EQ(b.TrackCount(), a.TrackCount());
        for (int t = 1; t <= a.TrackCount(); ++t) {
            EXPECT_EQ(std::string(b.Track(t)->Title()), std::string(a.Track(t)->Title()));
            EXPECT_EQ(std::string(b.Track(t)->Artist()), std::string(a.Track(t)->Artist()));
        }
    }
}

TEST_F(ImportCommand, SecondImportAddsNothing) {
    ListSamples("json", "rock.json");
    ASSERT_EQ(Import({"COPY", dir / "rock.json"}).Status, 0);
    const std::string first = dir.Read("COPY.vud");
    const TRun again = Import({"copy", dir / "rock.json"}); // found in any letter case
    EXPECT_EQ(again.Status, 0);
    // The message repeats the name as typed, copy.vud, although the file found is COPY.vud. All 3
    // records count as already present, and the file must keep the same bytes.
    EXPECT_NE(again.Err.find("added 0 records (0 tracks) from 1 file; 3 already in copy.vud"),
              std::string::npos)
        << again.Err;
    EXPECT_EQ(dir.Read("COPY.vud"), first);
}

TEST_F(ImportCommand, DryRunLeavesTheDirectoryAsItWas) {
    ListSamples("json", "rock.json");
    // Taken after ListSamples, so that the files it makes are part of the state to be kept.
    const std::string before = dir.Entries();
    const TRun run = Import({"--dry-run", "COPY", dir / "rock.json"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(dir.Entries(), before);
    EXPECT_EQ(Lines(run.Out).size(), 3U) << run.Out;
    EXPECT_NE(run.Out.find("Night Songs - The Lanterns - CD - 1 track"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Err.find("would add 3 records"), std::string::npos) << run.Err;
}

TEST_F(ImportCommand, CatalogueMadeByAnotherProgramDuringTheImportIsLeftAlone) {
    ListSamples("json", "rock.json");
    // Another program saves a catalogue of that name while the import works.
    const std::string theirs = dir.Read("ROCK.vud");
    // JAZZ.vud does not exist when the import starts, so its mere appearance has to count as a
    // change. The hook writes a valid catalogue, the bytes of ROCK.vud, which keeps the refusal
    // from being put down to an unreadable file.
    const TRun run =
        Import({"JAZZ", dir / "rock.json"}, {[this, &theirs] { dir.Write("JAZZ.vud", theirs); }});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("JAZZ.vud was changed by another program since the import read it"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(dir.Read("JAZZ.vud"), theirs);
    // The refused import must not leave an artist code table behind either.
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD"));
}

// A source that cannot be read adds nothing, and no empty catalogue is left behind for it.
TEST_F(ImportCommand, NothingAddedCreatesNoCatalogue) {
    const TRun run = Import({"NEW", dir / "missing.json"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "NEW.vud"));
}

TEST_F(ImportCommand, ChangedCatalogueWithNewRecordsIsNotWritten) {
    // An existing catalogue without records, unlike the JAZZ case where the file first appears
    // during the import. The hook then replaces the bytes that the import had read.
    ASSERT_EQ(WriteCatalogueFile(TMusicCollection("NEW", ""), dir / "NEW.vud"), 0);
    ListSamples("json", "rock.json");
    const std::string before = dir.Read("NEW.vud");
    const TRun run =
        Import({"NEW", dir / "rock.json"}, {[this] { dir.Write("NEW.vud", "changed"); }});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(dir.Read("NEW.vud"), "changed");
    EXPECT_FALSE(before.empty());
}

TEST_F(ImportCommand, WrongOptionsAndUnreadableCatalogueDoNothing) {
    dir.Write("BAD.vud", "not a catalogue");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"NAME"}, "no folder, audio file or listing"},
        {{}, "the catalogue's name is missing"},
        {{"--medium=TAPE", "NAME", "x"}, "--medium takes CD, LP, EP"},
        {{"--fast", "NAME", "x"}, "duvizo: unknown option \"--fast\".\n"},
        {{"BAD", "x"}, "duvizo: Error reading the file BAD.vud.\n"},
    };
    // No case creates the source "x". Status 2, not the 1 of a missing source, shows that the
    // arguments and the catalogue are judged first.
    for (const auto& [arguments, message] : cases) {
        const TRun run = Import(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    }
    EXPECT_EQ(dir.Read("BAD.vud"), "not a catalogue");
}

TEST_F(ImportCommand, HostileListingIsNamedAndSkipped) {
    dir.Write("bad.json", "{\"records\": [{\"title\": 5}]}");
    dir.Write("bad.csv", "title,artist\r\n");
    // Each listing fails in its own way: a number where the title's text belongs, and a header row
    // without the expected columns. Both messages are required, so the first failure must not end
    // the run.
    const TRun run = Import({"NEW", dir / "bad.json", dir / "bad.csv"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("bad.json: the \"title\" of record 1 is not a text"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("bad.csv: the first row is not"), std::string::npos) << run.Err;
}

} // namespace
