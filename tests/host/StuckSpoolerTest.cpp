#include "host/CaseText.h"
#include "host/FileTestDirectory.h"
#include "host/ProcessGroups.h"
#include "host/ProcessTestTools.h"
#include "host/TPrinter.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

// Spoolers that never end: `lp` scripts first on PATH that note their process id (their
// process group too, as the spooler leads one) and then never take the job or never end.
struct TStuckSpooler {
    const char* Script;
    friend void PrintTo(const TStuckSpooler& c, std::ostream* os) {
        *os << QuotedCaseText(c.Script);
    }
};

class StuckSpoolerTest : public ::testing::TestWithParam<TStuckSpooler> {
protected:
    StuckSpoolerTest() {
        std::filesystem::create_directory(dir / "bin");
        WriteScript(dir / "bin/lp", "echo $$ > '" + dir / "spooler" + "'\n" + GetParam().Script);
    }

    // Opens a job holding more than a pipe takes, so that a write that waited for the spooler
    // would never return.
    void WriteLongJob() {
        ASSERT_TRUE(printer.Ready());
        ASSERT_TRUE(printer.WriteLine(std::string(1 << 20, 'x')));
        ASSERT_TRUE(FileAppears(dir / "spooler"));
    }
    pid_t Spooler() const { return std::stoi(dir.Read("spooler")); }

    TFileTestDirectory dir;
    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
    host::TPrinter printer;
};

TEST_P(StuckSpoolerTest, JobFailsWhenTheTimeLimitIsUpAndTheSpoolerGroupIsEnded) {
    printer.SetTimeLimit(100ms);
    WriteLongJob();
    EXPECT_FALSE(printer.EndJob());
    EXPECT_FALSE(printer.JobOpen());
    EXPECT_TRUE(ProcessGroupGone(Spooler()));
}

TEST_P(StuckSpoolerTest, AdvancingNeverWaitsAndAJobGivenUpEndsTheSpooler) {
    ASSERT_EQ(host::TPrinter::DefaultTimeLimit, 15s);
    WriteLongJob();
    std::unique_ptr<host::TPrintJob> job = printer.HandOverJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Advance(), host::TPrintJob::TState::Running);
    EXPECT_EQ(job->Advance(), host::TPrintJob::TState::Running);
    EXPECT_TRUE(ProcessGroupRuns(Spooler()));
    job.reset();
    EXPECT_TRUE(ProcessGroupGone(Spooler()));
}

INSTANTIATE_TEST_SUITE_P(
    Spoolers, StuckSpoolerTest,
    ::testing::Values(TStuckSpooler{"sleep 1000"},                            // reads nothing
                      TStuckSpooler{"cat > /dev/null\nsleep 1000"},           // never ends
                      TStuckSpooler{"trap '' TERM\nexec sleep 1000"},         // ignores SIGTERM
                      TStuckSpooler{"sleep 1000 &\ncat > /dev/null\nwait"})); // waits for a child

} // namespace
