// Hot letters that several controls of one dialog share: Alt with the letter chooses the one
// after the focused control (and a cluster's cursor item) in Tab order, going round to the
// first, so pressing it again moves on. A modeless dialog's own letters, too, come before the
// status line's.
#include "HotLetterApp.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TRadioButtons.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace keys;

namespace {

enum class Place { Separator, Text, Artists, TrackNumber, Cancel };

// Where the focus is after a key: the control and, for a cluster, its cursor item.
struct TStop {
    Place Control;
    int Item;

    friend bool operator==(const TStop&, const TStop&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TStop& s) {
        return os << static_cast<int>(s.Control) << "/" << s.Item;
    }
};

struct TCycleCase {
    const char* Name;
    Place Start;
    uint16_t Key;              // pressed once per stop
    std::vector<TStop> Stops;  // where each press leads
    uint16_t TrackNumberBoxes; // the check box's value at the end

    friend void PrintTo(const TCycleCase& c, std::ostream* os) { *os << c.Name; }
};

// A dialog laid out as the display options are: two radio clusters and a check box whose
// letters clash, two captions without letters, OK and Cancel.
class HotLetterCycle : public ::testing::TestWithParam<TCycleCase> {
protected:
    void SetUp() override {
        app = std::make_unique<THotLetterApp>(backend);
        app->InitViews();
        dialog = std::make_unique<TDialog>(TRect(2, 2, 45, 14), "Display options");
        separator = dialog->Insert(std::make_unique<TRadioButtons>(
            TRect(2, 3, 18, 5), std::vector<std::string>{"~T~abulator", "~S~tring"}));
        text = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 6, 18, 7), 8));
        artists = dialog->Insert(std::make_unique<TRadioButtons>(
            TRect(19, 3, 41, 6),
            std::vector<std::string>{"Do~n~'t show", "~S~ame line", "~T~wo lines"}));
        trackNumber = dialog->Insert(std::make_unique<TCheckBoxes>(
            TRect(19, 7, 41, 8), std::vector<std::string>{"Track ~n~umber"}));
        dialog->Insert(
            std::make_unique<TLabel>(TRect(19, 2, 41, 3), "Compilation artists", artists));
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 14, 3), "Separator", separator));
        dialog->Insert(std::make_unique<TButton>(TRect(12, 9, 20, 11), "OK", cmOK, bfDefault));
        cancel = dialog->Insert(
            std::make_unique<TButton>(TRect(22, 9, 33, 11), "Cancel", cmCancel, bfNormal));
    }
    void TearDown() override {
        dialog.reset();
        app.reset();
    }

    TView* ViewOf(Place p) const {
        switch (p) {
        case Place::Separator:
            return separator;
        case Place::Text:
            return text;
        case Place::Artists:
            return artists;
        case Place::TrackNumber:
            return trackNumber;
        case Place::Cancel:
            return cancel;
        }
        return nullptr;
    }
    TStop FocusStop() const {
        for (Place p :
             {Place::Separator, Place::Text, Place::Artists, Place::TrackNumber, Place::Cancel}) {
            if (dialog->Current == ViewOf(p)) {
                auto* cluster = dynamic_cast<TCluster*>(ViewOf(p));
                return {p, cluster != nullptr ? cluster->Sel : 0};
            }
        }
        return {Place::Cancel, -1};
    }

    THeadlessBackend backend;
    std::unique_ptr<THotLetterApp> app;
    std::unique_ptr<TDialog> dialog;
    TRadioButtons* separator = nullptr;
    TInputLine* text = nullptr;
    TRadioButtons* artists = nullptr;
    TCheckBoxes* trackNumber = nullptr;
    TButton* cancel = nullptr;
};

TEST_P(HotLetterCycle, EachPressMovesOnToTheNextMarkedItem) {
    const TCycleCase& c = GetParam();
    ViewOf(c.Start)->Select();
    std::vector<TStop> stops;
    for (size_t i = 0; i < c.Stops.size(); ++i) {
        backend.PushKey(c.Key);
        backend.PushCallback([&] { stops.push_back(FocusStop()); });
    }
    backend.PushKey(kbEsc);
    EXPECT_EQ(app->ExecView(dialog.get()), cmCancel);

    EXPECT_EQ(stops, c.Stops);
    EXPECT_EQ(trackNumber->Value, c.TrackNumberBoxes);
    EXPECT_TRUE(app->Served.empty()) << "no letter of the dialog reaches the status line";
}

INSTANTIATE_TEST_SUITE_P(
    DisplayOptions, HotLetterCycle,
    ::testing::Values(
        TCycleCase{"AltTTwiceReachesTwoLines",
                   Place::Cancel,
                   kbAltT,
                   {{Place::Separator, 0}, {Place::Artists, 2}, {Place::Separator, 0}},
                   0},
        TCycleCase{"AltSReachesSameLine",
                   Place::Cancel,
                   kbAltS,
                   {{Place::Separator, 1}, {Place::Artists, 1}, {Place::Separator, 1}},
                   0},
        TCycleCase{"AltNReachesTrackNumber",
                   Place::Cancel,
                   kbAltN,
                   {{Place::Artists, 0}, {Place::TrackNumber, 0}, {Place::Artists, 0}},
                   1},
        TCycleCase{"FromTheTextTheNextInTabOrderFirst",
                   Place::Text,
                   kbAltT,
                   {{Place::Artists, 2}, {Place::Separator, 0}},
                   0},
        TCycleCase{"FromAClustersOwnItemOnToTheNext",
                   Place::Artists,
                   kbAltN,
                   {{Place::TrackNumber, 0}, {Place::Artists, 0}, {Place::TrackNumber, 0}},
                   0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Captions sharing a letter cycle among their controls; a button with the letter stays behind
// them.
TEST(HotLetterCaptions, CaptionsOfOneLetterCycleBeforeAButtonOfIt) {
    THeadlessBackend backend;
    THotLetterApp app(backend);
    app.InitViews();
    TDialog dialog(TRect(5, 2, 50, 16), "Captions");
    TView* first = dialog.Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 40));
    TView* second = dialog.Insert(std::make_unique<TInputLine>(TRect(3, 6, 30, 7), 40));
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 2, 30, 3), "~B~lue", first));
    dialog.Insert(std::make_unique<TLabel>(TRect(2, 5, 30, 6), "~B~lack", second));
    dialog.Insert(std::make_unique<TButton>(TRect(3, 9, 13, 11), "~B~ack", cmOK, bfNormal));
    std::vector<TView*> focused;
    for (int i = 0; i < 3; ++i) {
        backend.PushKey(kbAltB);
        backend.PushCallback([&] { focused.push_back(dialog.Current); });
    }
    backend.PushKey(kbEsc);
    EXPECT_EQ(app.ExecView(&dialog), cmCancel);
    EXPECT_EQ(focused, (std::vector<TView*>{first, second, first}));
}

// A dialog on the desktop that does not run modally (a result list): its caption's Alt+letter
// is its own before the status line's; a letter it does not show still reaches the status
// line.
TEST(HotLetterModelessDialog, OwnLetterBeforeTheStatusLine) {
    THeadlessBackend backend;
    THotLetterApp app(backend);
    app.InitViews();
    auto owned = std::make_unique<TDialog>(TRect(5, 2, 50, 16), "Found");
    TView* list = owned->Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 40));
    owned->Insert(std::make_unique<TLabel>(TRect(2, 2, 30, 3), "~T~itles", list));
    TView* other = owned->Insert(std::make_unique<TInputLine>(TRect(3, 6, 30, 7), 40));
    TDialog* dialog = owned.get();
    app.DeskTop->Insert(std::move(owned));
    ASSERT_EQ(dialog->Current, other);

    TView* focused = nullptr;
    backend.PushKey(kbAltT);
    backend.PushCallback([&] { focused = dialog->Current; });
    backend.PushKey(kbAltQ);
    app.Run();
    EXPECT_EQ(focused, list);
    EXPECT_EQ(app.Served, (Commands{cmQuery}));
    EXPECT_EQ(app.DeskTop->Current, dialog);
}

} // namespace
