// SPDX-License-Identifier: GPL-3.0-or-later
// A family of graphs: the typed list of amounts with its refusals, the default list, and the
// members' terms, colours and labels.

#include "model/GraphFamily.h"
#include "model/ColorVision.h"
#include "toolkit/Locale.h"

#include <gtest/gtest.h>

namespace {

// Follows a family from its change kind to its graphs. Default texts go back through the parser,
// typed lists come out either as amounts or as a refusal with its exact message, and FamilyMembers
// gets its amounts directly, without the parser. The fixture sets the decimal comma before each
// test, because the default texts, messages, terms and labels compared here are all written with
// it.
class GraphFamily : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

// The first amount is the lower end of the kind's range and the step fits its width: 0 to 5 gives
// 0 to 4 by ones, 0 to 1 gives 0 to 0,8 by 0,2.
TEST_F(GraphFamily, DefaultListIsFiveAmountsFromTheStartOfTheRange) {
    EXPECT_EQ(DefaultFamilyAmountsText(TChangeKind::NachOben), QStringLiteral("0; 1; 2; 3; 4"));
    EXPECT_EQ(DefaultFamilyAmountsText(TChangeKind::YStrecken), QStringLiteral("1; 2; 3; 4; 5"));
    EXPECT_EQ(DefaultFamilyAmountsText(TChangeKind::YStauchen),
              QStringLiteral("0; 0,2; 0,4; 0,6; 0,8"));
    EXPECT_TRUE(DefaultFamilyAmountsText(TChangeKind::Summe).isEmpty());
    // Every default list is taken as it stands.
    for (int i = 0; i < ChangeKindCount; ++i) {
        const TChangeKind kind = *ChangeKindAt(i);
        const QString text = DefaultFamilyAmountsText(kind);
        // An empty default marks a kind without an amount, which the parser would refuse.
        if (text.isEmpty()) continue;
        const TFamilyAmounts r = ParseFamilyAmounts(kind, text);
        EXPECT_TRUE(r.Ok) << ChangeId(kind).toStdString() << ": " << r.Message.toStdString();
        EXPECT_EQ(r.Amounts.size(), 5u);
    }
}

TEST_F(GraphFamily, ListTakesSemicolonsWithDecimalCommaOrPoint) {
    // Spaces around an item are dropped and the empty item in ";;" is skipped, so four amounts
    // remain.
    const TFamilyAmounts r =
        ParseFamilyAmounts(TChangeKind::NachRechts, QStringLiteral(" 0;1,5 ; 2.25;;5; "));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Amounts, (std::vector<float>{0, 1.5f, 2.25f, 5}));
    EXPECT_TRUE(r.Message.isEmpty());
    // The limit itself is still allowed, repeated amounts are accepted, and the trailing semicolon
    // adds no item.
    EXPECT_TRUE(
        ParseFamilyAmounts(TChangeKind::NachOben, QStringLiteral("1;").repeated(kMaxFamilyMembers))
            .Ok);
}

TEST_F(GraphFamily, BadListIsRefusedWithAGermanMessage) {
    struct Case {
        TChangeKind Kind;
        const char* Text;
        const char* Message;
    };
    // The message quotes the offending item, not the whole list: "1;2;7" names only 7. With commas
    // as separators, "1, 2, 3" is a single item that is no number, hence the added hint. 1e999
    // counts as out of range, not as unreadable.
    const Case cases[] = {
        {TChangeKind::NachOben, "", "Bitte mindestens einen Betrag eingeben; mehrere Beträge "
                                    "werden durch Semikolons getrennt, zum Beispiel 0; 1; 2."},
        {TChangeKind::NachOben, " ; ;", "Bitte mindestens einen Betrag eingeben; mehrere Beträge "
                                        "werden durch Semikolons getrennt, zum Beispiel 0; 1; 2."},
        {TChangeKind::NachOben, "1;2;7", "\"7\" liegt außerhalb. Der Betrag muss zwischen 0 und 5 liegen."},
        {TChangeKind::YStrecken, "2; 0,5", "\"0,5\" liegt außerhalb. Der Betrag muss zwischen 1 und 6 liegen."},
        {TChangeKind::YStauchen, "-0,1", "\"-0,1\" liegt außerhalb. Der Betrag muss zwischen 0 und 1 liegen."},
        {TChangeKind::NachOben, "1; zwei", "\"zwei\" ist keine Zahl. Der Betrag muss zwischen 0 und 5 liegen."},
        {TChangeKind::NachOben, "1, 2, 3",
         "\"1, 2, 3\" ist keine Zahl. Der Betrag muss zwischen 0 und 5 liegen. Mehrere Beträge "
         "werden durch Semikolons getrennt."},
        {TChangeKind::NachOben, "1e999", "\"1e999\" liegt außerhalb. Der Betrag muss zwischen 0 und 5 liegen."},
        {TChangeKind::Summe, "1", "Diese Änderung hat keinen Betrag."},
        {TChangeKind::SpiegelnXAchse, "1", "Diese Änderung hat keinen Betrag."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TFamilyAmounts r = ParseFamilyAmounts(c.Kind, QString::fromUtf8(c.Text));
        EXPECT_FALSE(r.Ok);
        // One bad item discards the good ones too; no partial list is returned.
        EXPECT_TRUE(r.Amounts.empty());
        EXPECT_EQ(r.Message, QString::fromUtf8(c.Message));
    }
    const TFamilyAmounts r = ParseFamilyAmounts(
        TChangeKind::NachOben, QStringLiteral("1;").repeated(kMaxFamilyMembers + 1));
    EXPECT_FALSE(r.Ok);
    // The 20 and 21 are spelled out, so a new kMaxFamilyMembers needs a new text here.
    EXPECT_EQ(r.Message,
              QStringLiteral("Eine Schar hat höchstens 20 Graphen, die Liste nennt 21 Beträge."));
}

TEST_F(GraphFamily, MembersGetTheirTermsColoursFromLightToDarkAndLabels) {
    const std::vector<TFamilyMember> m = FamilyMembers(
        TChangeKind::NachRechts, {0, 1, 2.5f}, QStringLiteral("x^2"), QString(), clRed);
    // Stops the test here, as the indexing below needs three members.
    ASSERT_EQ(m.size(), 3u);
    // The neutral amount gives f itself.
    EXPECT_EQ(m[0].Term, QStringLiteral("x^2"));
    EXPECT_EQ(m[1].Term, QStringLiteral("(x-1)^2"));
    EXPECT_EQ(m[2].Term, QStringLiteral("(x-2,5)^2"));
    EXPECT_EQ(m[1].Label, QStringLiteral("a = 1"));
    EXPECT_EQ(m[2].Label, QStringLiteral("a = 2,5"));
    EXPECT_EQ(m[2].AmountText, QStringLiteral("2,5"));
    // A larger L is lighter, so colours darken in list order.
    EXPECT_GT(LabOf(m[0].Color).L, LabOf(m[1].Color).L);
    EXPECT_GT(LabOf(m[1].Color).L, LabOf(m[2].Color).L);
    EXPECT_TRUE(FamilyMembers(TChangeKind::NachOben, {}, QStringLiteral("x"), {}, clRed).empty());
}

} // namespace
