/*
 * Drives the artist code dialog with scripted keys on an in-memory screen and checks which code
 * the model stores for an artist. Keys and checks are queued first; they run only once
 * ArtistCodeOf or Execute opens a dialog, whose modal loop consumes them. The context's verifier
 * is built on Runner(), so a model call that wants a code confirmed comes back through RunDialog
 * and is counted in dialogsRun. Setting VerifyMode on the shared preferences therefore affects the
 * lookups that follow, including those of a context built earlier.
 */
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

// Folds ASCII letters only and leaves other bytes alone; the text is taken by value, so the
// caller's string keeps its case.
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
    // The hook is set in the body because Runner() captures this fixture, and `context` exists by
    // then with an empty verifier.
    ArtistCodeDialogTest() { context.VerifyArtistCode = ArtistCodeDialogVerifier(Runner()); }

    // Expects the dialog to be open naming `artist` on its first line, above `code`, selected,
    // in its focused line.
    void ExpectShown(const std::string& artist, const std::string& code) {
        // The values are captured by copy because the check runs later, when the arguments of this
        // call are gone.
        Then([this, artist, code] {
            auto* dialog = dynamic_cast<TArtistCodeDialog*>(app->DeskTop->Current);
            ASSERT_NE(dialog, nullptr) << backend.ScreenText();
            auto* line = dynamic_cast<TNonEmptyLine*>(dialog->Current);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetText(), code);
            EXPECT_EQ(line->SelectionStart(), 0);
            EXPECT_EQ(line->SelectionEnd(), static_cast<int>(code.size()));
            EXPECT_TRUE(backend.Contains("Artist code verification"));
            const std::string named = "Artist: " + artist;
            // The name line is 34 cells wide and blank-padded: "Artist: Jane Roe" has 16
            // characters, so 18 spaces follow. `artist` may have 26 characters at most, or the
            // unsigned subtraction would wrap.
            EXPECT_EQ(TextOf(dialog, 3, 1, 34), named + std::string(34 - named.size(), ' '));
        });
    }
    std::string CodeOf(const char* artist) { return ArtistCodeOf(context, artist); }

    // The table and the preferences must be declared before `context`, which is initialised from
    // them.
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
    // Of these artists, mode 0 shows none, mode 1 only Jane Roe and mode 2 each one listed.
    // "X.Y.Z." keeps its full stops when no dialog is shown, but is stored as "XYZ" once
    // confirmed.
    const TCase cases[] = {
        {0, "Jane Roe", false, "ROEJANE"}, {0, "X.Y.Z.", false, "X.Y.Z."},
        {1, "The Owls", false, "OWLS"},    {1, "Jane Roe", true, "ROEJANE"},
        {1, "X.Y.Z.", false, "X.Y.Z."},    {2, "X.Y.Z.", true, "XYZ"},
        {2, "The Owls", true, "OWLS"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Artist) + " in mode " + std::to_string(c.Mode));
        // A table of its own for each case, since an artist coded in an earlier one would already
        // be known and not be asked about.
        TArtistCodeTable table;
        TModelContext fresh{table, preferences, ArtistCodeDialogVerifier(Runner())};
        preferences.VerifyMode = c.Mode;
        dialogsRun = 0;
        if (c.Shown) {
            // Queued only when a dialog is due: an unused Enter would stay in the script and fail
            // the Exhausted check below.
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
    // VerifyMode is not set here, so this relies on the default preferences asking about Jane Roe.
    ExpectShown("Jane Roe", "ROEJANE");
    // The proposal is selected when the dialog opens, so typing replaces it; "roe, j." then loses
    // its comma, space and full stop and becomes "ROEJ".
    Type("roe, j.");
    Key(kbEnter);
    EXPECT_EQ(CodeOf("Jane Roe"), "ROEJ");
    ASSERT_NE(codes.FindArtist("jane roe"), nullptr);
    EXPECT_EQ(codes.FindArtist("jane roe")->Code(), "ROEJ");
    EXPECT_TRUE(codes.Modified());
}

TEST_F(ArtistCodeDialogTest, EscKeepsTheProposal) {
    preferences.VerifyMode = 2;
    ExpectShown("X.Y.Z.", "X.Y.Z.");
    Type("Other");
    Key(kbEsc);
    // Esc drops "Other", yet the proposal still loses its punctuation on the way to the table.
    EXPECT_EQ(CodeOf("X.Y.Z."), "XYZ");
}

TEST_F(ArtistCodeDialogTest, EmptyCodeIsRefusedUntilCancelled) {
    ExpectShown("Jane Roe", "ROEJANE");
    // The whole code is selected, so a single Del empties the line.
    Key(kbDel);
    Key(kbEnter);
    ExpectMessage("This field can't be left empty.");
    ExpectShown("Jane Roe", "");
    Key(kbEsc);
    EXPECT_EQ(CodeOf("Jane Roe"), "ROEJANE");
    // The error box does not go through RunDialog, and the refused dialog stays open, so one run
    // is counted.
    EXPECT_EQ(dialogsRun, 1);
}

// A code of punctuation and spaces only would be stored as no code: it is refused like an
// empty one, and the dialog stays open for a real code.
TEST_F(ArtistCodeDialogTest, CodeOfOnlyPunctuationIsRefusedAsEmpty) {
    for (const char* typed : {"...", " - ", "(',')"}) {
        SCOPED_TRACE(typed);
        TArtistCodeTable table;
        TModelContext fresh{table, preferences, ArtistCodeDialogVerifier(Runner())};
        dialogsRun = 0;
        Type(typed);
        Key(kbEnter);
        ExpectMessage("This field can't be left empty.");
        Then([this, typed] {
            auto* dialog = dynamic_cast<TArtistCodeDialog*>(app->DeskTop->Current);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dynamic_cast<TNonEmptyLine*>(dialog->Current)->GetText(), typed);
        });
        // Clears the refused text, which the line still holds, before a real code is typed.
        Key(kbCtrlY);
        Type("roe j");
        Key(kbEnter);
        EXPECT_EQ(ArtistCodeOf(fresh, "Jane Roe"), "ROEJ");
        EXPECT_EQ(dialogsRun, 1);
        EXPECT_TRUE(backend.Exhausted());
    }
}

// Sorting tracks by artist may ask for several artists in a row: the first line names each.
TEST_F(ArtistCodeDialogTest, EachDialogNamesItsArtist) {
    // Mode 2 is needed because mode 1 would code "The Owls" without asking.
    preferences.VerifyMode = 2;
    ExpectShown("The Owls", "OWLS");
    Key(kbEnter);
    ExpectShown("Salt & Pepper", "SALT&PEPPER");
    Key(kbEnter);
    // The lookups must come in the order of the script, as each one consumes the keys of its own
    // dialog.
    EXPECT_EQ(CodeOf("The Owls"), "OWLS");
    EXPECT_EQ(CodeOf("Salt & Pepper"), "SALT&PEPPER");
    EXPECT_EQ(dialogsRun, 2);
}

TEST_F(ArtistCodeDialogTest, DialogIsCentredWithItsButtonInTheMiddle) {
    TArtistCodeDialog* shown = nullptr;
    const std::string longName = "Orchestra da Camera Nuova della Citta di Milano";
    // Captured by reference because Execute fills `shown` only just before the dialog runs. Row 1
    // is read as 2 blanks, 34 cells of name, 2 blanks and the frame cell, 39 in all.
    Then([&] {
        // The name is cut to its line; the frame after it stays whole.
        EXPECT_EQ(TextOf(shown, 1, 1, 39),
                  "  " + ("Artist: " + longName).substr(0, 34) + "  " + TextOf(shown, 39, 2, 1));
        // Centred: (80 - 40) / 2 = 20 columns from the left and (23 - 7) / 2 = 8 rows from the
        // top.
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
    // The dialog is destroyed before this returns, so `shown` may be used only by the queued
    // check.
    Execute(std::make_unique<TArtistCodeDialog>(longName), nullptr, shown);
}

TEST_F(ArtistCodeDialogTest, LongCodeScrollsAndComesBackWhole) {
    std::string code(255, 'A');
    // A different last character reveals a code that lost its end.
    code.back() = 'Z';
    TDataRecord data;
    TDataWriter(data).WriteText(code, 255);
    EXPECT_EQ(data.size(), 256u);
    TArtistCodeDialog* shown = nullptr;
    Key(kbEnter);
    // OK is asserted because a cancelled run leaves `data` untouched, and the comparison below
    // would then pass without the dialog having delivered anything.
    ASSERT_EQ(Execute(std::make_unique<TArtistCodeDialog>("Quartetto"), &data, shown), cmOK);
    TDataReader reader(data);
    EXPECT_EQ(reader.ReadText(255), code);
}

} // namespace
