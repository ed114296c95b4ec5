#include "HeadlessDialogFixture.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "records/TArtistCodeDialog.h"
#include "records/TNonEmptyLine.h"
#include "ui/TButton.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// New artists coded through the real model, with the artist code dialog as its hook.
class ArtistCodeDialogTest : public ::testing::Test, public HeadlessDialogFixture {
protected:
    ArtistCodeDialogTest() { context.VerifyArtistCode = ArtistCodeDialogVerifier(Runner()); }

    // Expects the dialog to be open showing `code`, selected, in its focused line.
    void ExpectShown(const std::string& code) {
        Then([this, code] {
            auto* dialog = dynamic_cast<TArtistCodeDialog*>(app->DeskTop->Current);
            ASSERT_NE(dialog, nullptr) << backend.ScreenText();
            auto* line = dynamic_cast<TNonEmptyLine*>(dialog->Current);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetText(), code);
            EXPECT_EQ(line->SelectionStart(), 0);
            EXPECT_EQ(line->SelectionEnd(), static_cast<int>(code.size()));
            EXPECT_TRUE(backend.Contains("Artist code verification"));
        });
    }
    std::string CodeOf(const char* artist) { return ArtistCodeOf(context, artist); }

    TArtistCodeTable codes;
    TPreferences preferences;
    TModelContext context{codes, preferences, {}};
};

TEST_F(ArtistCodeDialogTest, VerifyModeDecidesWhichCodesAreShown) {
    struct TCase {
        uint16_t Mode;
        const char* Artist;
        bool Shown;
        const char* Stored; // when confirmed unchanged
    };
    const TCase cases[] = {
        {0, "Jane Roe", false, "ROEJANE"}, {0, "X.Y.Z.", false, "X.Y.Z."},
        {1, "The Owls", false, "OWLS"},    {1, "Jane Roe", true, "ROEJANE"},
        {1, "X.Y.Z.", false, "X.Y.Z."},    {2, "X.Y.Z.", true, "XYZ"},
        {2, "The Owls", true, "OWLS"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Artist) + " in mode " + std::to_string(c.Mode));
        TArtistCodeTable table;
        TModelContext fresh{table, preferences, ArtistCodeDialogVerifier(Runner())};
        preferences.VerifyMode = c.Mode;
        dialogsRun = 0;
        if (c.Shown) {
            Key(kbEnter);
        }
        EXPECT_EQ(ArtistCodeOf(fresh, c.Artist), c.Stored);
        EXPECT_EQ(dialogsRun, c.Shown ? 1 : 0);
        // Known now, in any letter case: never asked again.
        preferences.VerifyMode = 2;
        EXPECT_EQ(ArtistCodeOf(fresh, LowerCase(c.Artist)), c.Stored);
        EXPECT_EQ(dialogsRun, c.Shown ? 1 : 0);
        EXPECT_TRUE(backend.Exhausted());
    }
}

TEST_F(ArtistCodeDialogTest, ChangedCodeIsStoredUpperCasedWithoutPunctuation) {
    ExpectShown("ROEJANE");
    Type("roe, j.");
    Key(kbEnter);
    EXPECT_EQ(CodeOf("Jane Roe"), "ROEJ");
    ASSERT_NE(codes.FindArtist("jane roe"), nullptr);
    EXPECT_EQ(codes.FindArtist("jane roe")->Code(), "ROEJ");
    EXPECT_TRUE(codes.Modified());
}

TEST_F(ArtistCodeDialogTest, EscKeepsTheProposal) {
    preferences.VerifyMode = 2;
    ExpectShown("X.Y.Z.");
    Type("Other");
    Key(kbEsc);
    EXPECT_EQ(CodeOf("X.Y.Z."), "XYZ");
}

TEST_F(ArtistCodeDialogTest, EmptyCodeIsRefusedUntilCancelled) {
    ExpectShown("ROEJANE");
    Key(kbDel);
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    ExpectShown("");
    Key(kbEsc);
    EXPECT_EQ(CodeOf("Jane Roe"), "ROEJANE");
    EXPECT_EQ(dialogsRun, 1);
}

TEST_F(ArtistCodeDialogTest, DialogIsCentredWithItsButtonInTheMiddle) {
    TArtistCodeDialog* shown = nullptr;
    Then([&] {
        EXPECT_EQ(shown->GetBounds(), TRect(20, 8, 60, 15)); // desktop of 23 lines
        auto buttons = ChildrenOf<TButton>(*shown);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->Title, "OK");
        EXPECT_EQ(buttons[0]->Command, cmOK);
        EXPECT_EQ(buttons[0]->GetBounds(), TRect(15, 4, 25, 6));
        auto lines = ChildrenOf<TNonEmptyLine>(*shown);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->GetBounds(), TRect(3, 2, 33, 3));
        EXPECT_EQ(lines[0]->GetMaxLen(), 255);
        EXPECT_EQ(shown->Current, lines[0]);
    });
    Key(kbEsc);
    Execute(std::make_unique<TArtistCodeDialog>(), nullptr, shown);
}

TEST_F(ArtistCodeDialogTest, LongCodeScrollsAndComesBackWhole) {
    std::string code(255, 'A');
    code.back() = 'Z';
    TDataRecord data;
    TDataWriter(data).WriteText(code, 255);
    EXPECT_EQ(data.size(), 256u);
    TArtistCodeDialog* shown = nullptr;
    Key(kbEnter);
    ASSERT_EQ(Execute(std::make_unique<TArtistCodeDialog>(), &data, shown), cmOK);
    TDataReader reader(data);
    EXPECT_EQ(reader.ReadText(255), code);
}

} // namespace
