#include "JazzCatalogue.h"
#include "host/FileTestDirectory.h"
#include "host/HeldDirectoryLock.h"
#include "host/ProcessTestTools.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TArtistCodesFile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Messages = std::vector<std::string>;
using namespace std::chrono_literals;

// A short wait, so that the test does not wait the program's ten seconds.
const host::TDirectoryLock::TWait kShortWait{50ms, {}};

// A program's view of ARTISTI.COD in a directory of its own, made the working directory.
class ArtistCodesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    void TearDown() override { std::filesystem::current_path(previous); }

    // The entries of the file as "NAME=CODE", in order; "(damaged)" when it is no table.
    std::string FileEntries() const {
        TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(dir / "ARTISTI.COD");
        if (read.Object == nullptr) {
            return "(damaged)";
        }
        std::string text;
        for (const auto& entry : *read.Object) {
            text += (text.empty() ? "" : " ") + entry->Name() + "=" + entry->Code();
        }
        return text;
    }
    static void Add(TArtistCodeTable& table, const char* name, const char* code) {
        table.Insert(std::make_shared<TArtistCode>(name, code));
    }
    // The new codes of two runs: both add JANE ROE, each with a code of its own.
    static void AddCodesOfTwoRuns(TArtistCodeTable& first, TArtistCodeTable& second) {
        Add(first, "OWLS", "OWLS");
        Add(first, "JANE ROE", "ROEJANE");
        Add(second, "QUARTETTO", "QUARTETTO");
        Add(second, "JANE ROE", "JANE");
    }

    TFileTestDirectory dir;

private:
    std::filesystem::path previous;
};

TEST_F(ArtistCodesFileTest, MissingTableIsCreatedAtOnce) {
    TArtistCodesFile file;
    TArtistCodesFile::TStart start = file.Open();
    EXPECT_EQ(start.Messages, Messages{});
    ASSERT_NE(start.Table, nullptr);
    EXPECT_FALSE(start.Table->Modified());
    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
}

TEST_F(ArtistCodesFileTest, TableThatCannotBeCreatedIsReportedAtStart) {
    std::filesystem::create_directory(dir / "ARTISTI.COD");
    TArtistCodesFile file;
    TArtistCodesFile::TStart start = file.Open();
    EXPECT_EQ(start.Messages, Messages{"Error writing the file ARTISTI.COD."});
    ASSERT_NE(start.Table, nullptr);
    EXPECT_EQ(start.Table->Count(), 0);
}

// Each damaged table goes to the next free backup name; none is written over. The first is
// far larger than a table can be, and is put aside without being read.
TEST_F(ArtistCodesFileTest, DamagedTablesAreKeptAsideEachUnderANameOfItsOwn) {
    dir.WriteSparse("ARTISTI.COD", uint64_t{64} << 30);
    TArtistCodesFile first;
    EXPECT_EQ(first.Open().Messages, Messages{"Error reading the file ARTISTI.COD."});
    EXPECT_EQ(std::filesystem::file_size(dir / "ARTISTI.BAK"), uint64_t{64} << 30);
    EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());

    dir.Write("ARTISTI.COD", "damaged again");
    TArtistCodesFile second;
    TArtistCodesFile::TStart start = second.Open();
    EXPECT_EQ(start.Messages, Messages{"Error reading the file ARTISTI.COD."});
    EXPECT_EQ(dir.Read("ARTISTI.BAK.1"), "damaged again");
    EXPECT_EQ(dir.Entries(), "ARTISTI.BAK ARTISTI.BAK.1 ARTISTI.COD");

    Add(*start.Table, "QUARTETTO", "QUARTETTO");
    EXPECT_TRUE(second.Save(*start.Table));
    EXPECT_EQ(FileEntries(), "QUARTETTO=QUARTETTO");
}

// Run as a user who may not read the file: an empty table that is never written over it.
TEST_F(ArtistCodesFileTest, TableThatCannotBeReadIsNeverWrittenOver) {
    TArtistCodeTable theirs;
    Add(theirs, "ROE", "ROE");
    ASSERT_EQ(WriteArtistCodesFile(theirs, dir / "ARTISTI.COD"), 0);
    const std::string before = dir.Read("ARTISTI.COD");
    dir.SetMode("ARTISTI.COD", 0);
    ::chmod(dir.Path().c_str(), 0777);

    const std::string seen = RunUnprivileged([] {
        TArtistCodesFile file;
        TArtistCodesFile::TStart start = file.Open();
        std::string result = start.Messages.empty() ? "(none)" : start.Messages.front();
        result += start.Table->Count() == 0 ? ", empty" : ", not empty";
        Add(*start.Table, "QUARTETTO", "QUARTETTO");
        result += file.Save(*start.Table) ? ", saved" : ", not saved";
        return result;
    });

    EXPECT_EQ(seen, "Can't read ARTISTI.COD: Permission denied, empty, not saved");
    EXPECT_EQ(dir.Read("ARTISTI.COD"), before);
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD");
}

// Two programs started on one directory, each adding artists, written in turn: the second
// writes the first's codes too, and its own win for a name both added.
TEST_F(ArtistCodesFileTest, TablesWrittenInTurnKeepBothRunsNewCodes) {
    TArtistCodesFile firstFile;
    TArtistCodesFile secondFile;
    std::shared_ptr<TArtistCodeTable> first = firstFile.Open().Table;
    std::shared_ptr<TArtistCodeTable> second = secondFile.Open().Table;
    AddCodesOfTwoRuns(*first, *second);

    EXPECT_TRUE(firstFile.Save(*first));
    EXPECT_FALSE(first->Modified());
    EXPECT_EQ(FileEntries(), "JANE ROE=ROEJANE OWLS=OWLS");
    EXPECT_TRUE(secondFile.Save(*second));
    EXPECT_EQ(FileEntries(), "JANE ROE=JANE OWLS=OWLS QUARTETTO=QUARTETTO");

    // A run with nothing new leaves the file alone.
    dir.Write("ARTISTI.COD", "left alone");
    EXPECT_TRUE(firstFile.Save(*first));
    EXPECT_EQ(dir.Read("ARTISTI.COD"), "left alone");
}

TEST_F(ArtistCodesFileTest, TableDamagedWhileTheProgramRanIsKeptAsideBeforeWriting) {
    TArtistCodesFile file;
    std::shared_ptr<TArtistCodeTable> table = file.Open().Table;
    Add(*table, "OWLS", "OWLS");
    dir.Write("ARTISTI.COD", "damaged meanwhile");

    EXPECT_TRUE(file.Save(*table));
    EXPECT_EQ(dir.Read("ARTISTI.BAK"), "damaged meanwhile");
    EXPECT_EQ(FileEntries(), "OWLS=OWLS");
}

} // namespace

namespace {

// Another program holds the lock for longer than the wait: each run's new codes are kept in a
// pending file of its own and the table is left alone; the next run that holds the lock
// merges them all (codes the table has keep theirs) and removes the pending files.
TEST_F(ArtistCodesFileTest, NewCodesWaitInPendingFilesWhileAnotherProgramHoldsTheLock) {
    TArtistCodesFile firstFile(kShortWait);
    TArtistCodesFile secondFile(kShortWait);
    std::shared_ptr<TArtistCodeTable> first = firstFile.Open().Table;
    std::shared_ptr<TArtistCodeTable> second = secondFile.Open().Table;
    AddCodesOfTwoRuns(*first, *second);
    const std::string table = dir.Read("ARTISTI.COD");
    {
        const THeldDirectoryLock other(dir.Path());
        EXPECT_FALSE(firstFile.Save(*first));
        EXPECT_EQ(firstFile.PendingFile(), "ARTISTI.COD.pending");
        EXPECT_FALSE(first->Modified());
        EXPECT_FALSE(secondFile.Save(*second));
        EXPECT_EQ(secondFile.PendingFile(), "ARTISTI.COD.pending.1");
        EXPECT_EQ(dir.Read("ARTISTI.COD"), table);
        EXPECT_EQ(dir.Entries(), "ARTISTI.COD ARTISTI.COD.pending ARTISTI.COD.pending.1");

        // A run started meanwhile reads the table and changes nothing.
        TArtistCodesFile meanwhile(kShortWait);
        TArtistCodesFile::TStart start = meanwhile.Open();
        EXPECT_EQ(start.Messages, Messages{});
        EXPECT_EQ(start.Table->Count(), 0);
        EXPECT_EQ(dir.Read("ARTISTI.COD"), table);
    }

    TArtistCodesFile next(kShortWait);
    TArtistCodesFile::TStart start = next.Open();
    EXPECT_EQ(start.Messages, Messages{});
    EXPECT_EQ(start.Table->Count(), 3);
    EXPECT_FALSE(start.Table->Modified());
    const std::string entries = FileEntries();
    EXPECT_TRUE(entries == "JANE ROE=ROEJANE OWLS=OWLS QUARTETTO=QUARTETTO" ||
                entries == "JANE ROE=JANE OWLS=OWLS QUARTETTO=QUARTETTO")
        << entries;
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD");
}

// A pending file left by an earlier run goes in with the codes of a run saving at its end; a
// code of this run wins over the pending one of the same name.
TEST_F(ArtistCodesFileTest, PendingCodesGoInWithTheNextSave) {
    TArtistCodesFile file(kShortWait);
    std::shared_ptr<TArtistCodeTable> table = file.Open().Table;
    TArtistCodeTable earlier;
    Add(earlier, "OWLS", "OWLS");
    Add(earlier, "JANE ROE", "ROEJANE");
    ASSERT_EQ(WriteArtistCodesFile(earlier, dir / "ARTISTI.COD.pending.3"), 0);
    Add(*table, "JANE ROE", "JANE");

    EXPECT_TRUE(file.Save(*table));
    EXPECT_EQ(file.PendingFile(), "");
    EXPECT_EQ(FileEntries(), "JANE ROE=JANE OWLS=OWLS");
    EXPECT_EQ(dir.Entries(), "ARTISTI.COD");
}

// A request to end cuts the wait short, however long it may be.
TEST_F(ArtistCodesFileTest, ARequestToEndCutsTheWaitForTheLockShort) {
    int asked = 0;
    TArtistCodesFile file({std::chrono::hours(1), [&] { return ++asked >= 3; }});
    std::shared_ptr<TArtistCodeTable> table = file.Open().Table;
    asked = 0;
    Add(*table, "OWLS", "OWLS");
    const THeldDirectoryLock other(dir.Path());
    EXPECT_FALSE(file.Save(*table));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(file.PendingFile(), "ARTISTI.COD.pending");
}

} // namespace
