// A record's notes file named with a folder, in a real terminal: the name the record holds
// upper-cased ("LINER/BLUE NOTES.TXT") opens the file whatever the case of each part on disk.
#include "ProgramInTerminal.h"
#include "TerminalCatalogue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

class NotesInFolderInTerminal : public ProgramInTerminal {
protected:
    void SetUp() override {
        ProgramInTerminal::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(WriteTerminalCatalogue(
            root,
            {"JAZZ",
             "Jazz records",
             {{"Blue Train", "The Lanterns", "Liner/Blue Notes.txt", {{"Locomotion", 7, 14}}}}}));
        std::filesystem::create_directory(dir / "Liner");
        dir.Write("Liner/Blue Notes.txt", "Recorded in one day.\n");
    }
};

TEST_F(NotesInFolderInTerminal, RecordInfoFileOpensTheNotesInTheirFolder) {
    Start({"JAZZ"});
    WaitFor("Collection \"JAZZ\":");
    Keys({"Enter"});
    WaitForGone("Collection \"JAZZ\":");
    Keys({"F8"});
    WaitFor("Record search");
    Text("blue");
    Keys({"Enter"});
    WaitFor("Search control");
    Keys({"F4"});
    WaitFor("Title:  Blue Train");
    Keys({"Enter"}); // "File"
    WaitFor("Recorded in one day.");
    WaitFor("LINER/BLUE NOTES.TXT"); // the window's title: the name as the record holds it
    Keys({"M-x"});
    ExpectExit();
}

} // namespace
