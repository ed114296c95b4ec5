// New and Load end the search in progress before they ask about a modified catalogue: its
// windows, the record view window it keeps attached included, are off the screen while the
// question waits.
#include "AppFixture.h"
#include "JazzCatalogue.h"
#include "model/TMusicCollection.h"

#include <functional>
#include <string>

namespace {

using namespace keys;

struct TReplaceCommand {
    const char* Name;
    // Issues the command up to its question about the modified catalogue.
    std::function<void(THeadlessBackend&)> Issue;
    friend void PrintTo(const TReplaceCommand& c, std::ostream* os) { *os << c.Name; }
};

class SearchEndedBeforeSaveTest : public AppTest,
                                  public ::testing::WithParamInterface<TReplaceCommand> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir.Write("JAZZ.vud", JazzCatalogueBytes());
    }
};

TEST_P(SearchEndedBeforeSaveTest, SearchWindowsGoneWhileTheQuestionWaits) {
    Key(kbEnter); // the information box of the catalogue loaded
    Start({"JAZZ"});
    ASSERT_NE(State().CurrentCatalogue, nullptr);
    State().CurrentCatalogue->SetModified(true);
    Key(kbAltS);
    Type("a"); // All records: the one record, browsed in the search control window
    ExpectShown("Search control");
    ExpectShown("Opening"); // a track of the record view window
    GetParam().Issue(backend);
    ExpectShown("JAZZ has been modified. Save?");
    Then([this] {
        EXPECT_FALSE(backend.Contains("Search control")) << Screen();
        EXPECT_FALSE(backend.Contains("Opening")) << Screen();
    });
    Type("n");
    Run();

    EXPECT_EQ(State().RecordResults, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, SearchEndedBeforeSaveTest,
                         ::testing::Values(TReplaceCommand{"New",
                                                           [](THeadlessBackend& keys) {
                                                               keys.PushKey(kbAltC);
                                                               keys.PushText("n");
                                                               keys.PushText("blues");
                                                               keys.PushKey(kbTab);
                                                               keys.PushText("Blues");
                                                               keys.PushKey(kbEnter);
                                                           }},
                                           TReplaceCommand{"Load",
                                                           [](THeadlessBackend& keys) {
                                                               keys.PushKey(kbF3);
                                                               keys.PushKey(kbCtrlY);
                                                               keys.PushText("JAZZ.vud");
                                                               keys.PushKey(kbEnter);
                                                           }}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
