/*
 * Tests the command line at two levels: the reader alone, fed with a small option table, and whole
 * runs of the program. A whole run goes through RunProgram, which puts the program's name in front
 * of the arguments and hands RunDuvizo an environment made of string streams, a console check and
 * a factory for the screen. The tests then look at the exit status, the two streams, the files in
 * the test directory and whether a screen was made at all. The streams keep their text from one
 * run to the next, so a test with several runs empties them in between.
 */
#include "shell/CommandLine.h"

#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/TMusicCollection.h"
#include "shell/RunDuvizo.h"

#include <sstream>

namespace {

// Valid only while a program is running, so the tests call it from callbacks in the screen's
// script. The cast is unchecked and relies on the running program being a TCatalogueApp.
TCatalogueApp& App() {
    return *static_cast<TCatalogueApp*>(TProgram::Application);
}

// --- Reading the options ----------------------------------------------------------------------

struct TLineCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Command;                // the option whose command runs, or empty
    std::string Unknown;                // the option refused, or empty
    std::vector<std::string> Remaining; // otherwise, the program's arguments
};

void PrintTo(const TLineCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReadCommandLineTest : public ::testing::TestWithParam<TLineCase> {};

// Each case fills in one outcome and leaves the others empty. An option found or refused also
// leaves the arguments empty: "--version x" yields the command and drops "x".
TEST_P(ReadCommandLineTest, FindsTheCommandTheUnknownOptionOrTheArguments) {
    const std::vector<TProgramOption> options = {{"--help", "-h", "shows this text", {}},
                                                 {"--version", "", "shows the version", {}}};
    const TLineCase& c = GetParam();
    const TCommandLine line = ReadCommandLine(c.Arguments, options);
    // Command is null when no option was found, which the cases write as an empty name.
    EXPECT_EQ(line.Command != nullptr ? line.Command->Name : "", c.Command);
    EXPECT_EQ(line.Unknown, c.Unknown);
    EXPECT_EQ(line.Arguments, c.Remaining);
}

// The names of the cases become part of the test names, where GoogleTest takes no spaces or
// punctuation, hence the words run together. Options are looked for only ahead of the first plain
// argument, and "--" ends them and is itself dropped: {"--", "-ODD"} leaves {"-ODD"}, while
// {"ROCK", "--foo"} comes through whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCommandLineTest,
    ::testing::Values(TLineCase{"Nothing", {}, "", "", {}},
                      TLineCase{"Catalogue", {"ROCK", "more"}, "", "", {"ROCK", "more"}},
                      TLineCase{"Colon", {":"}, "", "", {":"}},
                      TLineCase{"LoneDashIsAName", {"-"}, "", "", {"-"}},
                      TLineCase{"LongOption", {"--version", "x"}, "--version", "", {}},
                      TLineCase{"ShortOption", {"-h"}, "--help", "", {}},
                      TLineCase{"UnknownLongOption", {"--foo", "ROCK"}, "", "--foo", {}},
                      TLineCase{"UnknownShortOption", {"-x"}, "", "-x", {}},
                      TLineCase{"DoubleDashEndsTheOptions", {"--", "-ODD"}, "", "", {"-ODD"}},
                      TLineCase{
                          "OptionAfterDoubleDashIsAName", {"--", "--help"}, "", "", {"--help"}},
                      TLineCase{"OptionsOnlyFirst", {"ROCK", "--foo"}, "", "", {"ROCK", "--foo"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CommandLineTest, OptionListPutsTheTextsInOneColumn) {
    std::ostringstream out;
    // The longest name, "--help, -h", has 10 characters; with two blanks on either side the texts
    // start at column 14, so "--version" is followed by three blanks.
    WriteOptionList(out, {{"--help", "-h", "shows this text", {}}, {"--version", "", "v", {}}});
    EXPECT_EQ(out.str(), "  --help, -h  shows this text\n"
                         "  --version   v\n");
}

// --- The whole run ----------------------------------------------------------------------------

class CommandLineRunTest : public AppTest {
protected:
    // Runs the program on a headless screen that `prepare` may script (by default the script is
    // used up at once).
    int RunProgram(std::vector<std::string> arguments,
                   std::function<void(THeadlessBackend&)> prepare = {}) {
        // The program's name goes first, as in argv.
        arguments.insert(arguments.begin(), "duvizo");
        // The factory is called by the run itself, so screenMade tells whether the run got as far
        // as asking for a screen.
        TRunEnvironment environment{out, err, false, [this, prepare] {
                                        screenMade = true;
                                        auto screen = std::make_unique<THeadlessBackend>();
                                        if (prepare) {
                                            prepare(*screen);
                                        }
                                        return screen;
                                    }};
        // The member is read when the run asks, so a test sets consoleProblem before calling
        // RunProgram. Left empty, it means that the console will do.
        environment.ConsoleProblem = [this] { return consoleProblem; };
        return RunDuvizo(arguments, environment);
    }

    std::ostringstream out;
    std::ostringstream err;
    std::string consoleProblem;
    // Stays true once a screen was made, so it speaks for all the runs of a test so far.
    bool screenMade = false;
};

TEST_F(CommandLineRunTest, UnknownOptionIsRefusedWithAHint) {
    EXPECT_EQ(RunProgram({"--foo"}), 2);
    EXPECT_EQ(err.str(), "duvizo: unknown option \"--foo\".\n"
                         "duvizo: try \"duvizo --help\" for the options.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(screenMade);
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD")) << "not read as a catalogue";
}

TEST_F(CommandLineRunTest, TheListingAndTheImportRefuseAnUnknownOptionInTheSameWords) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"--list", "--foo", "A"}, "--list"},
        {{"--import", "--foo", "A", "x"}, "--import"},
    };
    for (const auto& [arguments, command] : runs) {
        // Without this the text of the previous run would still stand in front of the new message.
        err.str("");
        EXPECT_EQ(RunProgram(arguments), 2) << command;
        EXPECT_EQ(err.str(), "duvizo: unknown option \"--foo\".\n"
                             "duvizo: try \"duvizo " +
                                 command + " --help\" for the options.\n");
    }
}

// Whatever path writes to standard error, each line of it names the program first.
TEST_F(CommandLineRunTest, EveryMessageOnStandardErrorBeginsWithTheProgramsName) {
    dir.Write("BAD.vud", "not a catalogue");
    // The runs fail for different reasons: unknown options of the program and of its two commands,
    // a catalogue that does not exist, one whose bytes are no catalogue, and a name in characters
    // that CP437 does not have.
    const std::vector<std::vector<std::string>> runs = {
        {"--foo"},
        {"--list", "NOPE"},
        {"--list", "--colour", "A"},
        {"--import", "BAD", "x"},
        {"--import", "--fast", "A", "x"},
        {"\u65E5\u672C"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        err.str("");
        EXPECT_NE(RunProgram(arguments), 0) << arguments.front();
        std::istringstream lines(err.str());
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_TRUE(line.starts_with("duvizo: ")) << line;
        }
        // A failing run that wrote nothing would pass the loop above without a single check.
        EXPECT_GT(count, 0) << arguments.front();
    }
}

TEST_F(CommandLineRunTest, EchoedArgumentsCannotActOnTheTerminal) {
    EXPECT_EQ(RunProgram({"-\x1B]0;owned\x07"}), 2);
    // The escape and bell bytes come out as the pictures CP437 has for them, ← and •, so the
    // terminal gets no control sequence. Only the first line is compared; the hint follows it.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "duvizo: unknown option \"-←]0;owned•\".");
}

TEST_F(CommandLineRunTest, ShortHelpIsTheLongOne) {
    EXPECT_EQ(RunProgram({"--help"}), 0);
    // Kept before the stream is emptied for the second run.
    const std::string help = out.str();
    out.str("");
    EXPECT_EQ(RunProgram({"-h"}), 0);
    EXPECT_EQ(out.str(), help);
    // Each prefix is 14 characters long, padding included, so this also checks that the help texts
    // line up.
    for (const char* line : {"  --help, -h  ", "  --version   ", "  --          "}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
}

TEST_F(CommandLineRunTest, DoubleDashLetsACatalogueNameBeginWithADash) {
    dir.Write("-ODD.vud", JazzCatalogueBytes());
    std::string loaded;
    EXPECT_EQ(RunProgram({"--", "-ODD"},
                         [&loaded](THeadlessBackend& screen) {
                             // The name is copied out during the run, since App() can be used only
                             // then.
                             screen.PushCallback([&loaded] {
                                 const auto& catalogue = App().Shared.CurrentCatalogue;
                                 loaded = catalogue ? catalogue->FileName() : "none";
                             });
                         }),
              0);
    EXPECT_EQ(loaded, "-ODD.vud");
}

TEST_F(CommandLineRunTest, AConsoleThatCannotCarryTheProgramIsRefusedBeforeAnythingShows) {
    consoleProblem = "standard input is not a terminal, and the program needs one.";
    EXPECT_EQ(RunProgram({"ROCK"}), 2);
    EXPECT_EQ(err.str(), "duvizo: standard input is not a terminal, and the program needs one.\n");
    EXPECT_EQ(out.str(), "") << "no banner";
    EXPECT_FALSE(screenMade);
    EXPECT_FALSE(std::filesystem::exists(dir / "ARTISTI.COD"));

    // Emptied so that the last check sees the messages of the second run alone.
    err.str("");
    EXPECT_EQ(RunProgram({"--version"}), 0) << "an option that only prints needs no terminal";
    EXPECT_EQ(err.str(), "");
}

// A listing needs no terminal: it is written to standard output, and nothing is drawn or
// written to a file.
TEST_F(CommandLineRunTest, ListingRunsWithoutTheScreen) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    // Set on purpose: a run that asked for a terminal would fail with this message, while the
    // listing must succeed.
    consoleProblem = "standard output is not a terminal, and the program needs one.";
    EXPECT_EQ(RunProgram({"--list", "jazz", "--tracks"}), 0) << err.str();
    EXPECT_FALSE(screenMade);
    EXPECT_NE(out.str().find("in \""), std::string::npos) << out.str();
    // The catalogue is still the only entry, so the run left no other file behind.
    EXPECT_EQ(dir.Entries(), "JAZZ.vud");
    out.str("");
    // A listing that finds nothing ends with status 1 and prints nothing, which tells it from the
    // status 2 of a refused command line.
    EXPECT_EQ(RunProgram({"--list", "--title=nothing like it", "JAZZ"}), 1);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLineRunTest, AScreenThatCannotBeSetUpEndsWithStatusTwo) {
    // Built by hand because RunProgram's factory hands out a working screen, and here it has to
    // throw. The exception's text must become the message, with the program's name in front.
    TRunEnvironment environment{out, err, false, []() -> std::unique_ptr<TScreenBackend> {
                                    throw TScreenUnavailable(
                                        "TERM is \"dumb\", a terminal without cursor addressing.");
                                }};
    EXPECT_EQ(RunDuvizo({"duvizo", ":"}, environment), 2);
    EXPECT_EQ(err.str(), "duvizo: TERM is \"dumb\", a terminal without cursor addressing.\n");
}

TEST_F(CommandLineRunTest, FileNamesInMessagesAreShownAsOnTheScreen) {
    // A catalogue renamed to a name with an accent and a title-setting sequence, whose copy of
    // unsaved work cannot be written (a directory is in its place, under the system's name).
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    // The name is the UTF-8 spelling of the one set below: the CP437 bytes 85, 1B and 07 are shown
    // as à, ← and •. Both must change together, or the directory no longer blocks the write.
    std::filesystem::create_directory(dir / "citt\u00E0←]0;x•.vud.save");
    EXPECT_EQ(RunProgram({"JAZZ"},
                         [](THeadlessBackend& screen) {
                             screen.PushKey(keys::kbEnter); // the collection's information box
                             screen.PushCallback([] {
                                 const auto& catalogue = App().Shared.CurrentCatalogue;
                                 catalogue->SetFileName("citt\x85\x1B]0;x\x07.vud");
                                 // Marks the catalogue as unsaved work, so that the forced end
                                 // below tries to write the copy.
                                 catalogue->SetModified(true);
                             });
                             screen.PushTerminate();
                         }),
              1);
    EXPECT_EQ(err.str(), "duvizo: Error writing the file citt\u00E0←]0;x•.vud.save.\n");
}

} // namespace
