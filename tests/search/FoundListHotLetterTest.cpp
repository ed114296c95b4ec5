// The found lists' own marked letter on a program whose menu bar and status line bind it too,
// as the catalogue program binds Alt-T to the ASCII table: "~T~itles" is the window's, so Alt-T
// takes the focus back to the list and issues nothing.
#include "host/TPrinter.h"
#include "model/TMusicCollection.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "records/RecordViewFixture.h"
#include "search/ResultWindows.h"
#include "search/TFoundListBox.h"
#include "search/TFoundListWindow.h"
#include "search/TSearchContext.h"
#include "ui/TDeskTop.h"
#include "ui/TMenuBar.h"
#include "ui/TMenuBuilder.h"
#include "ui/TStatusLine.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace keys;

namespace {

constexpr uint16_t cmTable = 250; // what the menu bar and the status line make of Alt-T

class FoundListHotLetter : public ::testing::TestWithParam<uint8_t>, public RecordViewFixture {
protected:
    FoundListHotLetter() {
        TRect bottom = app->GetExtent();
        bottom.a.y = bottom.b.y - 1;
        app->StatusLine = app->Insert(std::make_unique<TStatusLine>(
            bottom, TStatusBuilder().Range(0, 0xFFFF).Key(kbAltT, cmTable).Build()));
        TRect top = app->GetExtent();
        top.b.y = top.a.y + 1;
        app->MenuBar = app->Insert(
            std::make_unique<TMenuBar>(top, TMenuBuilder()
                                                .Menu("~S~earch")
                                                .Item("ASCII ~T~able", "Alt-T", kbAltT, cmTable)
                                                .Build()));
    }
    ~FoundListHotLetter() override { ClearSearch(recordResults, trackResults); }

    // A found list of the kind over two records of two tracks each, opened as the output
    // routing opens it.
    void Open(uint8_t kind) {
        std::vector<std::shared_ptr<TRecord>> records;
        for (const char* title : {"Alpha", "Bravo"}) {
            records.push_back(Make(Data(title, "Owls", {{"Intro"}, {"Road"}})));
            catalogue.AddRecord(records.back());
        }
        TRecordViewContext view{preferences,
                                [](std::unique_ptr<TDialog>, TDataRecord*) { return cmCancel; },
                                [] { return false; }, [](const std::shared_ptr<TRecord>&) {}};
        TSearchContext context{
            catalogue,   model,         std::move(view),
            printer,     recordResults, trackResults,
            recordQuery, trackQuery,    [this](TView* window) { ended.push_back(window); }};
        std::unique_ptr<TFoundListWindow> window;
        if (kind == fkRecords) {
            recordResults = std::make_shared<TRecordResultSet>(0, 2);
            for (const auto& record : records) {
                recordResults->Insert(record);
            }
            window = std::make_unique<TFoundListWindow>(*recordResults, std::move(context));
        } else {
            trackResults = std::make_shared<TTrackResultSet>(0, 2);
            for (const auto& record : records) {
                trackResults->Insert(record->Track(1));
            }
            window = std::make_unique<TFoundListWindow>(*trackResults, std::move(context));
        }
        list = app->DeskTop->Insert(std::move(window));
        Pump();
    }
    // Handles what is waiting as the program's loop does, writing down the commands issued.
    void Pump() {
        app->Idle();
        while (app->PeekEvent()) {
            TEvent event;
            app->GetEvent(event);
            if (event.what == evCommand) {
                issued.push_back(event.message.command);
            }
            app->HandleEvent(event);
            app->Idle();
        }
        ReleaseDestroyedViews();
        app->FlushScreen();
    }

    TMusicCollection catalogue{"ROCK", "Rock records"};
    host::TPrinter printer;
    TRecordSearchData recordQuery;
    TTrackSearchData trackQuery;
    std::shared_ptr<TRecordResultSet> recordResults;
    std::shared_ptr<TTrackResultSet> trackResults;
    TFoundListWindow* list = nullptr;
    std::vector<uint16_t> issued;
    std::vector<TView*> ended;
};

TEST_P(FoundListHotLetter, AltTLeadsToTheListAndStaysInTheWindow) {
    Open(GetParam());
    backend.PushKey(kbDown);
    backend.PushKey(kbTab); // on to "Edit"
    Pump();
    ASSERT_NE(list->Current, list->ListBox());
    backend.PushKey(kbAltT);
    Pump();
    EXPECT_EQ(issued, std::vector<uint16_t>{})
        << "Alt-T of the menu bar and the status line is not issued";
    EXPECT_EQ(app->DeskTop->Current, list);
    EXPECT_EQ(list->Current, list->ListBox());
    EXPECT_EQ(list->ListBox()->Focused, 1) << "the list keeps its place";
    EXPECT_TRUE(ended.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FoundListHotLetter, ::testing::Values(fkRecords, fkTracks),
                         [](const auto& info) {
                             return info.param == fkRecords ? "RecordsFound" : "TracksFound";
                         });

} // namespace
