#include "JazzCatalogue.h"
#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "shell/TArtistCodesFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Messages = std::vector<std::string>;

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
    Add(*first, "OWLS", "OWLS");
    Add(*first, "JANE ROE", "ROEJANE");
    Add(*second, "QUARTETTO", "QUARTETTO");
    Add(*second, "JANE ROE", "JANE");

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
