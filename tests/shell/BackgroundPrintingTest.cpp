#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "host/ProcessGroups.h"
#include "host/ProcessTestTools.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace keys;
using namespace std::chrono_literals;

// The catalogue JAZZ printed (Search, All records, with the output preference "printed")
// through a fake spooler first on PATH.
class BackgroundPrintingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directory(dir / "bin");
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
    }

    // `lp`: a script that notes its process id (its process group too) and then runs `body`.
    void InstallSpooler(const std::string& body) const {
        WriteScript(dir / "bin/lp", "echo $$ > '" + dir / "spooler" + "'\n" + body);
    }
    pid_t Spooler() const { return std::stoi(dir.Read("spooler")); }

    void StartAndPrint(std::chrono::milliseconds timeLimit = host::TPrinter::DefaultTimeLimit) {
        Key(kbEnter); // what the catalogue holds
        Start({"JAZZ"});
        State().Preferences.OutputMode = 3; // printed
        State().Printer.SetTimeLimit(timeLimit);
        Key(kbAltS);
        Type("a");
    }

    // Keeps the program's loop going (a harmless mouse movement each round, while the spooler
    // works in its own time) until `done` holds, then runs `then`, which may add to the script.
    void KeepGoingUntil(
        std::function<bool()> done, std::function<void()> then,
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + 10s) {
        Then([=, this] {
            if (done()) {
                then();
            } else if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "gave up waiting\n" << Screen();
            } else {
                std::this_thread::sleep_for(2ms);
                backend.PushMouseMove(40, 12);
                KeepGoingUntil(done, then, deadline);
            }
        });
    }

    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
};

TEST_F(BackgroundPrintingTest, StuckSpoolerIsReportedWhenItsTimeIsUpAndKeysAreReadMeanwhile) {
    InstallSpooler("sleep 1000");
    StartAndPrint(500ms);
    ExpectShown("Printing...");
    // The menus answer while the spooler holds the job.
    Key(kbAltF);
    ExpectShown("Change dir");
    Key(kbEsc);
    ExpectShown("Printing...");
    KeepGoingUntil([this] { return backend.Contains("The printout could not be"); },
                   [this] {
                       EXPECT_FALSE(backend.Contains("Printing..."));
                       EXPECT_TRUE(ProcessGroupGone(Spooler()));
                       Key(kbEnter);
                   });
    Run();
    EXPECT_FALSE(backend.Contains("The printout could not be"));
}

TEST_F(BackgroundPrintingTest, APrintoutOnItsWayWhenTheProgramQuitsIsFinishedFirst) {
    // A slow spooler: it takes the job only after a while.
    InstallSpooler("sleep 0.3\ncat > '" + dir / "job" + "'");
    StartAndPrint();
    Key(kbAltX);
    const std::string printed = "\nSearch records - sorted by title (1)\n\n"
                                "Blue Night - Quartetto - CD - 2 tracks.\n";
    KeepGoingUntil([this, printed] { return dir.Read("job") == printed; }, [] {});
    Run();
    // The program ends once the spooler has the job, which may be before the test looks again.
    backend.ClearScript();
    EXPECT_EQ(dir.Read("job"), printed);
    EXPECT_FALSE(backend.Contains("The printout could not be"));
}

} // namespace
