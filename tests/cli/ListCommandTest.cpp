#include "ListFixture.h"
#include "host/Cp437.h"
#include "model/PreferencesFile.h"
#include "model/TArtistCodeTable.h"
#include "shell/JazzCatalogue.h"

namespace {

class ListCommandTest : public ListFixture {
protected:
    void SetUp() override { AddSampleRecords(); }
};

TEST_F(ListCommandTest, TheCatalogueIsFoundInAnyLetterCase) {
    Save("rock.VUD");
    for (const char* name : {"ROCK", "Rock", "rock"}) {
        const TRun run = List({"--title=night", name});
        EXPECT_EQ(run.Status, 0) << name << run.Err;
        EXPECT_EQ(run.Out, "Night Songs - The Lanterns - CD - 1 tracks.\n") << name;
    }
}

TEST_F(ListCommandTest, ACatalogueThatCannotBeReadIsNamed) {
    dir.Write("BAD.vud", "not a catalogue");
    dir.Write("CUT.vud", JazzCatalogueBytes().substr(0, 60));
    for (const char* name : {"NOPE", "BAD", "CUT"}) {
        const TRun run = List({name});
        EXPECT_EQ(run.Status, 2) << name;
        EXPECT_EQ(run.Err, "duvizo: Error reading the file " + std::string(name) + ".vud.\n");
        EXPECT_EQ(run.Out, "");
    }
}

TEST_F(ListCommandTest, ConditionsFollowTheSearchesRules) {
    Save();
    struct TCase {
        std::vector<std::string> Arguments;
        std::vector<std::string> Lines;
    };
    const std::vector<TCase> cases = {
        // A record search looks at the record's artist only, never at a compilation's tracks.
        {{"--artist=lanterns"}, {"Night Songs - The Lanterns - CD - 1 tracks."}},
        {{"--medium=ep"}, {"Night Songs - The Lanterns - CD - 1 tracks."}},
        {{"--title=citt\xC3\xA0"}, {"Citt\xC3\xA0 Blu - Vized - 2 LPs - 2 tracks."}},
        // A track search takes a compilation track's own artist.
        {{"--tracks", "--artist=LANTERNS"},
         {"Long Road - The Lanterns - in \"Road Songs\" -  4:00",
          "Quiet - The Lanterns - in \"Night Songs\" -  2:00"}},
        // Only a to z are folded.
        {{"--tracks", "--artist=m\xC3\xB6TLEY"},
         {"Caf\xC3\xA9 Road - M\xC3\xB6tley - in \"Road Songs\" - 12:40"}},
        {{"--tracks", "--artist=M\xC3\x96TLEY"}, {}},
        // Spaces count; the title must hold the text in one piece.
        {{"--tracks", "--title=road "}, {"Road Home - Vized - in \"Citt\xC3\xA0 Blu\" -  3:05"}},
        {{"--tracks", "--title=roadhome"}, {}},
        {{"--tracks", "--time=<3:00"}, {"Quiet - The Lanterns - in \"Night Songs\" -  2:00"}},
        {{"--tracks", "--time==3:05", "--medium=LP"},
         {"Road Home - Vized - in \"Citt\xC3\xA0 Blu\" -  3:05"}},
        // A track without a time meets no time condition, and is left out under the time key.
        {{"--tracks", "--time=>0:00", "--title=o"},
         {"Caf\xC3\xA9 Road - M\xC3\xB6tley - in \"Road Songs\" - 12:40",
          "Long Road - The Lanterns - in \"Road Songs\" -  4:00",
          "Road Home - Vized - in \"Citt\xC3\xA0 Blu\" -  3:05"}},
        {{"--tracks", "--sort=time", "--title=o"},
         {"Road Home - Vized - in \"Citt\xC3\xA0 Blu\" -  3:05",
          "Long Road - The Lanterns - in \"Road Songs\" -  4:00",
          "Caf\xC3\xA9 Road - M\xC3\xB6tley - in \"Road Songs\" - 12:40"}},
    };
    for (const TCase& test : cases) {
        std::vector<std::string> arguments = test.Arguments;
        arguments.push_back("ROCK");
        const TRun run = List(arguments);
        EXPECT_EQ(run.Status, test.Lines.empty() ? 1 : 0) << test.Arguments.back();
        EXPECT_EQ(Lines(run.Out), test.Lines) << test.Arguments.back();
    }
}

// A text CP437 lacks is taken in its nearest form, as typing it into the search dialog stores
// it: it finds the records whose texts were typed the same way.
TEST_F(ListCommandTest, TextsOutsideCp437FindWhatTypingThemStores) {
    Add(Record("Dvor\xA0k Symphonies", "Gudmundsd\xA2ttir", mdCD, {{"Largo", 9, 0}}));
    Add(Record("Moskva Nights", "Orchestra", mdCD, {{"Dawn", 4, 0}}));
    Save();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--title=Dvo\xC5\x99\xC3\xA1k", "Dvor\xC3\xA1k Symphonies - Gudmundsd\xC3\xB3ttir"},
        {"--title=\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva Nights - Orchestra"},
        {"--artist=Gu\xC3\xB0mundsd\xC3\xB3ttir",
         "Dvor\xC3\xA1k Symphonies - Gudmundsd\xC3\xB3ttir"},
    };
    for (const auto& [option, listed] : cases) {
        const TRun run = List({option, "ROCK"});
        EXPECT_EQ(run.Status, 0) << option << "\n" << run.Err;
        EXPECT_EQ(Lines(run.Out), std::vector<std::string>{listed + " - CD - 1 tracks."}) << option;
    }
}

TEST_F(ListCommandTest, PreferencesFileGivesSeparatorOrderAndDirectionUnlessOptionsSayOtherwise) {
    Save();
    TPreferences saved;
    saved.Separator = "\t";
    saved.SortKey = 2;
    saved.SortDirection = -1;
    dir.Write("DUVIZO.CFG", EncodePreferences(saved));

    // Records by medium letter, reversed: EP (X), LP (L), CD (C).
    EXPECT_EQ(List({"ROCK"}).Out, "Night Songs\tThe Lanterns\tCD\t1 tracks.\n"
                                  "Citt\xC3\xA0 Blu\tVized\t2 LPs\t2 tracks.\n"
                                  "Road Songs\tVarious\tCD\t2 tracks.\n");
    // The sort key given, still reversed; the play time key adds the total time.
    EXPECT_EQ(List({"--sort=time", "ROCK"}).Out,
              "Road Songs\tVarious\tCD\t2 tracks (16:40).\n"
              "Citt\xC3\xA0 Blu\tVized\t2 LPs\t2 tracks ( 3:05).\n"
              "Night Songs\tThe Lanterns\tCD\t1 tracks ( 2:00).\n");
}

TEST_F(ListCommandTest, ReverseTurnsTheOrderRound) {
    Save();
    EXPECT_EQ(Lines(List({"--reverse", "ROCK"}).Out),
              (std::vector<std::string>{"Road Songs - Various - CD - 2 tracks.",
                                        "Night Songs - The Lanterns - CD - 1 tracks.",
                                        "Citt\xC3\xA0 Blu - Vized - 2 LPs - 2 tracks."}));
}

TEST_F(ListCommandTest, NothingIsWrittenNotEvenTheArtistCodesOfASortByArtist) {
    Save();
    const std::string catalogueBytes = dir.Read("ROCK.vud");
    for (bool withTable : {false, true}) {
        if (withTable) {
            dir.Write("ARTISTI.COD", EmptyArtistCodesBytes());
        }
        const std::string entries = dir.Entries();
        // The compilation's track artists are in no table.
        const TRun run = List({"--tracks", "--sort=artist", "--format=json", "ROCK"});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(dir.Entries(), entries);
        EXPECT_EQ(dir.Read("ROCK.vud"), catalogueBytes);
        if (withTable) {
            EXPECT_EQ(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
        }
    }
}

TEST_F(ListCommandTest, TheArtistTableDecidesASortOfTracksByArtist) {
    Save();
    auto sortArtists = [] {
        std::vector<std::string> artists;
        for (const std::string& line : Lines(List({"--tracks", "--sort=artist", "ROCK"}).Out)) {
            artists.push_back(line.substr(0, line.find(" - ")));
        }
        return artists;
    };
    EXPECT_EQ(sortArtists(), (std::vector<std::string>{"The Lanterns", "The Lanterns",
                                                       "M\xC3\xB6tley", "Vized", "Vized"}));
    // A code the user once confirmed in place of the one proposed.
    TArtistCodeTable table;
    table.Insert(std::make_shared<TArtistCode>("THE LANTERNS", "ZZZ"));
    std::string bytes;
    ASSERT_EQ(EncodeArtistCodes(table, bytes), 0);
    dir.Write("ARTISTI.COD", bytes);
    EXPECT_EQ(sortArtists(), (std::vector<std::string>{"M\xC3\xB6tley", "Vized", "Vized",
                                                       "The Lanterns", "The Lanterns"}));
}

TEST_F(ListCommandTest, ADamagedArtistTableIsReportedAndTheCodesAreMadeAfresh) {
    Save();
    dir.Write("ARTISTI.COD", "damaged");
    const TRun run = List({"--tracks", "--sort=artist", "--title=road", "ROCK"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "duvizo: Error reading the file ARTISTI.COD.\n");
    EXPECT_EQ(Lines(run.Out).size(), 3u);
    EXPECT_EQ(dir.Read("ARTISTI.COD"), "damaged");
}

// Whatever an option held, what the messages quote of it reaches the console with every
// control character (C0, DEL, C1) and every malformed byte shown as its glyph: nothing in it can
// set the terminal's title, write its clipboard or ring its bell.
TEST_F(ListCommandTest, HostileOptionValuesAreQuotedAsGlyphs) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Shown; // what the first line of the message must hold
    };
    const std::vector<TCase> cases = {
        {{"--medium=\x1B]0;PWNED\x07", "ROCK"}, "not \"←]0;PWNED•\""},
        {{"--format=\x1B]52;c;cHduZWQ=\x1B\\", "ROCK"}, "not \"←]52;c;cHduZWQ=←\\\""},
        {{"--sort=\xC2\x9B"
          "31m",
          "ROCK"},
         "not \"\u00A231m\""}, // C1 CSI as UTF-8
        {{"--time=\x9B"
          "2J",
          "--tracks", "ROCK"},
         "not \"\u00A22J\""}, // a lone C1 byte
        {{"--time=<1:00\x7F", "--tracks", "ROCK"}, "not \"<1:00⌂\""},
        {{"--no\x08\x08such", "ROCK"}, "unknown option \"--no◘◘such\""},
        {{"ROCK", "\xFF\xFE"}, "not \"\u00A0■\" as well"},
        {{"--ti\rtle=x", "ROCK"}, "unknown option \"--ti♪tle\""},
        {{"--medium=LP\nduvizo: forged", "ROCK"}, "not \"LP◙duvizo: forged\""},
    };
    Save();
    for (const TCase& test : cases) {
        const TRun run = List(test.Arguments);
        EXPECT_EQ(run.Status, 2) << test.Arguments.front();
        const std::string firstLine = run.Err.substr(0, run.Err.find('\n'));
        EXPECT_NE(firstLine.find(test.Shown), std::string::npos) << firstLine;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2) << run.Err;
        for (size_t i = 0; i < run.Err.size(); ++i) {
            const auto byte = static_cast<unsigned char>(run.Err[i]);
            EXPECT_FALSE((byte < 0x20 && byte != '\n') || byte == 0x7F) << firstLine;
            EXPECT_FALSE(byte == 0xC2 && i + 1 < run.Err.size() &&
                         static_cast<unsigned char>(run.Err[i + 1]) < 0xA0)
                << "a C1 control in " << firstLine;
        }
        EXPECT_EQ(host::Utf8ToCp437(run.Err, '\0').find('\0'), std::string::npos)
            << "malformed UTF-8 in " << firstLine;
    }
}

} // namespace
