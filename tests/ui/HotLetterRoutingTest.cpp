// Where an Alt+letter goes: in a modal dialog first to the caption that shows the letter, then
// to the controls' items, and only then to the status line; everywhere else the status line
// converts it first.
#include "HotLetterApp.h"
#include "ui/TButton.h"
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

constexpr uint16_t cmGo = 222; // the dialog's "~G~o" button

// A dialog that writes down the commands reaching it (a modal dialog is the only view that
// sees them).
class TLoggingDialog : public TDialog {
public:
    explicit TLoggingDialog(Commands& seen) : TDialog(TRect(5, 2, 50, 18), "Hot"), Seen(seen) {}

    void HandleEvent(TEvent& event) override {
        if (event.what == evCommand && event.message.command != cmCancel) {
            Seen.push_back(event.message.command);
        }
        TDialog::HandleEvent(event);
    }

    Commands& Seen;
};

enum class Control { Title, Artist, Media };

struct TRouteCase {
    const char* Name;
    Control Start;
    uint16_t Key; // a key code, or a character in the low byte with no scan code
    bool ArtistDisabled;
    Control Focused;
    uint16_t Marked;   // the marked media item afterwards (0 "~C~D" at the start)
    uint16_t Received; // the one command that reached the dialog, 0 for none

    friend void PrintTo(const TRouteCase& c, std::ostream* os) { *os << c.Name; }
};

class HotLetterRouting : public ::testing::TestWithParam<TRouteCase> {
protected:
    void SetUp() override {
        app = std::make_unique<THotLetterApp>(backend);
        app->InitViews();
        dialog = std::make_unique<TLoggingDialog>(seen);
        media = dialog->Insert(std::make_unique<TRadioButtons>(
            TRect(2, 2, 20, 5), std::vector<std::string>{"~C~D", "C~a~ssette", "~V~ideo"}));
        title = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 7, 30, 8), 40));
        artist = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 10, 30, 11), 40));
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 6, 30, 7), "~T~itle", title));
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 9, 30, 10), "~A~rtist", artist));
        dialog->Insert(std::make_unique<TButton>(TRect(3, 12, 13, 14), "~G~o", cmGo, bfNormal));
    }
    void TearDown() override {
        dialog.reset();
        app.reset();
    }

    TView* ViewOf(Control c) const {
        switch (c) {
        case Control::Title:
            return title;
        case Control::Artist:
            return artist;
        case Control::Media:
            return media;
        }
        return nullptr;
    }

    THeadlessBackend backend;
    std::unique_ptr<THotLetterApp> app;
    Commands seen;
    std::unique_ptr<TLoggingDialog> dialog;
    TRadioButtons* media = nullptr;
    TInputLine* title = nullptr;
    TInputLine* artist = nullptr;
};

TEST_P(HotLetterRouting, KeyReachesItsControl) {
    const TRouteCase& c = GetParam();
    ViewOf(c.Start)->Select();
    artist->SetState(sfDisabled, c.ArtistDisabled);
    if (c.Key < 0x100) {
        backend.PushChar(static_cast<uint8_t>(c.Key));
    } else {
        backend.PushKey(c.Key);
    }
    TView* focused = nullptr;
    backend.PushCallback([&] { focused = dialog->Current; });
    backend.PushKey(kbEsc);
    EXPECT_EQ(app->ExecView(dialog.get()), cmCancel);

    EXPECT_EQ(focused, ViewOf(c.Focused));
    EXPECT_EQ(media->Value, c.Marked);
    EXPECT_EQ(seen, c.Received != 0 ? Commands{c.Received} : Commands{});
    EXPECT_TRUE(app->Served.empty()) << "a modal dialog keeps its commands";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotLetterRouting,
    ::testing::Values(TRouteCase{"CaptionBeforeAnItemOfTheSameLetter", Control::Title, kbAltA,
                                 false, Control::Artist, 0, 0},
                      TRouteCase{"CaptionBeforeTheFocusedClustersOwnItem", Control::Media, kbAltA,
                                 false, Control::Artist, 0, 0},
                      TRouteCase{"PlainLetterStillChoosesTheFocusedClustersItem", Control::Media,
                                 'a', false, Control::Media, 1, 0},
                      TRouteCase{"ItemWhenNoCaptionShowsTheLetter", Control::Title, kbAltV, false,
                                 Control::Media, 2, 0},
                      TRouteCase{"ItemWhenTheCaptionsControlIsDisabled", Control::Title, kbAltA,
                                 true, Control::Media, 1, 0},
                      TRouteCase{"ButtonWhenNoCaptionShowsTheLetter", Control::Title, kbAltG, false,
                                 Control::Title, 0, cmGo},
                      TRouteCase{"CaptionBeforeTheStatusLine", Control::Artist, kbAltT, false,
                                 Control::Title, 0, 0},
                      TRouteCase{"StatusLineWhenNothingInTheDialogShowsTheLetter", Control::Title,
                                 kbAltQ, false, Control::Title, 0, cmQuery}),
    [](const auto& info) { return std::string(info.param.Name); });

// Outside dialogs the status line converts its keys before any window sees them, captions
// included.
TEST(HotLetterOutsideDialogs, StatusLineTakesItsAltLetterFirst) {
    THeadlessBackend backend;
    THotLetterApp app(backend);
    app.InitViews();
    TWindow* window = app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 40, 10), "W", 1));
    TView* line = window->Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), 40));
    window->Insert(std::make_unique<TLabel>(TRect(1, 1, 30, 2), "~T~itle", line));
    TView* other = window->Insert(std::make_unique<TInputLine>(TRect(2, 4, 30, 5), 40));
    ASSERT_EQ(window->Current, other);
    backend.PushKey(kbAltT);
    app.Run();
    EXPECT_EQ(app.Served, (Commands{cmTable}));
    EXPECT_EQ(window->Current, other);
}

} // namespace
