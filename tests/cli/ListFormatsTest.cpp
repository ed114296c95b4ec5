/*
 * Pins the exact output of a listing as text, CSV and JSON. Two tests give CP437 text straight to
 * CsvField and JsonString; the others save a small sample catalogue, run the list command
 * in-process through the fixture and compare the whole output with a literal. A changed column,
 * indent, line ending or sort order therefore fails here. The sample has to be saved before a
 * listing runs, because the command reads the file and not the catalogue in memory.
 */
#include "ListFixture.h"
#include "cli/CsvListing.h"
#include "cli/JsonListing.h"

namespace {

struct TConversion {
    std::string Cp437;
    std::string Expected;
};

// A comma, a double quote or a line break puts the field in quotes, and a quote inside is doubled;
// a tab, an accent or an empty text leaves it bare.
TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    const std::vector<TConversion> cases = {
        {"Blue Night", "Blue Night"},
        {"", ""},
        {"Night, Day", "\"Night, Day\""},
        {"The \"Best\"", "\"The \"\"Best\"\"\""},
        {"one\r\ntwo", "\"one\r\ntwo\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"a\tb", "a\tb"},
        {"Caf\x82 M\x94tley", "Caf\xC3\xA9 M\xC3\xB6tley"},
        {"bad\x01", "bad\xE2\x98\xBA"}, // a damaged text: the glyph shown on screen
    };
    for (const TConversion& conversion : cases) {
        EXPECT_EQ(CsvField(conversion.Cp437), conversion.Expected) << conversion.Cp437;
    }
}

TEST(JsonStringTest, EscapesQuotesBackslashesAndControlBytes) {
    // The row of control bytes states its length, 5, because a string built from the literal alone
    // would end at the leading \x00 and be empty.
    const std::vector<TConversion> cases = {
        {"Blue Night", "\"Blue Night\""},
        {"", "\"\""},
        {"The \"Best\"", "\"The \\\"Best\\\"\""},
        {"C:\\NOTES", "\"C:\\\\NOTES\""},
        {"one\r\ntwo\tthree", "\"one\\r\\ntwo\\tthree\""},
        {std::string("\x00\x01\x1B\x1F\x7F", 5), "\"\\u0000\\u0001\\u001b\\u001f\\u007f\""},
        {"Caf\x82 \xE1", "\"Caf\xC3\xA9 \xC3\x9F\""},
    };
    for (const TConversion& conversion : cases) {
        EXPECT_EQ(JsonString(conversion.Cp437), conversion.Expected) << conversion.Cp437;
    }
}

class ListFormatsTest : public ListFixture {
protected:
    // A failed save is a fatal failure, after which GoogleTest skips the test body, so no listing
    // runs against a missing file.
    void SetUp() override {
        AddSampleRecords();
        Save();
    }
    // The name goes after the options, and ROCK without its extension must find the ROCK.vud that
    // Save wrote. Status 0 and an empty error text are required as well, so this suits only
    // listings that find something.
    void ExpectListing(const std::vector<std::string>& arguments, const std::string& expected) {
        std::vector<std::string> withName = arguments;
        withName.push_back("ROCK");
        const TRun run = List(withName);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }
};

// Records come by title, although the sample adds Road Songs before Night Songs.
TEST_F(ListFormatsTest, RecordsAsText) {
    ExpectListing({}, "Citt\xC3\xA0 Blu - Vized - 2 LPs - 2 tracks.\n"
                      "Night Songs - The Lanterns - CD - 1 tracks.\n"
                      "Road Songs - Various - CD - 2 tracks.\n");
}

// Tracks of all records form one list by track title. Times are padded to five characters, so 4:00
// gets an extra space beside 12:40; Notte has no time, and its line ends after the dash and a
// space.
TEST_F(ListFormatsTest, TracksAsText) {
    ExpectListing({"--tracks"}, "Caf\xC3\xA9 Road - M\xC3\xB6tley - in \"Road Songs\" - 12:40\n"
                                "Long Road - The Lanterns - in \"Road Songs\" -  4:00\n"
                                "Notte - Vized - in \"Citt\xC3\xA0 Blu\" - \n"
                                "Quiet - The Lanterns - in \"Night Songs\" -  2:00\n"
                                "Road Home - Vized - in \"Citt\xC3\xA0 Blu\" -  3:05\n");
}

// The total adds the track times, 12:40 + 4:00 = 16:40, and Notte adds nothing to 3:05. The line
// break in the note stays inside the quotes, so that record spans two lines.
TEST_F(ListFormatsTest, RecordsAsCsv) {
    ExpectListing({"--format=csv"},
                  "title,artist,medium,pieces,tracks,total time,compilation,notes,text file\r\n"
                  "Citt\xC3\xA0 Blu,Vized,LP,2,2,3:05,no,\"Signed, \"\"first\"\" "
                  "press\r\nmint\",CITTA.TXT\r\n"
                  "Night Songs,The Lanterns,EP,1,1,2:00,no,,\r\n"
                  "Road Songs,Various,CD,1,2,16:40,yes,,\r\n");
}

// Times are not padded here, and a missing one is an empty field. The number is the track's place
// in its record: Notte is listed before Road Home but is number 2.
TEST_F(ListFormatsTest, TracksAsCsv) {
    ExpectListing({"--tracks", "--format=csv"},
                  "title,artist,time,record title,record artist,medium,track number\r\n"
                  "Caf\xC3\xA9 Road,M\xC3\xB6tley,12:40,Road Songs,Various,CD,1\r\n"
                  "Long Road,The Lanterns,4:00,Road Songs,Various,CD,2\r\n"
                  "Notte,Vized,,Citt\xC3\xA0 Blu,Vized,LP,2\r\n"
                  "Quiet,The Lanterns,2:00,Night Songs,The Lanterns,EP,1\r\n"
                  "Road Home,Vized,3:05,Citt\xC3\xA0 Blu,Vized,LP,1\r\n");
}

// A missing time is null, while missing notes are an empty string. Tracks keep their record's
// order and are not sorted by title.
TEST_F(ListFormatsTest, RecordsAsJson) {
    ExpectListing(
        {"--format=json"},
        "{\n"
        "  \"name\": \"ROCK\",\n"
        "  \"description\": \"Rock records\",\n"
        "  \"records\": [\n"
        "    {\n"
        "      \"title\": \"Citt\xC3\xA0 Blu\",\n"
        "      \"artist\": \"Vized\",\n"
        "      \"medium\": \"LP\",\n"
        "      \"pieces\": 2,\n"
        "      \"totalTime\": \"3:05\",\n"
        "      \"compilation\": false,\n"
        "      \"notes\": \"Signed, \\\"first\\\" press\\r\\nmint\",\n"
        "      \"textFile\": \"CITTA.TXT\",\n"
        "      \"tracks\": [\n"
        "        {\"number\": 1, \"title\": \"Road Home\", \"artist\": \"Vized\", \"time\": "
        "\"3:05\"},\n"
        "        {\"number\": 2, \"title\": \"Notte\", \"artist\": \"Vized\", \"time\": null}\n"
        "      ]\n"
        "    },\n"
        "    {\n"
        "      \"title\": \"Night Songs\",\n"
        "      \"artist\": \"The Lanterns\",\n"
        "      \"medium\": \"EP\",\n"
        "      \"pieces\": 1,\n"
        "      \"totalTime\": \"2:00\",\n"
        "      \"compilation\": false,\n"
        "      \"notes\": \"\",\n"
        "      \"textFile\": \"\",\n"
        "      \"tracks\": [\n"
        "        {\"number\": 1, \"title\": \"Quiet\", \"artist\": \"The Lanterns\", \"time\": "
        "\"2:00\"}\n"
        "      ]\n"
        "    },\n"
        "    {\n"
        "      \"title\": \"Road Songs\",\n"
        "      \"artist\": \"Various\",\n"
        "      \"medium\": \"CD\",\n"
        "      \"pieces\": 1,\n"
        "      \"totalTime\": \"16:40\",\n"
        "      \"compilation\": true,\n"
        "      \"notes\": \"\",\n"
        "      \"textFile\": \"\",\n"
        "      \"tracks\": [\n"
        "        {\"number\": 1, \"title\": \"Caf\xC3\xA9 Road\", \"artist\": \"M\xC3\xB6tley\", "
        "\"time\": \"12:40\"},\n"
        "        {\"number\": 2, \"title\": \"Long Road\", \"artist\": \"The Lanterns\", \"time\": "
        "\"4:00\"}\n"
        "      ]\n"
        "    }\n"
        "  ]\n"
        "}\n");
}

// The title condition looks at track titles and ignores case: it keeps three of the five tracks,
// among them Road Home from a record without "road" in its title.
TEST_F(ListFormatsTest, TracksAsJson) {
    ExpectListing(
        {"--tracks", "--title=road", "--format=json"},
        "{\n"
        "  \"name\": \"ROCK\",\n"
        "  \"description\": \"Rock records\",\n"
        "  \"tracks\": [\n"
        "    {\"title\": \"Caf\xC3\xA9 Road\", \"artist\": \"M\xC3\xB6tley\", \"time\": "
        "\"12:40\", \"number\": 1, \"record\": {\"title\": \"Road Songs\", \"artist\": "
        "\"Various\", \"medium\": \"CD\"}},\n"
        "    {\"title\": \"Long Road\", \"artist\": \"The Lanterns\", \"time\": \"4:00\", "
        "\"number\": 2, \"record\": {\"title\": \"Road Songs\", \"artist\": \"Various\", "
        "\"medium\": \"CD\"}},\n"
        "    {\"title\": \"Road Home\", \"artist\": \"Vized\", \"time\": \"3:05\", \"number\": "
        "1, \"record\": {\"title\": \"Citt\xC3\xA0 Blu\", \"artist\": \"Vized\", \"medium\": "
        "\"LP\"}}\n"
        "  ]\n"
        "}\n");
}

// Finding nothing gives status 1, so List is called directly, as ExpectListing demands 0. CSV
// keeps its header and JSON an empty array, so a parser still gets valid input.
TEST_F(ListFormatsTest, NothingFoundStillGivesAWholeDocument) {
    const std::vector<std::pair<std::string, std::string>> empty = {
        {"--format=text", ""},
        {"--format=csv", "title,artist,medium,pieces,tracks,total time,compilation,notes,text "
                         "file\r\n"},
        {"--format=json",
         "{\n  \"name\": \"ROCK\",\n  \"description\": \"Rock records\",\n  \"records\": []\n}\n"},
    };
    for (const auto& [format, expected] : empty) {
        const TRun run = List({"--title=zzz", format, "ROCK"});
        EXPECT_EQ(run.Status, 1) << format;
        EXPECT_EQ(run.Out, expected) << format;
    }
}

} // namespace
