/*
 * Compares the complete printout of a record with lines written out by hand: the heading, the
 * track count with the total time if there is one, and the tracks, set apart by empty lines. Each
 * case becomes a record through Make, and the vectors are compared whole, so the order of lines
 * and every space count.
 */
#include "output/RecordPrintout.h"

#include "OutputFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct TPrintoutCase {
    const char* Name;
    OutputFixture::TRecordSpec Record;
    Lines Printout;
};

// googletest finds this by argument-dependent lookup and shows the case by its name in messages.
void PrintTo(const TPrintoutCase& value, std::ostream* out) {
    *out << value.Name;
}

class RecordPrintoutTest : public OutputFixture,
                           public ::testing::WithParamInterface<TPrintoutCase> {};

TEST_P(RecordPrintoutTest, ListsTheTracksWithTimesInOneColumn) {
    EXPECT_EQ(RecordPrintoutLines(*Make(GetParam().Record)), GetParam().Printout);
}

// In Compilation the total is 3:05 + 12:40 = 15:45, and the longest name, "Long Song Title (Ann)",
// has 21 characters, so both times end in column 28. In TimeColumnCut two spaces and "255:00"
// would take eight characters, so the last 0 is dropped; the total in the heading is not cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordPrintoutTest,
    ::testing::Values(
        // Names carry the track artists; times line up after the longest name; the track
        // without a time has no trailing spaces.
        TPrintoutCase{"Compilation",
                      {"Mix Tape",
                       "Various",
                       mdCD,
                       1,
                       {{"Opening", 3, 5, "The Owls"},
                        {"Long Song Title", 12, 40, "Ann"},
                        {"Untimed", 0, 0, "Bo"}},
                       true},
                      {"", "Mix Tape - Various", "3 tracks - durata totale 15:45", "",
                       "Opening (The Owls)      3:05", "Long Song Title (Ann)  12:40",
                       "Untimed (Bo)", ""}},
        // The time column holds at most seven characters.
        TPrintoutCase{"TimeColumnCut",
                      {"Drone", "The Owls", mdLP, 1, {{"Intro"}, {"Endless", 255, 0}}},
                      {"", "Drone - The Owls", "2 tracks - durata totale 255:00", "", "Intro",
                       "Endless  255:0", ""}},
        TPrintoutCase{"NoTimesNoTotal",
                      {"Night Songs", "The Lanterns", mdCD, 1, {{"Intro"}, {"Night"}}},
                      {"", "Night Songs - The Lanterns", "2 tracks", "", "Intro", "Night", ""}}),
    [](const ::testing::TestParamInfo<TPrintoutCase>& info) { return info.param.Name; });

} // namespace
