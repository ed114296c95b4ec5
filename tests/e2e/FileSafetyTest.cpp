// Files are never lost, as a new user would find: two programs on one directory share the
// artist table, Save as asks before it replaces another catalogue, and a file far too large to
// be a catalogue is refused at once.
#include "ProgramInTerminal.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "shell/JazzCatalogue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class FileSafetyInTerminal : public ProgramInTerminal {
protected:
    // The catalogue program started in the test directory in a terminal of its own.
    static std::unique_ptr<TmuxSession> StartProgram(const std::string& root) {
        TmuxSession::TOptions options;
        options.Directory = root;
        return std::make_unique<TmuxSession>(
            std::vector<std::string>{TmuxSession::Program("duvizo"), ":"}, options);
    }
    // Makes a new catalogue and enters one record of `artist`, with one track, whose code goes
    // into the table. The medium is chosen last, so that the focus is on the medium buttons,
    // from where "Track list" is two fields back.
    static void AddArtist(TmuxSession& program, const std::string& artist) {
        ASSERT_TRUE(program.WaitFor("Collection")) << program.ScreenText();
        program.SendKeys({"M-c", "n"});
        ASSERT_TRUE(program.WaitFor("═ New collection ═")) << program.ScreenText();
        program.SendText("mine");
        program.SendKeys({"Tab"});
        program.SendText("My records");
        program.SendKeys({"Enter"});
        ASSERT_TRUE(program.WaitForGone("═ New collection ═")) << program.ScreenText();
        program.SendKeys({"F7"});
        ASSERT_TRUE(program.WaitFor("═ New record ═")) << program.ScreenText();
        program.SendText("A title");
        program.SendKeys({"Tab"});
        program.SendText(artist);
        program.SendKeys({"M-n"});
        program.SendText("1");
        program.SendKeys({"M-c", "BTab", "BTab", "Space"});
        ASSERT_TRUE(program.WaitFor("═ Track list ═")) << program.ScreenText();
        program.SendText("Opening");
        program.SendKeys({"Tab", "Tab", "Tab", "Enter"});
        ASSERT_TRUE(program.WaitForGone("═ Track list ═")) << program.ScreenText();
        program.SendKeys({"M-n", "Enter"});
        ASSERT_TRUE(program.WaitForGone("═ New record ═")) << program.ScreenText();
    }
    // Quits without saving the catalogue.
    static void QuitWithoutSaving(TmuxSession& program) {
        program.SendKeys({"M-x"});
        ASSERT_TRUE(program.WaitFor("Save?")) << program.ScreenText();
        program.SendKeys({"n"});
        const std::optional<int> status = program.WaitForExit();
        ASSERT_TRUE(status.has_value()) << program.ScreenText();
        EXPECT_EQ(*status, 0);
    }
    std::string TableEntries() const {
        TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(dir / "ARTISTI.COD");
        if (read.Object == nullptr) {
            return "(damaged)";
        }
        std::string text;
        for (const auto& entry : *read.Object) {
            text += (text.empty() ? "" : " ") + entry->Name();
        }
        return text;
    }
};

TEST_F(FileSafetyInTerminal, TwoProgramsOnOneDirectoryKeepEachOthersArtists) {
    std::unique_ptr<TmuxSession> first = StartProgram(root);
    std::unique_ptr<TmuxSession> second = StartProgram(root);
    AddArtist(*first, "Quartetto");
    AddArtist(*second, "Owls");

    QuitWithoutSaving(*second);
    EXPECT_EQ(TableEntries(), "OWLS");
    QuitWithoutSaving(*first);
    EXPECT_EQ(TableEntries(), "OWLS QUARTETTO");
}

TEST_F(FileSafetyInTerminal, SaveAsOntoAnotherCatalogueAsksAndNoLeavesIt) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    std::string other = JazzCatalogueBytes();
    other[3] = 'B'; // another catalogue: BAZZ
    dir.Write("COPY.vud", other);
    Start({"JAZZ"});
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    WaitForGone("Collection \"JAZZ\":");
    Keys({"M-c", "a"});
    WaitFor("═ Save as ═");
    Keys({"C-y"});
    Text("COPY.vud");
    Keys({"Enter"});
    WaitFor("COPY.vud already exists.");
    EXPECT_TRUE(Shows("Attenzione!")) << session->ScreenText();
    Keys({"n"});
    WaitForGone("already exists");
    EXPECT_EQ(dir.Read("COPY.vud"), other);

    Keys({"M-x"});
    ExpectExit(0);
    EXPECT_EQ(dir.Read("COPY.vud"), other);
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
}

TEST_F(FileSafetyInTerminal, CatalogueFarTooLargeIsRefusedAtOnce) {
    dir.WriteSparse("X.vud", uint64_t{64} << 30);
    Start({"X"});
    WaitFor("Error reading the file X.vud.");
    Keys({"Enter"});
    WaitForGone("Error reading the file");
    Keys({"M-x"});
    ExpectExit(0);
}

} // namespace
