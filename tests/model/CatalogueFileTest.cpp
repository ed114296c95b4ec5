/*
 * Checks that catalogues and artist code tables turn into exact bytes and back, in memory and
 * through real files. Hex strings written out by hand serve as the reference: objects from the
 * fixture are encoded and compared with them, and the same strings are decoded and encoded again.
 * The damage tests overwrite or cut the worked example and expect an error status, so their
 * offsets hold only while those bytes keep their layout. The file tests repeat the round trip in a
 * test directory and add missing, oversized and overwritten files.
 */
#include "model/CatalogueFile.h"

#include "ModelFixture.h"
#include "host/FileTestDirectory.h"
#include "objects/TStream.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The worked example: catalogue JAZZ, one CD "Blue Night" by Quartetto with two tracks.
const std::string WorkedExampleBytes = Hex("67 00"
                                           "04 4A 41 5A 5A"
                                           "0C 4A 61 7A 7A 20 72 65 63 6F 72 64 73"
                                           "00"
                                           "68 00 01 00 32 00 05 00"
                                           "65 00"
                                           "0A 42 6C 75 65 20 4E 69 67 68 74"
                                           "15 42 4C 55 45 4E 49 47 48 54 04 51 55 41 52 54 45 "
                                           "54 54 4F 04 43"
                                           "09 51 75 61 72 74 65 74 74 6F"
                                           "02 01 00 00 00"
                                           "32 00 02 00 02 00 01 00"
                                           "66 00 07 4F 70 65 6E 69 6E 67 03 05"
                                           "66 00 0A 42 6C 75 65 20 4E 69 67 68 74 0C 28"
                                           "00");

const std::string EmptyTableBytes = Hex("69 00 00 00 14 00 05 00 00");
// The entry's type number starts at byte 8, after two bytes of table type and six of header. The
// artist given as "Quartetto" is stored in capitals, so artist and code are the same nine letters
// here.
const std::string OneEntryTableBytes =
    Hex("69 00 01 00 14 00 05 00"
        "6A 00 09 51 55 41 52 54 45 54 54 4F 09 51 55 41 52 54 45 54 54 4F"
        "00");

std::string Encoded(const TMusicCollection& catalogue) {
    std::string bytes;
    // EXPECT is used because gtest's ASSERT macros return without a value and so don't compile in
    // a function that returns one. After a failed encoding the test goes on with whatever `bytes`
    // holds.
    EXPECT_EQ(EncodeCatalogue(catalogue, bytes), stOk);
    return bytes;
}

std::string Encoded(const TArtistCodeTable& table) {
    std::string bytes;
    EXPECT_EQ(EncodeArtistCodes(table, bytes), stOk);
    return bytes;
}

// Gives back a null pointer when decoding fails, so callers check it with ASSERT_NE before they
// use it.
std::shared_ptr<TMusicCollection> Decoded(const std::string& bytes) {
    TReadResult<TMusicCollection> read = DecodeCatalogue(bytes);
    EXPECT_EQ(read.Status, stOk);
    return read.Object;
}

class CatalogueFileTest : public ModelFixture {};

TEST_F(CatalogueFileTest, WorkedExampleWritesItsExactBytes) {
    const std::string bytes = Encoded(*WorkedExample());
    EXPECT_EQ(bytes.size(), 115U);
    EXPECT_EQ(bytes, WorkedExampleBytes);
}

TEST_F(CatalogueFileTest, WorkedExampleReadsBackAsTheSameCatalogue) {
    const auto catalogue = Decoded(WorkedExampleBytes);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Name(), "JAZZ");
    EXPECT_EQ(catalogue->Description(), "Jazz records");
    EXPECT_FALSE(catalogue->Modified());
    ASSERT_EQ(catalogue->RecordCount(), 1);
    const auto& record = catalogue->Records().At(0);
    EXPECT_EQ(record->Title(), "Blue Night");
    // The octal escape \4 stops at the C after it, which is no octal digit; written as \x04 it
    // would take the C in as a further hex digit.
    EXPECT_EQ(record->Key(), "BLUENIGHT\4QUARTETTO\4C");
    EXPECT_EQ(record->Artist(), "Quartetto");
    EXPECT_EQ(record->Medium(), mdCD);
    EXPECT_EQ(record->Pieces(), 1);
    EXPECT_FALSE(record->Compilation());
    EXPECT_EQ(record->Notes(), "");
    EXPECT_EQ(record->TextFile(), "");
    ASSERT_EQ(record->TrackCount(), 2);
    // Limit and Delta come from the bytes 02 00 and 01 00 after the track count; the fixture gives
    // the list a Limit equal to its number of tracks.
    EXPECT_EQ(record->Tracks()->Limit(), 2);
    EXPECT_EQ(record->Tracks()->Delta(), 1);
    const auto opening = record->Track(1);
    EXPECT_EQ(opening->Title(), "Opening");
    // A track's key is not in the bytes, which hold just its title and time, so it has to be
    // worked out. A record's key is stored.
    EXPECT_EQ(opening->Key(), "OPENING");
    EXPECT_EQ(opening->Time(), MakePlayTime(3, 5));
    EXPECT_EQ(opening->Owner(), record);
    // Tracks of an ordinary record carry no artist in the file; reading must make them share the
    // record's own artist object, not a copy with equal text.
    EXPECT_EQ(opening->SharedArtist(), record->SharedArtist());
    EXPECT_FALSE(opening->Found());
    EXPECT_EQ(record->Track(2)->Time(), MakePlayTime(12, 40));
    EXPECT_EQ(Encoded(*catalogue), WorkedExampleBytes);
}

TEST_F(CatalogueFileTest, ArtistCodeTablesWriteTheirExactBytes) {
    EXPECT_EQ(Encoded(Codes), EmptyTableBytes);
    // Codes is the table that `context` works on, so the code assigned here turns up in it as its
    // one entry.
    ArtistCodeOf(context, "Quartetto");
    EXPECT_EQ(Encoded(Codes), OneEntryTableBytes);
    for (const std::string& bytes : {EmptyTableBytes, OneEntryTableBytes}) {
        const TReadResult<TArtistCodeTable> read = DecodeArtistCodes(bytes);
        ASSERT_EQ(read.Status, stOk);
        EXPECT_FALSE(read.Object->Modified());
        EXPECT_EQ(Encoded(*read.Object), bytes);
    }
    const auto table = DecodeArtistCodes(OneEntryTableBytes).Object;
    ASSERT_NE(table->FindArtist("quartetto"), nullptr);
    EXPECT_EQ(table->FindArtist("quartetto")->Code(), "QUARTETTO");
}

TEST_F(CatalogueFileTest, CompilationTracksCarryTheirArtists) {
    TMusicCollection catalogue("MIX", "");
    catalogue.AddRecord(TRecord::Make(
        Data("Hits", "Various", mdLP, {{"One", 1, 2, "Jane Roe"}, {"Two", 3, 4, "The Owls"}}, true),
        context));
    const std::string bytes = Encoded(catalogue);
    // In a compilation a track has its artist between title and time: type 66 00, length 3 and
    // "One", length 8 and "Jane Roe", then 1 minute and 2 seconds.
    EXPECT_NE(bytes.find(Hex("66 00 03 4F 6E 65 08") + "Jane Roe" + Hex("01 02")),
              std::string::npos);
    const auto read = Decoded(bytes);
    ASSERT_NE(read, nullptr);
    const auto& record = read->Records().At(0);
    EXPECT_TRUE(record->Compilation());
    EXPECT_EQ(record->Track(1)->Artist(), "Jane Roe");
    EXPECT_EQ(record->Track(2)->Artist(), "The Owls");
    EXPECT_EQ(Encoded(*read), bytes);
}

TEST_F(CatalogueFileTest, ReadingKeepsStoredOrderKeysAndListShapes) {
    // Written by hand: two records out of key order, a key that is not what the title would
    // give, an uncommon Limit and Delta, and a non-zero reserved byte.
    const TStreamRegistry registry = ModelRegistry();
    TStream stream(registry);
    stream.WriteUInt16(MusicCollectionStreamType);
    stream.WriteString("ODD");
    stream.WriteString("");
    stream.WriteByte(7);
    stream.WriteUInt16(RecordCollectionStreamType);
    stream.WriteInt16(2);
    stream.WriteInt16(9);
    stream.WriteInt16(3);
    stream.Put(Record("Zeta", "Quartetto").get());
    stream.Put(Record("Alpha", "Quartetto").get());
    stream.WriteByte(0);
    std::string bytes = stream.TakeBytes();
    // The title is stored as "Zeta", so the first match of the capitals is the stored key. Both
    // keys have 16 characters.
    const std::string zetaKey = "ZETA\4QUARTETTO\4C";
    // A key of the same length, so the length byte stays right.
    bytes.replace(bytes.find(zetaKey), zetaKey.size(), "OWNKEY\4CODE\4L\4\4\4");

    const auto read = Decoded(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Reserved(), 7);
    EXPECT_EQ(read->Records().Limit(), 9);
    EXPECT_EQ(read->Records().Delta(), 3);
    ASSERT_EQ(read->RecordCount(), 2);
    EXPECT_EQ(read->Records().At(0)->Title(), "Zeta");
    // Reading must not work the key out again or sort the records: either would change the bytes
    // of a catalogue that was just opened and saved.
    EXPECT_EQ(read->Records().At(0)->Key(), "OWNKEY\4CODE\4L\4\4\4");
    EXPECT_EQ(read->Records().At(1)->Title(), "Alpha");
    EXPECT_EQ(Encoded(*read), bytes);
}

// The replaced bytes 99 to 113 are the whole second track: two for its type, eleven for the title
// with its length and two for the time. A type of 0 stands for an absent object.
TEST_F(CatalogueFileTest, AbsentTracksAreDroppedOnReading) {
    std::string bytes = WorkedExampleBytes;
    // The second track becomes an absent object; the list's count stays 2.
    bytes.replace(99, 15, Hex("00 00 00"));
    const auto read = Decoded(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Records().At(0)->TrackCount(), 1);
}

struct TDamageCase {
    std::string Name;
    size_t Offset;
    std::string Bytes; // written over the worked example at Offset
    int Status;
};

// gtest prints a failing case through this operator; without it the parameter would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TDamageCase& damage) {
    return out << damage.Name;
}

class DamagedCatalogueTest : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(DamagedCatalogueTest, IsRejectedWithItsStatus) {
    std::string bytes = WorkedExampleBytes;
    // As many bytes go out as come in, so the rest of the file keeps its place and just one value
    // is damaged.
    bytes.replace(GetParam().Offset, GetParam().Bytes.size(), GetParam().Bytes);
    const TReadResult<TMusicCollection> read = DecodeCatalogue(bytes);
    EXPECT_EQ(read.Status, GetParam().Status);
    EXPECT_EQ(read.Object, nullptr);
}

// Offsets in the worked example: the record list's type is at 21, its count at 23 and its Limit at
// 25; the first record's type is at 29 and its medium at 74; the track list's type is at 79, its
// count at 81, and the first track's type at 87. FD 3F is 16381, one above the highest Limit. An
// unregistered type number gives stUnknownType, while a known type in the wrong place, or 0 for an
// absent object, gives stReadError.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCatalogueTest,
    ::testing::Values(TDamageCase{"NegativeRecordCount", 23, Hex("FF FF"), stReadError},
                      TDamageCase{"CountAboveLimit", 25, Hex("00 00"), stReadError},
                      TDamageCase{"LimitAbove16380", 25, Hex("FD 3F"), stReadError},
                      TDamageCase{"NegativeTrackCount", 81, Hex("FE FF"), stReadError},
                      TDamageCase{"TrackCountAboveLimit", 81, Hex("03 00"), stReadError},
                      TDamageCase{"MediumAbove5", 74, Hex("06"), stReadError},
                      TDamageCase{"UnregisteredRecordType", 29, Hex("70 00"), stUnknownType},
                      TDamageCase{"UnregisteredTrackType", 87, Hex("FF FF"), stUnknownType},
                      TDamageCase{"TrackListOfWrongType", 79, Hex("69 00"), stReadError},
                      TDamageCase{"RecordListOfWrongType", 21, Hex("32 00"), stReadError},
                      TDamageCase{"AbsentRecordList", 21, Hex("00 00"), stReadError},
                      TDamageCase{"AbsentRecord", 29, Hex("00 00"), stReadError},
                      TDamageCase{"TableWhereCatalogueBelongs", 0, Hex("69 00"), stReadError},
                      TDamageCase{"AbsentCatalogue", 0, Hex("00 00"), stReadError}));

// The catalogue is cut to lengths 0 to 114, so even a file that lacks nothing but the closing zero
// byte is refused.
TEST(DamagedFileTest, EveryEarlyEndIsRejected) {
    for (size_t length = 0; length < WorkedExampleBytes.size(); ++length) {
        const TReadResult<TMusicCollection> read =
            DecodeCatalogue(WorkedExampleBytes.substr(0, length));
        EXPECT_EQ(read.Status, stReadError) << length;
        EXPECT_EQ(read.Object, nullptr) << length;
    }
    for (size_t length = 0; length < OneEntryTableBytes.size(); ++length) {
        EXPECT_EQ(DecodeArtistCodes(OneEntryTableBytes.substr(0, length)).Status, stReadError)
            << length;
    }
}

TEST(DamagedFileTest, FilesOfTheOtherKindAreRejected) {
    EXPECT_EQ(DecodeCatalogue(EmptyTableBytes).Status, stReadError);
    EXPECT_EQ(DecodeArtistCodes(WorkedExampleBytes).Status, stReadError);
    EXPECT_EQ(DecodeArtistCodes(WorkedExampleBytes).Object, nullptr);
    // A table whose entry is a track.
    std::string table = OneEntryTableBytes;
    // Byte 8 is the low byte of the entry's type; the high byte is already 0. The test asks for a
    // failure without fixing which status.
    table[8] = static_cast<char>(TrackStreamType);
    EXPECT_NE(DecodeArtistCodes(table).Status, stOk);
}

class CatalogueFilesTest : public ModelFixture {
protected:
    TFileTestDirectory dir;
};

TEST_F(CatalogueFilesTest, CatalogueIsSavedAndReadFromItsFile) {
    ASSERT_EQ(WriteCatalogueFile(*WorkedExample(), dir / "JAZZ.vud"), stOk);
    EXPECT_EQ(dir.Read("JAZZ.vud"), WorkedExampleBytes);
    dir.SetMode("JAZZ.vud", 0444);
    // The file is read-only by now and is asked for in other letter case, so reading must not need
    // write access or an exact spelling. FileName then keeps the spelling of the request, not the
    // one used for saving.
    const TReadResult<TMusicCollection> read = ReadCatalogueFile(dir / "jazz.VUD");
    ASSERT_EQ(read.Status, stOk);
    EXPECT_EQ(read.Object->FileName(), dir / "jazz.VUD");
    EXPECT_FALSE(read.Object->Modified());
    EXPECT_EQ(read.Object->RecordCount(), 1);
}

TEST_F(CatalogueFilesTest, ACatalogueStaysAsReadWhenItsFileIsOverwritten) {
    ASSERT_EQ(WriteCatalogueFile(*WorkedExample(), dir / "JAZZ.vud"), stOk);
    const TReadResult<TMusicCollection> read = ReadCatalogueFile(dir / "JAZZ.vud");
    ASSERT_EQ(read.Status, stOk);
    // Rewritten in place by another program, then cut to nothing.
    dir.Write("JAZZ.vud", std::string(WorkedExampleBytes.size(), 'x'));
    // If the catalogue still leaned on the file's contents, x characters would show up here.
    std::string bytes;
    ASSERT_EQ(EncodeCatalogue(*read.Object, bytes), stOk);
    EXPECT_EQ(bytes, WorkedExampleBytes);
    dir.Write("JAZZ.vud", "");
    const std::shared_ptr<TRecord> record = *read.Object->Records().begin();
    EXPECT_EQ(record->Title(), "Blue Night");
    EXPECT_EQ(record->Track(2)->Title(), "Blue Night");
}

TEST_F(CatalogueFilesTest, ACatalogueInADeepDirectoryKeepsItsWholePath) {
    const std::string deep = dir / std::string(90, 'd');
    std::filesystem::create_directory(deep);
    const std::string fileName = deep + "/JAZZ.vud";
    ASSERT_EQ(WriteCatalogueFile(*WorkedExample(), fileName), stOk);
    const TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
    ASSERT_EQ(read.Status, stOk);
    EXPECT_EQ(read.Object->FileName(), fileName);
}

TEST_F(CatalogueFilesTest, ArtistCodesAreSavedAndReadFromTheirFile) {
    ArtistCodeOf(context, "Quartetto");
    ASSERT_EQ(WriteArtistCodesFile(Codes, dir / "ARTISTI.COD"), stOk);
    EXPECT_EQ(dir.Read("ARTISTI.COD"), OneEntryTableBytes);
    const TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(dir / "ARTISTI.COD");
    ASSERT_EQ(read.Status, stOk);
    EXPECT_EQ(read.Object->Count(), 1);
}

TEST_F(CatalogueFilesTest, MissingOrDamagedFilesGiveNoObject) {
    const TReadResult<TMusicCollection> missing = ReadCatalogueFile(dir / "NONE.vud");
    EXPECT_EQ(missing.Status, stOpenError);
    EXPECT_EQ(missing.Object, nullptr);
    // Sixty bytes end inside the record's key, which takes up bytes 43 to 63.
    dir.Write("SHORT.vud", WorkedExampleBytes.substr(0, 60));
    EXPECT_EQ(ReadCatalogueFile(dir / "SHORT.vud").Status, stReadError);
    EXPECT_EQ(ReadArtistCodesFile(dir / "SHORT.vud").Status, stReadError);
}

TEST_F(CatalogueFilesTest, FailedSaveReportsAndLeavesNoFile) {
    EXPECT_EQ(WriteCatalogueFile(*WorkedExample(), dir / "missing-dir/JAZZ.vud"), stOpenError);
    EXPECT_EQ(dir.Entries(), "");
}

// Far larger than either format can hold: reading it whole would run out of memory.
TEST_F(CatalogueFilesTest, FilesLargerThanTheirFormatAreDamagedAndNotRead) {
    // This is 64 GiB. The shift needs a 64-bit operand, as 64 << 30 overflows a 32-bit int.
    dir.WriteSparse("X.vud", uint64_t{64} << 30);
    EXPECT_EQ(ReadCatalogueFile(dir / "X.vud").Status, stReadError);
    EXPECT_EQ(ReadArtistCodesFile(dir / "X.vud").Status, stReadError);
}

TEST_F(CatalogueFilesTest, ArtistCodesUpToTheirBoundAreRead) {
    // The table, then zeros up to the bound: what follows the one object is not read.
    dir.Write("ARTISTI.COD",
              OneEntryTableBytes +
                  std::string(MaxArtistCodesFileSize - OneEntryTableBytes.size(), '\0'));
    // A file of exactly MaxArtistCodesFileSize bytes is still read; one byte more, below, is
    // refused, though the table at its start is the same.
    EXPECT_EQ(ReadArtistCodesFile(dir / "ARTISTI.COD").Status, stOk);
    dir.Write("ARTISTI.COD",
              OneEntryTableBytes +
                  std::string(MaxArtistCodesFileSize + 1 - OneEntryTableBytes.size(), '\0'));
    EXPECT_EQ(ReadArtistCodesFile(dir / "ARTISTI.COD").Status, stReadError);
}

} // namespace
