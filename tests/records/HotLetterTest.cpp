// The hot letters of "New record", "Record search" and "Track search" on a program whose status
// line binds Alt-T, as the catalogue program's does: each caption's Alt+letter focuses its
// control, even where a medium button shows the same letter; a medium button whose letter a
// caption took is still chosen by its plain letter while the medium buttons have the focus.
#include "RecordEntryFixture.h"
#include "records/TMediumButtons.h"
#include "records/TRecordSearchDialog.h"
#include "records/TTrackSearchDialog.h"
#include "ui/HotKey.h"
#include "ui/TStatusLine.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace keys;

namespace {

constexpr uint16_t cmTable = 250; // what the status line makes of Alt-T

enum class DialogKind { NewRecord, RecordSearch, TrackSearch };

class HotLetterBench : public RecordEntryBench {
public:
    HotLetterBench() {
        TRect bottom = app->GetExtent();
        bottom.a.y = bottom.b.y - 1;
        app->StatusLine = app->Insert(std::make_unique<TStatusLine>(
            bottom, TStatusBuilder().Range(0, 0xFFFF).Key(kbAltT, cmTable).Build()));
    }

    // A dialog of the kind, built as its command builds it, to read its captions from.
    std::unique_ptr<TDialog> Make(DialogKind kind) {
        switch (kind) {
        case DialogKind::NewRecord:
            return std::make_unique<TRecordEditor>(nullptr, context, scratchTracks);
        case DialogKind::RecordSearch:
            return std::make_unique<TRecordSearchDialog>();
        case DialogKind::TrackSearch:
            return std::make_unique<TTrackSearchDialog>();
        }
        return nullptr;
    }
    // Runs the dialog of the kind on the script, as its command does.
    void RunKind(DialogKind kind) {
        if (kind == DialogKind::NewRecord) {
            NewRecord();
            return;
        }
        RunDialog(Make(kind), nullptr);
    }

    TDialog& Shown() const {
        auto* dialog = Front<TDialog>();
        EXPECT_NE(dialog, nullptr) << backend.ScreenText();
        return *dialog;
    }
    TMediumButtons* Media() const { return ChildrenOf<TMediumButtons>(Shown()).front(); }
    // The control of the caption in front whose hot letter is c.
    TView* ControlOf(char c) const {
        for (TLabel* label : ChildrenOf<TLabel>(Shown())) {
            if (HotKey(label->GetText()) == c) {
                return label->Link;
            }
        }
        return nullptr;
    }

    std::shared_ptr<TTrackList> scratchTracks;
};

struct TDialogCase {
    const char* Name;
    DialogKind Kind;
    std::vector<std::string> Captions; // what the dialog's captions read

    friend void PrintTo(const TDialogCase& c, std::ostream* os) { *os << c.Name; }
};

class CaptionLetters : public ::testing::TestWithParam<TDialogCase>, public HotLetterBench {};

// From the control focused at the start and from the medium buttons, each caption's letter
// with Alt reaches the caption's control and marks no medium.
TEST_P(CaptionLetters, EachFocusesItsControl) {
    const TDialogCase& c = GetParam();
    std::vector<std::string> captions;
    std::unique_ptr<TDialog> built = Make(c.Kind);
    for (TLabel* label : ChildrenOf<TLabel>(*built)) {
        captions.push_back(label->GetText());
    }
    ASSERT_EQ(captions, c.Captions);

    for (bool fromMedia : {false, true}) {
        for (const std::string& caption : captions) {
            char letter = HotKey(caption);
            Then([this, fromMedia] {
                if (fromMedia) {
                    Media()->Select();
                }
            });
            Key(AltCodeOf(letter));
            Then([this, letter, fromMedia, caption] {
                ASSERT_NE(ControlOf(letter), nullptr);
                EXPECT_EQ(Shown().Current, ControlOf(letter))
                    << caption << (fromMedia ? " from the medium buttons" : "");
                EXPECT_EQ(Media()->Value, 0) << caption << ": still CD";
            });
        }
    }
    Key(kbEsc);
    RunKind(c.Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CaptionLetters,
    ::testing::Values(TDialogCase{"NewRecord",
                                  DialogKind::NewRecord,
                                  {"Tracks ~n~umber", "~P~ieces", "~T~itle", "~A~rtist", "Not~e~s",
                                   "External ~f~ile"}},
                      TDialogCase{"RecordSearch",
                                  DialogKind::RecordSearch,
                                  {"Tit~l~e to be found", "A~r~tist to be found"}},
                      TDialogCase{"TrackSearch",
                                  DialogKind::TrackSearch,
                                  {"Tim~e~", "Trac~k~ to be found", "A~r~tist to be found"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TPlainLetterCase {
    const char* Name;
    DialogKind Kind;
    char Letter;     // a medium's letter that a caption shows too
    uint16_t Marked; // the medium button it marks

    friend void PrintTo(const TPlainLetterCase& c, std::ostream* os) { *os << c.Name; }
};

class PlainMediumLetter : public ::testing::TestWithParam<TPlainLetterCase>,
                          public HotLetterBench {};

TEST_P(PlainMediumLetter, StillChoosesTheMediumWhileTheButtonsHaveTheFocus) {
    const TPlainLetterCase& c = GetParam();
    Then([this] { Media()->Select(); });
    const char typed[2] = {c.Letter, '\0'};
    Type(typed);
    Then([this, &c] {
        EXPECT_EQ(Shown().Current, Media());
        EXPECT_EQ(Media()->Value, c.Marked);
    });
    Key(kbEsc);
    RunKind(c.Kind);
}

// Positions: CD 0, LP 1, EP 2, Single 3, Cassette 4, Video 5.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, PlainMediumLetter,
    ::testing::Values(TPlainLetterCase{"NewRecordCassette", DialogKind::NewRecord, 'a', 4},
                      TPlainLetterCase{"NewRecordEP", DialogKind::NewRecord, 'e', 2},
                      TPlainLetterCase{"RecordSearchLP", DialogKind::RecordSearch, 'l', 1},
                      TPlainLetterCase{"TrackSearchEP", DialogKind::TrackSearch, 'e', 2}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
