/*
 * Checks how the arguments of "duvizo --list" become options, and how bad ones are refused. Good
 * forms go to ParseListOptions alone, and the whole result is compared with an expected
 * TListOptions built by Named. Bad forms and the help go through RunListCommand, because their
 * exit status and the split between standard output and error matter too. No catalogue is saved
 * here, so these answers must come from the arguments alone.
 */
#include "cli/ListOptions.h"

#include "cli/RunListCommand.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

struct TGoodForm {
    std::vector<std::string> Arguments;
    TListOptions Expected;
};

TListOptions Named(const std::string& name) {
    TListOptions options;
    options.Name = name;
    return options;
}

// Applies the change to default options that already have the name, so a form states only what it
// sets. As whole options are compared, an argument that also altered another field would fail.
template <class Change>
TListOptions Named(const std::string& name, Change change) {
    TListOptions options = Named(name);
    change(options);
    return options;
}

// The catalogue may stand before or after the options, and after "--" even a name with dashes is
// accepted. Medium names ignore case and give their place, from 0, in CD, LP, EP, SINGLE,
// CASSETTE, VIDEO: Ep is 2 and cassette 4. Help needs no catalogue, so its expected name is empty.
TEST(ListOptionsTest, GoodForms) {
    const std::vector<TGoodForm> forms = {
        {{"--list", "JAZZ"}, Named("JAZZ")},
        {{"JAZZ", "--list"}, Named("JAZZ")},
        {{"--list", "--tracks", "--title=road", "--format=csv", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   o.Tracks = true;
                   o.Title = "road";
                   o.Format = TListFormat::Csv;
               })},
        // Texts keep their spaces and "=" after the first; UTF-8 becomes CP437.
        {{"--list", "--artist=Caf\xC3\xA9 =x ", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.Artist = "Caf\x82 =x "; })},
        // A character CP437 lacks becomes its nearest form, as when it is typed.
        {{"--list", "--title=Dvo\xC5\x99\xC3\xA1k", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.Title = "Dvor\xA0k"; })},
        {{"--list", "--title=\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.Title = "Moskva"; })},
        {{"--list", "--artist=Gu\xC3\xB0mundsd\xC3\xB3ttir \xE2\x82\xAC\xE2\x80\xA6", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.Artist = "Gudmundsd\xA2ttir EUR..."; })},
        {{"--list", "--artist=\xF0\x9F\x98\x80", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.Artist = "?"; })},
        {{"--list", "--medium=cassette", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.MediumIndex = 4; })},
        {{"--list", "--medium=Ep", "JAZZ"},
         Named("JAZZ", [](TListOptions& o) { o.MediumIndex = 2; })},
        {{"--list", "--tracks", "--time=<3:00", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   o.Tracks = true;
                   // The first number is the comparison, 0 for <, 1 for = and 2 for >; minutes and
                   // seconds follow.
                   o.Time = TListTime{0, 3, 0};
               })},
        {{"--list", "--tracks", "--time==12:40", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   o.Tracks = true;
                   // The first "=" ends the option's name and the second belongs to the value,
                   // which is "=12:40".
                   o.Time = TListTime{1, 12, 40};
               })},
        {{"--list", "--tracks", "--time=>0:00", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   o.Tracks = true;
                   o.Time = TListTime{2, 0, 0};
               })},
        {{"--list", "--tracks", "--time==255:59", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   o.Tracks = true;
                   // The longest time accepted; the bad forms show 256:00 refused.
                   o.Time = TListTime{1, 255, 59};
               })},
        {{"--list", "--sort=time", "--reverse", "--format=json", "JAZZ"},
         Named("JAZZ",
               [](TListOptions& o) {
                   // Sort keys count from 0 in the order title, artist, medium, time.
                   o.SortKey = 3;
                   o.Reverse = true;
                   o.Format = TListFormat::Json;
               })},
        {{"--list", "--", "--odd"}, Named("--odd")},
        {{"--list", "music/Citt\xC3\xA0"}, Named("music/Citt\x85")},
        {{"--list", "--help"}, Named("", [](TListOptions& o) { o.Help = true; })},
        {{"--list", "-h"}, Named("", [](TListOptions& o) { o.Help = true; })},
    };
    for (const TGoodForm& form : forms) {
        const TListParse parse = ParseListOptions(form.Arguments);
        // Stops the test when the form was refused, since the next line dereferences Options. The
        // label needs a second argument in each good form.
        ASSERT_TRUE(parse.Options) << form.Arguments[1] << ": " << parse.Error;
        EXPECT_EQ(*parse.Options, form.Expected) << form.Arguments[1];
    }
}

// Message leaves out the "duvizo: " in front and the full stop behind, which the test adds.
struct TBadForm {
    std::vector<std::string> Arguments;
    std::string Message;
};

// Each form has one fault, so its message is certain: the bad times come with --tracks, as --time
// without it is an error of its own. Seconds need two digits below 60, so 3:5 and 3:60 both fail.
// Unlike --medium, --sort minds case. A catalogue name with a character outside CP437 is refused,
// whereas a search text gets the nearest form.
TEST(ListOptionsTest, BadFormsAreRefusedWithTheirMessageAndStatus2) {
    const std::vector<TBadForm> forms = {
        {{"--list"}, "the catalogue to list is missing"},
        {{"--list", "A", "B"}, "one catalogue only, not \"B\" as well"},
        {{"--list", ""}, "the catalogue's name is empty"},
        {{"--list", "Z\xE2\x82\xAC"},
         "the name \"Z\xE2\x82\xAC\" has characters the program cannot use"},
        {{"--list", "--colour", "A"}, "unknown option \"--colour\""},
        {{"--list", "-t", "A"}, "unknown option \"-t\""},
        {{"--list", "--title", "A"}, "--title needs a value, as in --title=TEXT"},
        {{"--list", "--title=", "A"}, "the text of --title is empty"},
        {{"--list", "--title=a", "--title=b", "A"}, "--title is given twice"},
        {{"--list", "--tracks", "--tracks", "A"}, "--tracks is given twice"},
        {{"--list", "--reverse=yes", "A"}, "--reverse takes no value"},
        {{"--list", "--medium=DVD", "A"},
         "--medium takes CD, LP, EP, SINGLE, CASSETTE or VIDEO, not \"DVD\""},
        {{"--list", "--tracks", "--time=3", "A"}, "--time takes <M:SS, =M:SS or >M:SS, not \"3\""},
        {{"--list", "--tracks", "--time=<3:60", "A"},
         "--time takes <M:SS, =M:SS or >M:SS, not \"<3:60\""},
        {{"--list", "--tracks", "--time=<3:5", "A"},
         "--time takes <M:SS, =M:SS or >M:SS, not \"<3:5\""},
        {{"--list", "--tracks", "--time==256:00", "A"},
         "--time takes <M:SS, =M:SS or >M:SS, not \"=256:00\""},
        {{"--list", "--tracks", "--time=3:05", "A"},
         "--time takes <M:SS, =M:SS or >M:SS, not \"3:05\""},
        {{"--list", "--tracks", "--time=<-1:00", "A"},
         "--time takes <M:SS, =M:SS or >M:SS, not \"<-1:00\""},
        {{"--list", "--time=<3:00", "A"}, "--time is a condition on tracks: it needs --tracks"},
        {{"--list", "--sort=year", "A"},
         "--sort takes title, artist, medium or time, not \"year\""},
        {{"--list", "--sort=Title", "A"},
         "--sort takes title, artist, medium or time, not \"Title\""},
        {{"--list", "--format=xml", "A"}, "--format takes text, csv or json, not \"xml\""},
    };
    for (const TBadForm& form : forms) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunListCommand(form.Arguments, out, err), 2) << form.Message;
        // The whole error text is compared, so a second complaint about the same arguments would
        // fail.
        EXPECT_EQ(err.str(), "duvizo: " + form.Message +
                                 ".\nduvizo: try \"duvizo --list --help\" for the options.\n");
        EXPECT_EQ(out.str(), "");
    }
}

// Help that was asked for is a success: it goes to standard output with status 0, while the hint
// after a bad form goes to standard error.
TEST(ListOptionsTest, HelpDocumentsEveryOptionAndReadsNoCatalogue) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListCommand({"--list", "--help"}, out, err), 0);
    EXPECT_EQ(out.str(), ListUsage());
    EXPECT_EQ(err.str(), "");
    // Options that take a value are looked up with their "=", so the usage text has to show them
    // in the form that the parser accepts.
    for (const char* option : {"--tracks", "--title=", "--artist=", "--medium=", "--time=",
                               "--sort=", "--reverse", "--format=", "Exit status"}) {
        EXPECT_NE(ListUsage().find(option), std::string::npos) << option;
    }
}

} // namespace
