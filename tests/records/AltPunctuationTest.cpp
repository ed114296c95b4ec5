// Alt with a shifted punctuation key in "New record", "Record search" and "Track search", as the
// terminal delivers it: a key that nothing claims does nothing, so the dialog stays open with
// everything typed in it; in "Track search" Alt with a comparison button's character chooses it.
#include "RecordEntryFixture.h"
#include "records/TRecordSearchDialog.h"
#include "records/TTrackSearchDialog.h"
#include "term/KeyTranslation.h"
#include "ui/TRadioButtons.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace keys;

namespace {

// Every shifted punctuation character of a US keyboard.
constexpr const char kShifted[] = "!\"#$%&()*+:<>?@^_{|}~";

class AltPunctuationBench : public RecordEntryBench {
public:
    // Alt and the character, as the key translation makes it of Esc and the character.
    void AltKey(char c) {
        const auto event = AltEvent(static_cast<unsigned char>(c));
        ASSERT_TRUE(event.has_value()) << c;
        backend.PushKey(event->KeyCode, event->ShiftState);
    }
    TTrackSearchDialog* trackSearch = nullptr;
    TRecordSearchDialog* recordSearch = nullptr;
};

class AltPunctuation : public ::testing::TestWithParam<char>, public AltPunctuationBench {};

std::string Named(const ::testing::TestParamInfo<char>& info) {
    return "Char" + std::to_string(static_cast<int>(info.param));
}

// Title, artist and a confirmed track list typed, then the Alt key: the editor stays open and
// its OK adds the record as typed.
TEST_P(AltPunctuation, NewRecordKeepsWhatWasTyped) {
    const char c = GetParam();
    Type("Blue Night");
    Key(kbTab);
    Type("Quartetto");
    Key(kbAltN);
    Type("2");
    ClickTrackList();
    TypeTitles(2, "Song");
    Key(kbEnter); // the track list's OK
    AltKey(c);
    Then([&] {
        ASSERT_NE(Front<TRecordEditor>(), nullptr) << backend.ScreenText();
        EXPECT_EQ(EditorLine(2)->GetText(), "Blue Night");
        EXPECT_EQ(EditorLine(3)->GetText(), "Quartetto");
    });
    Key(kbEnter);
    NewRecord();

    ASSERT_EQ(catalogue->RecordCount(), 1);
    const TRecord& record = *catalogue->Records().At(0);
    EXPECT_EQ(record.Title(), "Blue Night");
    EXPECT_EQ(record.Artist(), "Quartetto");
    ASSERT_EQ(record.TrackCount(), 2);
    EXPECT_EQ(record.Track(2)->Title(), "Song 2");
}

TEST_P(AltPunctuation, RecordSearchKeepsWhatWasTyped) {
    const char c = GetParam();
    Type("Blue");
    AltKey(c);
    Then([&] {
        ASSERT_NE(Front<TRecordSearchDialog>(), nullptr) << backend.ScreenText();
        EXPECT_EQ(ChildrenOf<TInputLine>(*recordSearch).at(0)->GetText(), "Blue");
    });
    Key(kbEnter);
    TDataRecord data = RecordSearchRecord({});
    EXPECT_EQ(Execute(std::make_unique<TRecordSearchDialog>(), &data, recordSearch), cmOK);
    EXPECT_EQ(ReadRecordSearch(data).Title, "Blue");
}

// The characters of no comparison button leave the comparison and the typed title as they
// were; '<' and '>' choose their buttons.
TEST_P(AltPunctuation, TrackSearchKeepsWhatWasTypedOrChoosesTheComparison) {
    const char c = GetParam();
    const uint16_t expected = c == '<' ? 0 : c == '>' ? 2 : 1;
    Type("Blue");
    Key(kbAltE); // "Tim~e~": from "~<~" to "~=~", so that a choice of '<' shows
    Key(kbDown);
    Key(kbAltK); // back to the title line
    AltKey(c);
    Then([&] {
        ASSERT_NE(Front<TTrackSearchDialog>(), nullptr) << backend.ScreenText();
        EXPECT_EQ(ChildrenOf<TInputLine>(*trackSearch).at(0)->GetText(), "Blue");
        auto* comparison = ChildrenOf<TRadioButtons>(*trackSearch).at(1);
        EXPECT_EQ(comparison->Value, expected);
        if (c == '<' || c == '>') {
            EXPECT_EQ(trackSearch->Current, comparison);
        }
    });
    Key(kbEnter);
    TDataRecord data = TrackSearchRecord({});
    EXPECT_EQ(Execute(std::make_unique<TTrackSearchDialog>(), &data, trackSearch), cmOK);
    EXPECT_EQ(ReadTrackSearch(data).Title, "Blue");
    EXPECT_EQ(ReadTrackSearch(data).Comparison, expected);
}

INSTANTIATE_TEST_SUITE_P(Shifted, AltPunctuation,
                         ::testing::ValuesIn(kShifted, kShifted + sizeof kShifted - 1), Named);

class AltComparison : public ::testing::Test, public AltPunctuationBench {};

// Alt-'=' is no shifted key, but a comparison button's character all the same.
TEST_F(AltComparison, EachComparisonButtonIsChosenByItsCharacter) {
    for (char c : {'>', '=', '<', '>'}) {
        AltKey(c);
        Then([this, c] {
            auto* comparison = ChildrenOf<TRadioButtons>(*trackSearch).at(1);
            EXPECT_EQ(trackSearch->Current, comparison) << c;
            EXPECT_EQ(comparison->Value, c == '<' ? 0 : c == '=' ? 1 : 2) << c;
        });
    }
    Key(kbEsc);
    EXPECT_EQ(Execute(std::make_unique<TTrackSearchDialog>(), nullptr, trackSearch), cmCancel);
}

} // namespace
