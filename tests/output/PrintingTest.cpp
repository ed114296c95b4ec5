/*
 * Runs the printer against a shell script standing in for the spooler and checks both how the job
 * ended and the bytes that reached it. The tests write the script's body into a temporary
 * directory placed on PATH, start a printout, and let Outcome finish the job before they read what
 * the script saved.
 */
#include "OutputFixture.h"
#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"
#include "host/TPrinter.h"
#include "output/PrintLines.h"
#include "output/RecordPrintout.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A fake spooler: an `lp` script first on PATH, so that jobs land in a file.
class PrintingTest : public OutputFixture {
protected:
    PrintingTest() { std::filesystem::create_directory(dir / "bin"); }

    void InstallSpooler(const std::string& body) const { WriteScript(dir / "bin/lp", body); }

    TFileTestDirectory dir;
    // Must stay below dir: members are initialised in declaration order, and this one reads dir.
    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
    host::TPrinter printer;
};

using TState = host::TPrintJob::TState;

// What became of a printout started: none when the printer was not ready, else how its job
// ended.
std::optional<TState> Outcome(std::unique_ptr<host::TPrintJob> job) {
    if (job == nullptr) {
        return std::nullopt;
    }
    return job->Finish();
}

TEST_F(PrintingTest, RecordIsPrintedAsUtf8LinesAfterTheReadinessFeed) {
    InstallSpooler("cat > '" + dir / "job" + "'");
    const auto record = Make({"Perch\x8A", "The Owls", mdCD, 1, {{"Song", 3, 5}}});
    EXPECT_EQ(Outcome(PrintRecord(printer, *record)), TState::Printed);
    EXPECT_FALSE(printer.JobOpen());
    // The first newline is the readiness feed, the second the empty line that opens the printout.
    // Byte 0x8A of the title arrives as è.
    EXPECT_EQ(dir.Read("job"),
              "\n\nPerchè - The Owls\n1 tracks - durata totale  3:05\n\nSong   3:05\n\n");
}

TEST_F(PrintingTest, NoSpoolerIsNotReadyAndAFailingJobHasFailed) {
    {
        // bin is still empty here, so no lp of the machine's own can be found. The narrowing ends
        // with the block, because the script below needs cat.
        TScopedVariable onlyOurs("PATH", dir / "bin");
        EXPECT_EQ(Outcome(PrintLines(printer, {"lost"})), std::nullopt);
    }
    // The script reads all its input before it exits with 1, so the failure comes from the exit
    // status and not from a pipe closed early.
    InstallSpooler("cat > /dev/null\nexit 1");
    EXPECT_EQ(Outcome(PrintLines(printer, {"lost"})), TState::Failed);
    EXPECT_FALSE(printer.JobOpen());
}

TEST_F(PrintingTest, EmptyListingPrintsOnlyTheReadinessFeed) {
    InstallSpooler("cat > '" + dir / "job" + "'");
    EXPECT_EQ(Outcome(PrintLines(printer, {})), TState::Printed);
    EXPECT_EQ(dir.Read("job"), "\n");
}

} // namespace
