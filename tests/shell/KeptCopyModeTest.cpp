#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/TMusicCollection.h"

#include <sys/stat.h>

// The copy kept when the program is ended from outside is as private as its catalogue: created
// readable by its owner alone and given the catalogue's permissions before anything is written.
namespace {

struct TModeCase {
    const char* Name;
    bool CatalogueOnDisk; // false: a new catalogue, not saved yet
    mode_t CatalogueMode;
    mode_t Umask;
    mode_t OldCopyMode; // 0: no copy from an earlier run
    mode_t Expected;
};

std::ostream& operator<<(std::ostream& out, const TModeCase& c) {
    return out << c.Name;
}

class KeptCopyModeTest : public AppTest, public ::testing::WithParamInterface<TModeCase> {
protected:
    mode_t ModeOf(const std::string& leaf) const {
        struct stat info {};
        EXPECT_EQ(::stat((dir / leaf).c_str(), &info), 0) << leaf;
        return info.st_mode & 07777;
    }
};

TEST_P(KeptCopyModeTest, TheCopyHasTheCatalogueMode) {
    const TModeCase& c = GetParam();
    dir.Write("JAZZ.vud", JazzCatalogueBytes());
    dir.SetMode("JAZZ.vud", c.CatalogueMode);
    if (c.OldCopyMode != 0) {
        dir.Write("JAZZ.vud.save", "an older copy");
        dir.SetMode("JAZZ.vud.save", c.OldCopyMode);
    }
    Key(keys::kbEnter); // the information box
    Start({"JAZZ"});
    ASSERT_NE(State().CurrentCatalogue, nullptr);
    if (!c.CatalogueOnDisk) {
        State().CurrentCatalogue->SetFileName("NEW.vud");
    }
    State().CurrentCatalogue->SetModified(true);
    const mode_t umask = ::umask(c.Umask);
    backend.PushTerminate();
    Run();
    const std::vector<std::string> failed = app->Done();
    ::umask(umask);

    EXPECT_TRUE(failed.empty());
    const std::string copy = c.CatalogueOnDisk ? "JAZZ.vud.save" : "NEW.vud.save";
    EXPECT_EQ(dir.Read(copy), JazzCatalogueBytes());
    EXPECT_EQ(ModeOf(copy), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KeptCopyModeTest,
    ::testing::Values(TModeCase{"Private", true, 0600, 022, 0, 0600},
                      TModeCase{"GroupReadable", true, 0640, 022, 0, 0640},
                      TModeCase{"PrivateOverAnOlderOpenCopy", true, 0600, 022, 0644, 0600},
                      TModeCase{"NewCatalogueTakesTheUmask", false, 0600, 022, 0, 0644},
                      TModeCase{"NewCatalogueUnderAStrictUmask", false, 0644, 077, 0, 0600}),
    [](const ::testing::TestParamInfo<TModeCase>& info) { return info.param.Name; });

} // namespace
