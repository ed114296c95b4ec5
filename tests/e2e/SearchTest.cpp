// Searching a catalogue in a real terminal, as a new user would: a record search browsed in the
// search control window (stepping with the menu's keys, the info box and the notes file,
// keeping a window, deleting a record), then a track search by play time whose found track is
// highlighted; the catalogue saved and read back.
#include "ProgramInTerminal.h"
#include "TerminalCatalogue.h"
#include "model/CatalogueFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class SearchInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(WriteTerminalCatalogue(
            root, {"ROCK",
                   "Rock records",
                   {{"Long Road",
                     "The Lanterns",
                     "NOTES.TXT",
                     {{"Road One", 3, 5}, {"Highway", 6, 10}, {"Road Two", 0, 0}}},
                    {"Roadside", "Vized", "", {{"Quiet", 2, 0}, {"Big Sky", 4, 30}}},
                    {"Night Songs", "The Lanterns", "", {{"Moon", 4, 0}}}}}));
        // A notes file written on this system: lines end with LF alone.
        std::ofstream(dir / "NOTES.TXT") << "Recorded live\nin one take\n";
    }

    // Starts the program on the catalogue with the output mode given in duvizo.cfg.
    void Start(char outputMode) {
        const char preferences[18] = {1, 0, 0, 1, 0, outputMode, 1, 0, 0, 3, ' ', '-', ' '};
        std::ofstream(dir / "duvizo.cfg", std::ios::binary).write(preferences, sizeof preferences);
        // A print spooler that keeps each job in the file "job".
        InstallPrinter("cat > '" + root + "/job'");
        ProgramInTerminal::Start({"ROCK"});
        // Loading a catalogue shows what it holds.
        WaitFor("Collection \"ROCK\":");
        Keys({"Enter"});
        WaitForGone("Collection \"ROCK\":");
    }

    // Preferences, Output: the output mode chosen by its letter in the dialog.
    void ChooseOutput(const std::string& letter) {
        Keys({"M-p", "o"});
        WaitFor("Output preference");
        Keys({letter, "Enter"});
        WaitForGone("Output preference");
    }
    // F8 or F9 with "road" in the title line.
    void SearchRoad(const std::string& key) {
        Keys({key});
        WaitFor(key == "F8" ? "Record search" : "Track search");
        Text("road");
        Keys({"Enter"});
    }
    std::string Job() const { return dir.Read("job"); }
    // The screen column where `text` first appears, counted in characters; -1 when it is not
    // shown.
    int ColumnOf(const std::string& text) const {
        const std::optional<std::string> line = session->LineWith(text);
        if (!line) {
            return -1;
        }
        const std::string before = line->substr(0, line->find(text));
        return static_cast<int>(std::count_if(before.begin(), before.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    // The colour escape sequence in force where `text` is shown.
    std::string ColourOf(const std::string& text) const {
        const std::string screen = session->ScreenWithColours();
        const size_t at = screen.find(text);
        if (at == std::string::npos) {
            return "";
        }
        const size_t escape = screen.rfind('\x1b', at);
        return escape == std::string::npos
                   ? ""
                   : screen.substr(escape, screen.find('m', escape) - escape);
    }
};

TEST_F(SearchInTerminal, BrowseARecordSearchThenATrackSearchByTime) {
    Start(0);
    // F8: the title line has the focus.
    Keys({"F8"});
    WaitFor("Record search");
    Text("road");
    Keys({"Enter"});
    WaitFor("Search control");
    WaitFor("1 of 2");
    WaitFor("\u25BA Long Road");
    WaitFor("Road One");

    // The menu's keys step through the results.
    Keys({"S-F3"});
    WaitFor("2 of 2");
    WaitFor("\u25BA Roadside");
    Keys({"S-F1"});
    WaitFor("1 of 2");
    WaitFor("\u25BA Long Road");

    // Print the record shown.
    Keys({"M-s"});
    WaitFor("Print record");
    Keys({"d"});
    WaitForGone("Print record");

    // Info, and its "File" button (which has the focus) opens the notes file.
    Keys({"F4"});
    WaitFor("Title:  Long Road");
    WaitFor("Number of tracks: 3");
    Keys({"Enter"});
    WaitFor("NOTES.TXT");
    WaitFor("Recorded live");
    ASSERT_TRUE(session->LineWith("in one take").has_value());
    EXPECT_EQ(session->LineWith("Recorded live")->find("in one take"), std::string::npos)
        << "a line ended by LF must end there\n"
        << session->ScreenText();
    Keys({"M-F3"});
    WaitForGone("Recorded live");

    // Keep: the record window stays on its own, two columns further right, and takes the
    // focus; the next step opens a fresh one (over the kept one) behind the search control
    // window, which a click brings back to the front.
    Keys({"M-s"});
    WaitFor("Keep window");
    Keys({"k"});
    WaitForGone("Keep window");
    session->SendMouseClick(55, 4);
    Keys({"S-F3"});
    WaitFor("2 of 2");
    WaitFor("\u25BA Roadside");
    ASSERT_TRUE(session->LineWith("\u250C\u2500\u2500\u2500\u2500\u2500\u2500 ROCK").has_value())
        << "the kept window's frame\n"
        << session->ScreenText();

    // Delete the record shown, answering the question.
    Keys({"M-e"});
    WaitFor("Delete record");
    Keys({"d"});
    WaitFor("Are you sure you want to delete the");
    WaitFor("\"Roadside\"?");
    Keys({"Enter"});
    WaitFor("1 of 1");
    WaitForGone("\u25BA Roadside");

    // End of search: the search control window goes, the kept window stays.
    Keys({"M-s"});
    WaitFor("End of search");
    Keys({"e"});
    WaitForGone("Search control");
    WaitFor("\u25BA Long Road");

    // F9: tracks longer than 5:00. From the title line back to the check boxes: the title
    // condition off, the time condition on; then the comparison ">" and the minutes.
    Keys({"F9"});
    WaitFor("Track search");
    Keys({"BTab", "BTab", "Space", "Down", "Down", "Down", "Space"});
    Keys({"Tab", "Tab", "Tab", "Tab", "Down", "Down", "Tab"});
    Text("5");
    Keys({"Enter"});
    WaitFor("Search control");
    WaitFor("1 of 1");
    WaitFor("Highway");
    // The found track is a highlighted bar; the others are not.
    EXPECT_NE(ColourOf("Highway"), ColourOf("Road One")) << session->ScreenWithColours();
    Keys({"M-s"});
    WaitFor("End of search");
    Keys({"e"});
    WaitForGone("Search control");

    Keys({"F2"});
    Keys({"M-x"});
    ASSERT_TRUE(session->WaitForExit().has_value()) << session->ScreenText();
    TReadResult<TMusicCollection> saved = ReadCatalogueFile(dir / "ROCK.vud");
    ASSERT_EQ(saved.Status, 0);
    ASSERT_NE(saved.Object, nullptr);
    std::vector<std::string> titles;
    for (const auto& record : saved.Object->Records()) {
        titles.push_back(record->Title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Long Road", "Night Songs"}));

    std::ifstream job(dir / "job", std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(job)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "\n\nLong Road - The Lanterns\n3 tracks - durata totale  9:15\n\n"
                       "Road One   3:05\nHighway    6:10\nRoad Two\n\n");
}

TEST_F(SearchInTerminal, ListTheRecordsFoundThenWriteTheTracksFoundToATextFile) {
    Start(1);
    Keys({"F8"});
    WaitFor("Record search");
    Text("road");
    Keys({"Enter"});
    WaitFor("Records found");
    WaitFor("Long Road");
    WaitFor("Roadside");
    // Enter shows the focused entry's record behind the list.
    Keys({"Down", "Enter"});
    WaitFor("\u25BA Vized");
    // Esc closes the list and ends the search.
    Keys({"Escape"});
    WaitForGone("Records found");
    WaitForGone("\u25BA Vized");
    Keys({"M-x"});
    ASSERT_TRUE(session->WaitForExit().has_value()) << session->ScreenText();

    Start(2);
    Keys({"F9"});
    WaitFor("Track search");
    Text("road");
    Keys({"Enter"});
    WaitFor("Save on text file");
    WaitFor("output.txt");
    Keys({"Enter"});
    WaitForGone("Save on text file");
    Keys({"M-x"});
    ASSERT_TRUE(session->WaitForExit().has_value()) << session->ScreenText();
    std::ifstream written(dir / "output.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Road One - The Lanterns - in \"Long Road\" -  3:05\n"
                    "Road Two - The Lanterns - in \"Long Road\" - \n");
}

// Each output mode chosen as a new user would, in the Output preference dialog.
TEST_F(SearchInTerminal, ListedTracksSteppedByTypingWithARecordShownAndKept) {
    Start(0);
    ChooseOutput("l");
    Keys({"M-s", "s"});
    WaitFor("Tracks found");
    WaitFor("Big Sky");
    // Typed letters move the focus; Enter shows the record holding the focused track.
    Text("q");
    Keys({"Enter"});
    WaitFor("\u25BA Vized");
    Text("h");
    Keys({"Enter"});
    WaitFor("\u25BA The Lanterns");
    WaitForGone("\u25BA Vized");
    // Kept: the window moves two columns to the right and takes the focus; it stays when the
    // search ends.
    const int shownAt = ColumnOf("\u25BA The Lanterns");
    Keys({"M-s", "k"});
    ASSERT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return ColumnOf("\u25BA The Lanterns") == shownAt + 2;
    })) << session->ScreenText();
    Keys({"M-s", "e"});
    WaitForGone("Tracks found");
    WaitFor("\u25BA The Lanterns");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(SearchInTerminal, RecordListingSavedUnderANameTypedWithoutExtensionThenBrowsedAgain) {
    Start(0);
    ChooseOutput("t");
    SearchRoad("F8");
    WaitFor("Save on text file");
    Keys({"C-y"});
    Text("roads");
    Keys({"Enter"});
    WaitForGone("Save on text file");
    WaitForFile("roads.txt", "Search records - sorted by title (2)\n"
                             "\n"
                             "Long Road - The Lanterns - CD - 3 tracks.\n"
                             "Roadside - Vized - CD - 2 tracks.\n");
    ChooseOutput("w");
    SearchRoad("F8");
    WaitFor("Search control");
    WaitFor("1 of 2");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(SearchInTerminal, PrintedListingsThroughTheSpoolerAndOneThatFails) {
    Start(0);
    ChooseOutput("p");
    SearchRoad("F9");
    ASSERT_TRUE(session->WaitUntil([&](const std::vector<std::string>&) {
        return Job().find("Road Two") != std::string::npos;
    })) << session->ScreenText();
    // The empty line of the printer test, then the track lines.
    EXPECT_EQ(Job(), "\nRoad One - The Lanterns - in \"Long Road\" -  3:05\n"
                     "Road Two - The Lanterns - in \"Long Road\" - \n");
    // A spooler that takes the job and fails.
    std::ofstream(dir / "bin/lp") << "#!/bin/sh\ncat > /dev/null\nexit 1\n";
    SearchRoad("F8");
    WaitFor("The printout could not be");
    Keys({"Enter"});
    WaitForGone("The printout could not be");
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
