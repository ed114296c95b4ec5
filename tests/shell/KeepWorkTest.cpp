#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "host/ProcessTestTools.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "shell/CreditsText.h"
#include "shell/RunDuvizo.h"

#include <csignal>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

TCatalogueApp& App() {
    return *static_cast<TCatalogueApp*>(TProgram::Application);
}

// An artist added during the run, so that ARTISTI.COD must be written.
void AddAnArtist() {
    TModelContext context = App().Shared.ModelContext();
    ArtistCodeOf(context, "Quartetto");
}

// A run on a headless screen that closes the information box, then does `work`, which ends the
// run by throwing.
TRunEnvironment RunThatStops(std::ostream& out, std::ostream& err, std::function<void()> work) {
    return {out, err, false, [work = std::move(work)] {
                auto screen = std::make_unique<THeadlessBackend>();
                screen->PushKey(keys::kbEnter); // the information box
                screen->PushCallback(work);
                return screen;
            }};
}

TEST_F(AppTest, AnErrorThatEndsTheRunKeepsTheWorkFirst) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    std::ostringstream out;
    std::ostringstream err;
    const TRunEnvironment environment = RunThatStops(out, err, [] {
        App().Shared.CurrentCatalogue->SetModified(true);
        AddAnArtist();
        throw std::runtime_error("out of \x1B[2J luck");
    });

    EXPECT_EQ(RunDuvizo({"duvizo", "JAZZ"}, environment), 1);
    EXPECT_EQ(err.str(), "duvizo: the program stopped on an error: out of ←[2J luck\n");
    EXPECT_EQ(out.str(), "Duvizo 0.9 R3 " + CreditsText() + "\n\n") << "no exit banner";
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    EXPECT_EQ(dir.Read("JAZZ.vud"), JazzCatalogueBytes());
    EXPECT_NE(dir.Read("ARTISTI.COD"), EmptyArtistCodesBytes());
}

// A catalogue named on the command line in other case than its file ("jazz" for JAZZ.vud) is
// kept beside the file as the file is named, not under a second name of its own.
TEST_F(AppTest, TheCopyOfTheWorkIsNamedAfterTheFileOnDisk) {
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    std::ostringstream out;
    std::ostringstream err;
    const TRunEnvironment environment = RunThatStops(out, err, [] {
        App().Shared.CurrentCatalogue->SetModified(true);
        throw std::runtime_error("stopped");
    });

    EXPECT_EQ(RunDuvizo({"duvizo", "jazz"}, environment), 1);
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes()) << dir.Entries();
    EXPECT_FALSE(std::filesystem::exists(dir / "jazz.vud.save")) << dir.Entries();
}

// A request to end that arrives as SIGUSR1, as the curses back end's arrive as SIGTERM.
volatile sig_atomic_t gEndRequested = 0;
extern "C" void RequestEnd(int) {
    gEndRequested = 1;
}

class TSignalledBackend : public THeadlessBackend {
public:
    bool TakeTerminateRequest() override {
        const bool requested = gEndRequested != 0;
        gEndRequested = 0;
        return requested;
    }
};

TEST(KeepWorkTest, AnEndRequestedWhileTheShellRunsKeepsTheWorkAtOnce) {
    TFileTestDirectory dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    struct sigaction request {};
    struct sigaction previous {};
    request.sa_handler = RequestEnd;
    sigemptyset(&request.sa_mask);
    sigaction(SIGUSR1, &request, &previous); // no SA_RESTART: the wait for the shell is cut
    // The shell asks the program to end, then waits (5 s at most) for the copy of the work.
    WriteScript(dir / "shell", "kill -USR1 $PPID\n"
                               "i=0\n"
                               "while [ ! -f JAZZ.vud.save ] && [ $i -lt 500 ]; do\n"
                               "    sleep 0.01; i=$((i + 1))\n"
                               "done\n"
                               "[ -f JAZZ.vud.save ] && [ -f ARTISTI.COD ] && touch seen");
    const TScopedVariable comspec("COMSPEC", dir / "shell");

    TSignalledBackend backend;
    backend.PushKey(keys::kbEnter); // the information box
    backend.PushCallback([] {
        App().Shared.CurrentCatalogue->SetModified(true);
        AddAnArtist();
    });
    backend.PushKey(keys::kbAltF);
    backend.PushChar('d'); // "~D~OS shell"
    backend.PushCallback([] { ADD_FAILURE() << "the program went on after the shell"; });
    auto app = std::make_unique<TCatalogueApp>(backend, "Duvizo 0.9 R3", "DUVIZO.DOC",
                                               std::vector<std::string>{"duvizo", "JAZZ"});
    app->Run();

    EXPECT_TRUE(std::filesystem::exists(dir / "seen")) << "the copy was there while it ran";
    EXPECT_TRUE(app->Ending());
    EXPECT_TRUE(app->Done().empty());
    EXPECT_EQ(dir.Read("JAZZ.vud.save"), JazzCatalogueBytes());
    app.reset();
    sigaction(SIGUSR1, &previous, nullptr);
    std::filesystem::current_path(before);
}

} // namespace
