#include "ModelFixture.h"
#include "host/CaseText.h"
#include "model/Normalise.h"

#include <gtest/gtest.h>

namespace {

struct TNormaliseCase {
    std::string Name;
    std::string Code;
    bool Uncertain;
    friend void PrintTo(const TNormaliseCase& c, std::ostream* os) {
        *os << QuotedCaseText(c.Name);
    }
};

class NormaliseTest : public ::testing::TestWithParam<TNormaliseCase> {};

TEST_P(NormaliseTest, MakesCodeAndTellsWhetherItGuessed) {
    bool uncertain = false;
    EXPECT_EQ(Normalise(GetParam().Name, uncertain), GetParam().Code);
    EXPECT_EQ(uncertain, GetParam().Uncertain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTest,
    ::testing::Values(
        TNormaliseCase{"Quartetto", "QUARTETTO", false}, TNormaliseCase{"X.Y.Z.", "X.Y.Z.", false},
        TNormaliseCase{"The", "THE", false}, TNormaliseCase{"The Owls", "OWLS", false},
        TNormaliseCase{"Owls", "OWLS", false}, TNormaliseCase{"I Gatti", "GATTI", false},
        TNormaliseCase{"Jane Roe", "ROEJANE", true}, TNormaliseCase{"Roe, Jane", "JANEROE,", true},
        TNormaliseCase{"Casa de Sol", "DESOLCASA", true},
        // Only the first " DE " joins; the later one stays, and three words run together.
        TNormaliseCase{"Casa de Sol de Mar", "CASADESOLDEMAR", true},
        TNormaliseCase{"Salt & Pepper", "SALT&PEPPER", false},
        TNormaliseCase{"Rock, Paper & Glass", "PAPERROCK,&GLASS", true},
        TNormaliseCase{"Salt &Pepper", "&PEPPERSALT", true},
        TNormaliseCase{"The Night Owls", "NIGHTOWLS", true},
        TNormaliseCase{"Orchestra da Camera Nuova", "ORCHESTRADACAMERANUOVA", true},
        TNormaliseCase{"I Can't Stop Now", "CANTSTOPNOW", true},
        // Accents are transliterated first: a final accented vowel gains an apostrophe.
        TNormaliseCase{"Citt\x85", "CITTA'", false}, TNormaliseCase{"CITTA'", "CITTA'", false},
        TNormaliseCase{"\x99sten Bj\x94rk", "BJOERKOESTEN", true},
        // The parts around the first ampersand are coded on their own.
        TNormaliseCase{"The Owls & Jane Roe", "OWLS&ROEJANE", true},
        TNormaliseCase{"A & B & C", "A&B&C", false}, TNormaliseCase{"", "", false}));

TEST(NormaliseTest, NeverClearsUncertain) {
    bool uncertain = true;
    Normalise("Quartetto", uncertain);
    EXPECT_TRUE(uncertain);
}

TEST(NormaliseTest, CodeIsCutTo255Characters) {
    bool uncertain = false;
    EXPECT_EQ(Normalise(std::string(300, 'q'), uncertain), std::string(255, 'Q'));
}

class ArtistCodeTest : public ModelFixture {};

struct TVerifyCase {
    uint16_t VerifyMode;
    std::string Artist;
    std::optional<std::string> Answer; // what the user leaves in the line; nothing: Esc
    bool Asked;
    std::string Code;
    friend void PrintTo(const TVerifyCase& c, std::ostream* os) {
        *os << "mode " << c.VerifyMode << ", " << QuotedCaseText(c.Artist);
    }
};

class VerifyModeTest : public ModelFixture, public ::testing::WithParamInterface<TVerifyCase> {};

TEST_P(VerifyModeTest, ShowsCodesAsVerifyModeSays) {
    Preferences.VerifyMode = GetParam().VerifyMode;
    VerifyAnswer = GetParam().Answer;
    EXPECT_EQ(ArtistCodeOf(context, GetParam().Artist), GetParam().Code);
    EXPECT_EQ(Shown.size(), GetParam().Asked ? 1U : 0U);
    ASSERT_EQ(Codes.Count(), 1);
    EXPECT_EQ(Codes.At(0)->Code(), GetParam().Code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyModeTest,
    ::testing::Values(
        // Never asked: stored exactly as made, full stops included.
        TVerifyCase{0, "Jane Roe", "Other", false, "ROEJANE"},
        TVerifyCase{0, "X.Y.Z.", std::nullopt, false, "X.Y.Z."},
        // Uncertain codes only.
        TVerifyCase{1, "The Owls", "Other", false, "OWLS"},
        TVerifyCase{1, "Jane Roe", "Roe Jane", true, "ROEJANE"},
        TVerifyCase{1, "X.Y.Z.", std::nullopt, false, "X.Y.Z."},
        // Always: a shown code is upper-cased and stripped, also when the user keeps it.
        TVerifyCase{2, "X.Y.Z.", std::nullopt, true, "XYZ"},
        TVerifyCase{2, "Rock, Paper & Glass", std::nullopt, true, "PAPERROCK&GLASS"},
        TVerifyCase{2, "Quartetto", "quartet (jazz)", true, "QUARTETJAZZ"}));

TEST_F(ArtistCodeTest, ShowsTheProposedCodeWithTheArtistAsTyped) {
    Preferences.VerifyMode = 1;
    ArtistCodeOf(context, "Jane roe");
    EXPECT_EQ(Shown, std::vector<std::string>{"ROEJANE"});
    EXPECT_EQ(ShownArtists, std::vector<std::string>{"Jane roe"});
}

// Tracks without an artist are sorted by artist too: no entry is made and nothing is asked.
TEST_F(ArtistCodeTest, EmptyArtistHasTheEmptyCodeWithoutEntryOrQuestion) {
    Codes.Insert(std::make_shared<TArtistCode>("QUARTETTO", "QUARTETTO"));
    Codes.SetModified(false);
    Preferences.VerifyMode = 2;
    VerifyAnswer = "Someone";
    EXPECT_EQ(ArtistCodeOf(context, ""), "");
    EXPECT_EQ(Codes.Count(), 1);
    EXPECT_FALSE(Codes.Modified());
    EXPECT_TRUE(Shown.empty());
}

TEST_F(ArtistCodeTest, WithoutVerifierNothingIsAskedAndCodeStaysAsMade) {
    context.VerifyArtistCode = nullptr;
    Preferences.VerifyMode = 2;
    EXPECT_EQ(ArtistCodeOf(context, "X.Y.Z."), "X.Y.Z.");
}

TEST_F(ArtistCodeTest, KnownArtistInAnyCaseIsNotAskedAgain) {
    Preferences.VerifyMode = 2;
    VerifyAnswer = "Owls Jane";
    EXPECT_EQ(ArtistCodeOf(context, "Jane Roe"), "OWLSJANE");
    EXPECT_EQ(ArtistCodeOf(context, "JANE ROE"), "OWLSJANE");
    EXPECT_EQ(ArtistCodeOf(context, "jane roe"), "OWLSJANE");
    EXPECT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Codes.Count(), 1);
    EXPECT_EQ(Codes.At(0)->Name(), "JANE ROE");
}

TEST_F(ArtistCodeTest, TypingsDifferingInAccentsAreTwoEntriesWithOneCode) {
    EXPECT_EQ(ArtistCodeOf(context, "Citt\x85"), "CITTA'");
    EXPECT_EQ(ArtistCodeOf(context, "CITTA'"), "CITTA'");
    ASSERT_EQ(Codes.Count(), 2);
    // Byte order of names: "CITTA'" before "CITT\x85".
    EXPECT_EQ(Codes.At(0)->Name(), "CITTA'");
    EXPECT_EQ(Codes.At(1)->Name(), "CITT\x85");
}

TEST_F(ArtistCodeTest, OnlyAddingMarksTheTableModified) {
    Codes.Insert(std::make_shared<TArtistCode>("QUARTETTO", "QUARTETTO"));
    Codes.SetModified(false);
    ArtistCodeOf(context, "Quartetto");
    EXPECT_FALSE(Codes.Modified());
    ArtistCodeOf(context, "The Owls");
    EXPECT_TRUE(Codes.Modified());
}

TEST_F(ArtistCodeTest, NewTableHasLimit20AndDelta5) {
    EXPECT_EQ(Codes.Limit(), 20);
    EXPECT_EQ(Codes.Delta(), 5);
    EXPECT_FALSE(Codes.Duplicates());
    EXPECT_FALSE(Codes.Modified());
}

// A table that cannot grow, full at the most entries a collection holds or with a Delta of 0:
// the new artist still gets its code, the entry is reported by name and code, and the table
// stays as it was.
TEST_F(ArtistCodeTest, AnEntryTheFullTableCannotTakeIsReportedAndItsCodeStillServes) {
    struct TCase {
        const char* Name;
        int Limit;
        int Delta;
        int Entries;
    };
    for (const TCase& full : {TCase{"most entries", MaxCollectionSize, 5, MaxCollectionSize},
                              TCase{"delta 0", 3, 0, 3}}) {
        TArtistCodeTable table(full.Limit, full.Delta);
        for (int i = 0; i < full.Entries; ++i) {
            const std::string name = "A" + std::to_string(100000 + i);
            ASSERT_EQ(table.Insert(std::make_shared<TArtistCode>(name, name)),
                      TInsertResult::Inserted);
        }
        table.SetModified(false);
        std::vector<std::string> reported;
        table.SetNotKeptReport([&reported](const TArtistCode& entry) {
            reported.push_back(entry.Name() + "=" + entry.Code());
        });
        TModelContext fullContext{table, Preferences, {}};

        EXPECT_EQ(ArtistCodeOf(fullContext, "Jane Roe"), "ROEJANE") << full.Name;
        EXPECT_EQ(reported, std::vector<std::string>{"JANE ROE=ROEJANE"}) << full.Name;
        EXPECT_EQ(table.Count(), full.Entries) << full.Name;
        EXPECT_EQ(table.FindArtist("Jane Roe"), nullptr) << full.Name;
        EXPECT_FALSE(table.Modified()) << full.Name;
    }
}

// What a table holds, as "NAME=CODE" entries in order.
std::string Entries(const TArtistCodeTable& table) {
    std::string text;
    for (const auto& entry : table) {
        text += (text.empty() ? "" : " ") + entry->Name() + "=" + entry->Code();
    }
    return text;
}

// The table as read at start holds ROE; this run adds OWLS and JANE, while the file gained
// JANE (coded otherwise) and ZED from another program and lost ROE.
TEST_F(ArtistCodeTest, OnlyTheCodesAddedInThisRunAreTakenAndTheyWin) {
    Codes.Insert(std::make_shared<TArtistCode>("ROE", "ROE"));
    Codes.SetModified(false);
    ArtistCodeOf(context, "The Owls");
    Codes.Insert(std::make_shared<TArtistCode>("JANE", "MINE"));

    TArtistCodeTable file;
    file.Insert(std::make_shared<TArtistCode>("JANE", "THEIRS"));
    file.Insert(std::make_shared<TArtistCode>("ZED", "ZED"));
    EXPECT_TRUE(file.TakeAddedFrom(Codes));
    EXPECT_EQ(Entries(file), "JANE=MINE THE OWLS=OWLS ZED=ZED");

    // Once written, nothing counts as added any more.
    Codes.SetModified(false);
    TArtistCodeTable later;
    EXPECT_TRUE(later.TakeAddedFrom(Codes));
    EXPECT_EQ(later.Count(), 0);
}

} // namespace
