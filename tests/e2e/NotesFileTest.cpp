// A record's notes file far larger than the viewer holds, in a real terminal: a sparse file of
// 64 GiB opened from the record's info box shows its start and says so, and the end the
// system asks for while it is read keeps the unsaved catalogue beside its file.
#include "ProgramInTerminal.h"
#include "TerminalCatalogue.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

class NotesFileInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(WriteTerminalCatalogue(
            root, {"ROCK",
                   "Rock records",
                   {{"Long Road", "The Lanterns", "HUGE.TXT", {{"Road One", 3, 5}}}}}));
        // 64 GiB that take no room on the disk.
        dir.Write("huge.txt", "");
        std::filesystem::resize_file(dir / "huge.txt", uint64_t{64} << 30);
    }

    void StartOnRock() {
        Start({"ROCK"});
        WaitFor("Collection \"ROCK\":");
        Keys({"Enter"});
        WaitForGone("Collection \"ROCK\":");
    }
    // F8 with "road", then F4: the info box of the record found, with "File" focused.
    void OpenInfoOfTheRecordFound() {
        Keys({"F8"});
        WaitFor("Record search");
        Text("road");
        Keys({"Enter"});
        WaitFor("Search control");
        Keys({"F4"});
        WaitFor("Title:  Long Road");
    }
};

TEST_F(NotesFileInTerminal, HugeSparseNotesFileShowsItsStartAndSaysSo) {
    StartOnRock();
    OpenInfoOfTheRecordFound();
    Keys({"Enter"});
    // The box wraps the message.
    WaitFor("Only the first 16 MB of the file");
    WaitFor("are shown.");
    Keys({"Enter"});
    WaitForGone("Only the first 16 MB");
    WaitFor("HUGE.TXT");
    WaitForGone("Title:  Long Road");
    Keys({"M-F3"});
    WaitForGone("HUGE.TXT");
    Keys({"M-x"});
    ExpectExit();
}

TEST_F(NotesFileInTerminal, EndAskedForWhileTheNotesFileIsReadKeepsTheUnsavedCatalogue) {
    StartOnRock();
    // The catalogue is changed: Collection, Edit, OK.
    Keys({"M-c", "e"});
    WaitFor("Edit collection");
    Keys({"BTab", "Enter"});
    WaitForGone("Edit collection");
    OpenInfoOfTheRecordFound();
    Keys({"Enter"}); // "File": the notes file is read
    session->Signal(SIGTERM);
    const std::optional<int> exit = session->WaitForExit();
    ASSERT_TRUE(exit.has_value()) << session->ScreenText();
    // Ended as the system asked (not on an error, nor killed by the system).
    EXPECT_TRUE(*exit == 0 || *exit == 128 + SIGTERM) << "exit status " << *exit;
    EXPECT_EQ(dir.Read("ROCK.vud.save"), dir.Read("ROCK.vud"));
}

} // namespace
