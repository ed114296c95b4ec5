/*
 * Pins the stored form of the preferences down to single bytes, first in memory and then on disk.
 * Values travel from TPreferences through the encoder to an 18-byte string and back through the
 * decoder, and results are compared by encoding them again, so one string comparison covers the
 * stored fields. Out-of-range fields fall back singly, whereas a record that is too short is
 * refused as a whole and leaves the target as it was. The disk tests repeat this through real
 * files and add lookup in another letter case and saves that cannot succeed.
 */
#include "model/PreferencesFile.h"

#include "host/FileTestDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A byte string written as its byte values.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        // The cast narrows 0xFF to a single byte, and appending one character at a time keeps zero
        // bytes, at which a plain C string would end.
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Every preference away from its default, so that a field left alone shows.
TPreferences Changed() {
    TPreferences preferences;
    preferences.VerifyMode = 2;
    preferences.SortKey = 3;
    // Stored as a signed 16-bit value with the low byte first, so -1 becomes 0xFF 0xFF.
    preferences.SortDirection = -1;
    preferences.OutputMode = 2;
    preferences.CompilationArtists = 0;
    preferences.ShowTrackNumber = true;
    preferences.Separator = "\t";
    return preferences;
}

// The layout by offset: verify mode 0-1, sort key 2, sort direction 3-4, output mode 5,
// compilation artists 6-7, track number flag 8, separator length 9, separator text 10-17. Unused
// text bytes are zero, which gives equal preferences equal bytes. The damage cases below rely on
// these offsets.
TEST(PreferencesFileTest, DefaultsAndChangedPreferencesAsBytes) {
    EXPECT_EQ(EncodePreferences(TPreferences{}),
              Bytes({1, 0, 0, 1, 0, 0, 1, 0, 0, 3, ' ', '-', ' ', 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodePreferences(Changed()),
              Bytes({2, 0, 3, 0xFF, 0xFF, 2, 0, 0, 1, 1, '\t', 0, 0, 0, 0, 0, 0, 0}));

    TPreferences tooLong;
    // Nine characters against room for eight: the text is cut and the length byte says 8, not 9.
    tooLong.Separator = "123456789";
    EXPECT_EQ(EncodePreferences(tooLong).substr(9), "\x08"
                                                    "12345678");
}

TEST(PreferencesFileTest, DecodingGivesBackWhatWasEncoded) {
    using namespace std::string_literals;
    // The s suffix matters for the last one: it keeps all three characters of "a\0b", where a
    // conversion from a plain literal would stop at the zero.
    for (const std::string& separator : {""s, " - "s, "\t"s, "12345678"s, "a\0b"s}) {
        TPreferences written = Changed();
        written.Separator = separator;
        TPreferences read;
        ASSERT_TRUE(DecodePreferences(EncodePreferences(written), read));
        EXPECT_EQ(EncodePreferences(read), EncodePreferences(written));
        EXPECT_EQ(read.Separator, separator);
    }
}

// A full record with one field damaged: the bytes of Changed() with `Replacement` at `Offset`,
// read over the defaults. With `Taken` empty the field is out of range and keeps its default;
// otherwise `Taken` is how the field encodes after reading.
struct TDamage {
    const char* Name;
    size_t Offset;
    // Overwrites as many bytes as it holds, so the record keeps its length of 18.
    std::string Replacement;
    std::optional<std::string> Taken;
    // Makes a failing case show its name instead of a dump of the structure.
    friend void PrintTo(const TDamage& c, std::ostream* os) { *os << c.Name; }
};

class PreferencesDamageTest : public ::testing::TestWithParam<TDamage> {};

TEST_P(PreferencesDamageTest, FieldsOutOfRangeKeepTheirValues) {
    const TDamage& damage = GetParam();
    std::string bytes = EncodePreferences(Changed());
    bytes.replace(damage.Offset, damage.Replacement.size(), damage.Replacement);
    TPreferences read;
    ASSERT_TRUE(DecodePreferences(bytes, read));

    std::string expected = EncodePreferences(Changed());
    // Without `Taken`, the expected bytes come from the encoded defaults at the same place. For
    // SortDirection0 that is offset 3, two bytes: 0, 0 goes in and 1, 0 must come out, while the
    // neighbouring fields still hold the values of Changed().
    const std::string field = damage.Taken.value_or(
        EncodePreferences(TPreferences{}).substr(damage.Offset, damage.Replacement.size()));
    expected.replace(damage.Offset, field.size(), field);
    EXPECT_EQ(EncodePreferences(read), expected);
}

// The numeric cases sit mostly just outside a permitted range. VerifyModeHighByte stores 256,
// whose low byte alone would pass as 0, so both bytes must be looked at. An excessive separator
// length is not refused but cut to 8, and with length 2 the stray 'c' is dropped and encodes as
// zero. The literals are split after the escape because a to f would be taken as further hex
// digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, PreferencesDamageTest,
    ::testing::Values(TDamage{"VerifyMode3", 0, Bytes({3, 0}), {}},
                      TDamage{"VerifyModeHighByte", 0, Bytes({0, 1}), {}},
                      TDamage{"SortKey4", 2, Bytes({4}), {}},
                      TDamage{"SortDirection0", 3, Bytes({0, 0}), {}},
                      TDamage{"SortDirection2", 3, Bytes({2, 0}), {}},
                      TDamage{"SortDirectionMinus2", 3, Bytes({0xFE, 0xFF}), {}},
                      TDamage{"SortDirectionPlus1", 3, Bytes({1, 0}), Bytes({1, 0})},
                      TDamage{"OutputMode4", 5, Bytes({4}), {}},
                      TDamage{"CompilationArtists3", 6, Bytes({3, 0}), {}},
                      TDamage{"ShowTrackNumber2", 8, Bytes({2}), {}},
                      TDamage{"SeparatorLength9", 9,
                              "\x09"
                              "abcdefgh",
                              "\x08"
                              "abcdefgh"},
                      TDamage{"SeparatorLength255", 9,
                              "\xFF"
                              "abcdefgh",
                              "\x08"
                              "abcdefgh"},
                      TDamage{"SeparatorLength2", 9,
                              "\x02"
                              "abc",
                              Bytes({2, 'a', 'b', 0})}),
    [](const ::testing::TestParamInfo<TDamage>& info) { return std::string(info.param.Name); });

TEST(PreferencesFileTest, ShortRecordChangesNothing) {
    const std::string bytes = EncodePreferences(Changed());
    // 17 is one byte short of a full record; 9 ends just before the separator's length byte.
    for (const size_t length : {0, 1, 9, 17}) {
        TPreferences read;
        EXPECT_FALSE(DecodePreferences(bytes.substr(0, length), read));
        EXPECT_EQ(EncodePreferences(read), EncodePreferences(TPreferences{}));
    }
    // Bytes after the record are not looked at.
    TPreferences read;
    EXPECT_TRUE(DecodePreferences(bytes + "trailing", read));
    EXPECT_EQ(EncodePreferences(read), bytes);
}

// Each test gets a new fixture object and with it its own directory object.
class PreferencesFileOnDiskTest : public ::testing::Test {
protected:
    TFileTestDirectory dir;
};

TEST_F(PreferencesFileOnDiskTest, SavedFileIsReadBackAndFoundInOtherCase) {
    ASSERT_TRUE(WritePreferencesFile(dir / "duvizo.cfg", Changed()));
    EXPECT_EQ(dir.Read("duvizo.cfg"), EncodePreferences(Changed()));
    // The directory must hold nothing but the saved file, so a save may not leave a helper file
    // behind.
    EXPECT_EQ(dir.Entries(), "duvizo.cfg");

    // Reading must work without write permission on the file.
    dir.SetMode("duvizo.cfg", 0444);
    TPreferences read;
    ASSERT_TRUE(ReadPreferencesFile(dir / "DUVIZO.CFG", read));
    EXPECT_EQ(EncodePreferences(read), EncodePreferences(Changed()));
}

TEST_F(PreferencesFileOnDiskTest, MissingOrShortFileChangesNothing) {
    // One byte short, which must count the same as no file at all.
    dir.Write("short.cfg", EncodePreferences(Changed()).substr(0, 17));
    for (const char* leaf : {"missing.cfg", "short.cfg", ""}) {
        TPreferences read;
        EXPECT_FALSE(ReadPreferencesFile(dir / leaf, read)) << leaf;
        EXPECT_EQ(EncodePreferences(read), EncodePreferences(TPreferences{})) << leaf;
    }
}

// A file of 64 GB whose first 18 bytes are the preferences: only those are read.
TEST_F(PreferencesFileOnDiskTest, OnlyTheFirstEighteenBytesOfAHugeFileAreRead) {
    dir.Write("duvizo.cfg", EncodePreferences(Changed()));
    // The new tail reads as zeros. The shift is done in 64 bits because 64 << 30 does not fit a
    // 32-bit int.
    std::filesystem::resize_file(dir / "duvizo.cfg", uint64_t{64} << 30);
    TPreferences read;
    ASSERT_TRUE(ReadPreferencesFile(dir / "duvizo.cfg", read));
    EXPECT_EQ(EncodePreferences(read), EncodePreferences(Changed()));
}

// A save can fail on a write-protected target or on a folder that does not exist. Both must return
// false, and in the first case the earlier content must survive, so the target may not be emptied
// before the failure is noticed.
TEST_F(PreferencesFileOnDiskTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    dir.Write("locked.cfg", "old");
    dir.SetMode("locked.cfg", 0444);
    EXPECT_FALSE(WritePreferencesFile(dir / "locked.cfg", Changed()));
    EXPECT_EQ(dir.Read("locked.cfg"), "old");
    EXPECT_FALSE(WritePreferencesFile(dir / "no-such-folder/duvizo.cfg", Changed()));
}

} // namespace
