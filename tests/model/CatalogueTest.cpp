// SPDX-License-Identifier: GPL-3.0-or-later
// The change catalogue: amounts, amount texts, neutral changes, the concrete and abstract
// texts of g for all sixteen changes, and the replacement of x.

#include "model/Catalogue.h"
#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The f of most tests. It holds x twice and is a difference, so a forgotten replacement or a
// missing pair of brackets changes the expected text.
const QString F = QStringLiteral("x^3-x");

// The change with catalogue index i; the tables below name changes by their index.
TChangeKind K(int i) {
    // The cast checks nothing, and that is wanted: tests also make codes beyond the table with it,
    // such as 16 or 200.
    return static_cast<TChangeKind>(i);
}
// Also a difference, so it needs brackets in the built term: f - h is "x^3-x - (x-1)", not "x^3-x
// - x-1".
const QString H = QStringLiteral("x-1");

// The pupil's German system: the comma is the decimal separator.
class Catalogue : public ::testing::Test {
protected:
    // Runs before each test, so a test that sets the point as separator does not affect the next
    // one.
    void SetUp() override { SetDecimalSeparator(u','); }
};

// One change at one scroll-bar position, with f = "x^3-x" and h = "x-1".
struct TRowCase {
    int Kind;
    // From 0 to 100. Changes 0, 1, 5 and 6 take position / 20, changes 2 and 8 take 1 + position /
    // 20, and 3 and 7 take position / 100.
    int Position;
    // Matters for changes 4 and 9 to 15, which return it untouched. In the other rows it differs
    // from the result, to show that it is not used.
    float Previous; // the amount before the step
    float Amount;   // the amount after it
    const char16_t* Label;
    bool Neutral;
    const char16_t* Concrete; // LabelNeueFkt
    const char16_t* Abstract; // LabelNeueFktAbstrakt
};

// Changes with an amount have a row at their neutral end too. Change 2 at position 10 gives 1 + 10
// / 20 = 1.5, at position 0 it gives 1 and leaves f as it is. Changes 3 and 7 at position 0 have
// the amount 0, which is not neutral for them: the factor 0 is written out.
const TRowCase RowCases[] = {
    {0, 40, 0, 2, u"Änderung um 2,00", false, u"= x^3-x + 2", u"g(x) = f(x) + 2"},
    {0, 0, 3, 0, u"Änderung um 0,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {1, 1, 0, 0.05f, u"Änderung um 0,05", false, u"= x^3-x - 0,05", u"g(x) = f(x) - 0,05"},
    {1, 0, 1, 0, u"Änderung um 0,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {2, 10, 0, 1.5f, u"Änderung um 1,50", false, u"= 1,5 * (x^3-x)", u"g(x) = 1,5 * f(x)"},
    {2, 0, 0, 1, u"Änderung um 1,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {3, 100, 0, 1, u"Änderung um 1,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {3, 0, 2, 0, u"Änderung um 0,00", false, u"= 0 * (x^3-x)", u"g(x) = 0 * f(x)"},
    {3, 37, 0, 0.37f, u"Änderung um 0,37", false, u"= 0,37 * (x^3-x)", u"g(x) = 0,37 * f(x)"},
    // Mirroring keeps the amount it finds, also the neutral ones of other changes.
    {4, 70, 2.5f, 2.5f, u"Änderung um 2,50", false, u"= - (x^3-x)", u"g(x) = -f(x)"},
    {4, 0, 0, 0, u"Änderung um 0,00", false, u"= - (x^3-x)", u"g(x) = -f(x)"},
    {5, 40, 0, 2, u"Änderung um 2,00", false, u"= (x-2)^3-(x-2)", u"g(x) = f(x-2)"},
    {5, 0, 2, 0, u"Änderung um 0,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {6, 30, 0, 1.5f, u"Änderung um 1,50", false, u"= (x+1,5)^3-(x+1,5)", u"g(x) = f(x+1,5)"},
    {6, 0, 1, 0, u"Änderung um 0,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {7, 50, 0, 0.5f, u"Änderung um 0,50", false, u"= (0,5*x)^3-(0,5*x)", u"g(x) = f(0,5*x)"},
    {7, 100, 0, 1, u"Änderung um 1,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {7, 0, 1, 0, u"Änderung um 0,00", false, u"= (0*x)^3-(0*x)", u"g(x) = f(0*x)"},
    {8, 100, 0, 6, u"Änderung um 6,00", false, u"= (6*x)^3-(6*x)", u"g(x) = f(6*x)"},
    {8, 0, 3, 1, u"Änderung um 1,00", true, u"= x^3-x", u"g(x) = f(x)"},
    {9, 0, 0, 0, u"Änderung um 0,00", false, u"= (-x)^3-(-x)", u"g(x) = f(-x)"},
    {10, 50, 1, 1, u"Änderung um 1,00", false, u"= abs(x^3-x)", u"g(x) = abs(f(x)) = |f(x)|"},
    {11, 50, 0, 0, u"Änderung um 0,00", false, u"= abs(x)^3-abs(x)", u"g(x) = f(abs(x)) = f(|x|)"},
    {12, 0, 0, 0, u"Änderung um 0,00", false, u"= x^3-x + (x-1)", u"g(x) = f(x) + h(x)"},
    {13, 0, 0, 0, u"Änderung um 0,00", false, u"= x^3-x - (x-1)", u"g(x) = f(x) - h(x)"},
    {14, 100, 1, 1, u"Änderung um 1,00", false, u"= (x^3-x) * (x-1)", u"g(x) = f(x) * h(x)"},
    {15, 100, 5, 5, u"Änderung um 5,00", false, u"= (x^3-x) / (x-1)", u"g(x) = f(x) / h(x)"},
};

// Follows the path of a scroll-bar step: the position gives the amount, the amount gives the
// label, and the amount with f and h gives the texts of g.
TEST_F(Catalogue, EveryChangeBuildsItsAmountAndTexts) {
    for (const TRowCase& c : RowCases) {
        SCOPED_TRACE(testing::Message() << "code " << c.Kind << " at " << c.Position);
        const TChangeKind kind = K(c.Kind);
        const float amount = AmountStep(kind, c.Position, c.Previous);
        // Compared without tolerance, because the neutral test relies on exact values such as 0
        // and 1.
        EXPECT_EQ(amount, c.Amount);
        // The label keeps two decimals, "2,00", where the term shows the same amount as "2".
        EXPECT_EQ(AmountLabelText(amount), QString::fromUtf16(c.Label));
        const TRebuildResult r = RebuildNewFunctionTexts(kind, amount, F, H);
        EXPECT_EQ(r.Neutral, c.Neutral);
        EXPECT_EQ(r.ConcreteCaption, QString::fromUtf16(c.Concrete));
        // The term is the caption without its leading "= ", so what is shown and what is computed
        // cannot differ.
        EXPECT_EQ(r.NewTerm, r.ConcreteCaption.mid(2));
        EXPECT_EQ(r.AbstractCaption, QString::fromUtf16(c.Abstract));
    }
}

TEST_F(Catalogue, ChangesWithTwoFunctionsAreNeutralOnlyForAnEmptyH) {
    for (int kind = 12; kind <= 15; ++kind) {
        SCOPED_TRACE(kind);
        // The amount 0 plays no part here; for changes 12 to 15 only h decides.
        const TRebuildResult r = RebuildNewFunctionTexts(K(kind), 0, F, QString());
        EXPECT_TRUE(r.Neutral);
        // A neutral change shows f itself, without added brackets.
        EXPECT_EQ(r.ConcreteCaption, QStringLiteral("= x^3-x"));
        EXPECT_EQ(r.AbstractCaption, QStringLiteral("g(x) = f(x)"));
        // A single blank is a text: the change is built (and the engine reads "( )" as 0).
        EXPECT_FALSE(RebuildNewFunctionTexts(K(kind), 0, F, QStringLiteral(" ")).Neutral);
    }
}

TEST_F(Catalogue, HCountsOnlyForTheChangesWithTwoFunctions) {
    // An empty h field makes no other change neutral, and a filled one goes into no other term.
    EXPECT_EQ(RebuildNewFunctionTexts(K(10), 0, F, QString()).NewTerm,
              QStringLiteral("abs(x^3-x)"));
    // h is filled here, and the sum still uses the amount 2 and not h.
    EXPECT_EQ(RebuildNewFunctionTexts(K(0), 2, F, H).NewTerm, QStringLiteral("x^3-x + 2"));
    EXPECT_FALSE(RebuildNewFunctionTexts(K(4), 0, F, QString()).Neutral);
}

TEST_F(Catalogue, NeutralTestComparesTheStoredAmountExactly) {
    // Just next to the neutral amount the change is built.
    EXPECT_FALSE(IsNeutralChange(K(0), 1e-7f, QString()));
    // The next float above 1. A comparison with a tolerance would take it for neutral.
    EXPECT_FALSE(IsNeutralChange(K(2), std::nextafter(1.0f, 2.0f), QString()));
    EXPECT_TRUE(IsNeutralChange(K(7), 1.0f, QString()));
    // These four changes, the mirrorings and the two with abs, have no neutral amount: neither 0
    // nor 1 switches them off.
    for (int kind : {4, 9, 10, 11}) {
        EXPECT_FALSE(IsNeutralChange(K(kind), 0, QString())) << kind;
        EXPECT_FALSE(IsNeutralChange(K(kind), 1, QString())) << kind;
    }
    // A code beyond the table is not neutral either, so it takes the path of a built change and
    // ends with an empty term.
    EXPECT_FALSE(IsNeutralChange(K(16), 0, QString()));
}

TEST_F(Catalogue, AmountIsNeutralExactlyAtTheOneEndOfTheScrollBar) {
    // Neutral at 0 for 0, 1, 2, 5, 6, 8 and at 100 for 3 and 7, nowhere else.
    for (int kind : {0, 1, 2, 3, 5, 6, 7, 8}) {
        // Changes 3 and 7 are factors from 0 to 1 and reach the neutral 1 at the right end. The
        // others start at their neutral value, 0 for shifts and 1 for the factors 2 and 8.
        const int neutralAt = (kind == 3 || kind == 7) ? 100 : 0;
        for (int p = 0; p <= 100; ++p) {
            // 42 is neutral for none of these changes, so an amount that was merely kept would
            // fail at the neutral end.
            const float amount = AmountStep(K(kind), p, 42);
            ASSERT_EQ(IsNeutralChange(K(kind), amount, QString()), p == neutralAt)
                << kind << " at " << p;
        }
    }
}

TEST_F(Catalogue, SwitchingTheChangeRecomputesOrKeepsTheAmount) {
    // 40 / 20 = 2 for a shift. The same position gives 1 + 40 / 20 = 3 for the stretching two
    // lines on.
    const float shifted = AmountStep(K(0), 40, 0);
    EXPECT_EQ(shifted, 2.0f);
    EXPECT_EQ(AmountStep(K(2), 40, shifted), 3.0f); // no move of the scroll bar needed
    const float mirrored = AmountStep(K(4), 40, shifted);
    // Change 4 has no amount of its own and hands on the 2 it was given. A later switch back to
    // change 0 computes it afresh from the position.
    EXPECT_EQ(mirrored, 2.0f);
    EXPECT_EQ(AmountStep(K(0), 40, mirrored), 2.0f);
    for (int kind = 9; kind < 16; ++kind)
        EXPECT_EQ(AmountStep(K(kind), 77, 4.25f), 4.25f) << kind;
    // A code beyond the table keeps the amount, as the changes without a scroll bar do.
    EXPECT_EQ(AmountStep(K(200), 77, 4.25f), 4.25f);
}

TEST_F(Catalogue, AmountTextDropsTrailingZerosAndTheSeparator) {
    // 3.35f is stored slightly below 3.35, so the text must be rounded to two decimals and not cut
    // off, which would give "3,34".
    const struct {
        float Amount;
        const char* Text;
    } cases[] = {{2.5f, "2,5"}, {2, "2"},      {0.05f, "0,05"}, {0, "0"},
                 {6, "6"},      {1.5f, "1,5"}, {0.1f, "0,1"},   {3.35f, "3,35"}};
    for (const auto& c : cases)
        EXPECT_EQ(AmountText(c.Amount), QString::fromLatin1(c.Text)) << c.Amount;
    // Every amount of the scroll bar keeps two decimals at most and the separator inside.
    for (int p = 0; p <= 100; ++p) {
        // Change 3 runs through 0 to 1 in steps of a hundredth: position 7 gives "0,07", 10 gives
        // "0,1" and 100 gives "1".
        const QString t = AmountText(AmountStep(K(3), p, 0));
        EXPECT_FALSE(t.endsWith(u',')) << p;
        // Only the amount 0 may end in a zero, being nothing but that digit.
        EXPECT_TRUE(t == QStringLiteral("0") || !t.endsWith(u'0')) << p;
    }
}

TEST_F(Catalogue, AmountTextFollowsTheSystemsSeparator) {
    // Replaces the comma set by SetUp. It stays in force until the next SetUp.
    SetDecimalSeparator(u'.');
    EXPECT_EQ(AmountText(2.5f), QStringLiteral("2.5"));
    EXPECT_EQ(AmountText(2), QStringLiteral("2"));
    EXPECT_EQ(AmountLabelText(2.5f), QStringLiteral("Änderung um 2.50"));
    // The separator goes into the term as well as the labels, so the term is written the way the
    // user types numbers.
    EXPECT_EQ(RebuildNewFunctionTexts(K(6), 1.5f, F, H).NewTerm,
              QStringLiteral("(x+1.5)^3-(x+1.5)"));
}

TEST_F(Catalogue, CodesOutsideTheTableBuildNothing) {
    // 16 is the first code after the table; the others lie far beyond it.
    for (int code : {16, 99, 255}) {
        const TChangeKind kind = K(code);
        EXPECT_TRUE(BuildConcreteTerm(kind, F, QStringLiteral("2"), H).isEmpty());
        EXPECT_TRUE(BuildAbstractTerm(kind, QStringLiteral("2")).isEmpty());
        EXPECT_TRUE(ChangePictureFile(kind).isEmpty());
        EXPECT_TRUE(ChangeItemCaption(kind).isEmpty());
        EXPECT_TRUE(ChangeId(kind).isEmpty());
        EXPECT_EQ(ChangeInputPanel(kind), TInputPanel::None);
        EXPECT_EQ(ChangeGroup(kind), -1);
        // The checked way from an index to a kind gives no value, where the cast in K still gives
        // one.
        EXPECT_EQ(ChangeKindAt(code), std::nullopt);
        const TRebuildResult r = RebuildNewFunctionTexts(kind, 0, F, H);
        // The fixed starts of both captions remain, followed by an empty term.
        EXPECT_EQ(r.ConcreteCaption, QStringLiteral("= "));
        EXPECT_EQ(r.AbstractCaption, QStringLiteral("g(x) = "));
    }
}

// ---- The replacement of x ---------------------------------------------------------------

TEST_F(Catalogue, ReplaceCharReplacesEveryCharacterOnceFromTheSourceOnly) {
    // The replacement contains the replaced character itself. It must not be searched again, or
    // the work would never end.
    EXPECT_EQ(ReplaceChar(u'x', QStringLiteral("(x-2)"), F), QStringLiteral("(x-2)^3-(x-2)"));
    // Two matches become "xx" each and the "a" between them stays: "xx" + "a" + "xx".
    EXPECT_EQ(ReplaceChar(u'x', QStringLiteral("xx"), QStringLiteral("xax")),
              QStringLiteral("xxaxx"));
    // No source gives no text, even though the replacement is not empty.
    EXPECT_EQ(ReplaceChar(u'x', QStringLiteral("(x-2)"), QString()), QString());
    // Plain characters: no case folding, no regard for names.
    EXPECT_EQ(ReplaceChar(u'x', QStringLiteral("y"), QStringLiteral("X+exp(x)")),
              QStringLiteral("X+eyp(y)"));
}

TEST_F(Catalogue, XReplacementTakesTheVariableInBothCasesAndSparesFunctionNames) {
    // In brackets, so that powers and factors around x apply to the whole replacement: "2*X^2"
    // becomes "2*(x-2)^2".
    const QString r = QStringLiteral("(x-2)");
    const struct {
        const char* Source;
        const char* Result;
    } cases[] = {
        {"exp(x)", "exp((x-2))"},
        {"EXP(X)", "EXP((x-2))"},
        {"Exp(x)*eXp(X)", "Exp((x-2))*eXp((x-2))"},
        {"2*X^2-x", "2*(x-2)^2-(x-2)"},
        {"e^x", "e^(x-2)"},
        {"pi*x", "pi*(x-2)"},
        {"sqrt(x)+sqr(x)+arctan(x)", "sqrt((x-2))+sqr((x-2))+arctan((x-2))"},
        {"normal(x)+sgn(x)+frac(x)+int(x)", "normal((x-2))+sgn((x-2))+frac((x-2))+int((x-2))"},
        {"sin(cs(x))+cos(x)+tan(x)+ln(x)+log(x)+abs(x)",
         "sin(cs((x-2)))+cos((x-2))+tan((x-2))+ln((x-2))+log((x-2))+abs((x-2))"},
        {"a*x + b", "a*(x-2) + b"},
        {"x x", "(x-2) (x-2)"},
        {"expexp(x)", "expexp((x-2))"},
        {"", ""},
        {"3", "3"},
    };
    // The results show that names keep their own spelling, upper or lower case, while the variable
    // takes that of the replacement. An x inside a name such as "expexp" stays.
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceVariableX(r, QString::fromLatin1(c.Source)), QString::fromLatin1(c.Result))
            << c.Source;
    // Characters the engine does not fold are left as they are.
    EXPECT_EQ(ReplaceVariableX(r, QStringLiteral("×x²")), QStringLiteral("×(x-2)²"));
}

TEST_F(Catalogue, EveryXReplacingChangeSparesFunctionNames) {
    // Holds both kinds of x: the small one inside the name must stay, the capital one is the
    // variable and must go.
    const QString f = QStringLiteral("exp(X)");
    const struct {
        int Kind;
        float Amount;
        const char* G;
    } cases[] = {{5, 2, "exp((x-2))"}, {6, 1.5f, "exp((x+1,5))"}, {7, 0.5f, "exp((0,5*x))"},
                 {8, 3, "exp((3*x))"}, {9, 0, "exp((-x))"},       {11, 0, "exp(abs(x))"}};
    // h is passed along but must not appear in any of the results. Change 6 also shows the comma
    // of the amount inside the replacement, "(x+1,5)".
    for (const auto& c : cases)
        EXPECT_EQ(RebuildNewFunctionTexts(K(c.Kind), c.Amount, f, H).NewTerm,
                  QString::fromLatin1(c.G))
            << c.Kind;
}

TEST_F(Catalogue, XReplacingChangeOfAnEmptyFIsEmpty) {
    // The six changes that work by replacing x. Without an x in f there is nothing to put brackets
    // or an amount around.
    for (int kind : {5, 6, 7, 8, 9, 11}) {
        // 0.5 is neutral for none of them, so the empty result comes from building the term and
        // not from the neutral shortcut.
        const TRebuildResult r = RebuildNewFunctionTexts(K(kind), 0.5f, QString(), H);
        EXPECT_TRUE(r.NewTerm.isEmpty()) << kind;
        EXPECT_EQ(r.ConcreteCaption, QStringLiteral("= ")) << kind;
    }
}

// ---- The built terms mean what the change says -----------------------------------------

double ValueOf(const QString& term, double x) {
    // The term goes through the program's own parser, so a text that looks right but cannot be
    // read is noticed as well.
    TTBaum tree(ToAnsi(term));
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The term is
    // part of the message.
    EXPECT_TRUE(tree.IsOk()) << term.toStdString() << ": " << tree.ErrorText();
    return tree.Evaluate(x);
}

TEST_F(Catalogue, BuiltTermsComputeTheChangedFunction) {
    // f with a function name that holds an x, written partly upper-case.
    const QString f = QStringLiteral("X^3-exp(x/4)");
    // f and h written once more in C++, independent of the parser and of the text replacement.
    // They must be kept in step with the string f above and with H.
    const auto fv = [](double x) { return x * x * x - std::exp(x / 4); };
    const auto hv = [](double x) { return x - 1; };
    const struct {
        int Kind;
        // Odd positions, so that most amounts have two decimals: 37 gives 1.85 for a shift, 33
        // gives 0.33 for the factor of change 7.
        int Position;
        // The expected g at x for the amount a. Changes without an amount ignore a.
        std::function<double(double x, double a)> G;
    } cases[] = {
        {0, 37, [&](double x, double a) { return fv(x) + a; }},
        {1, 63, [&](double x, double a) { return fv(x) - a; }},
        {2, 21, [&](double x, double a) { return a * fv(x); }},
        {3, 45, [&](double x, double a) { return a * fv(x); }},
        {4, 0, [&](double x, double) { return -fv(x); }},
        {5, 83, [&](double x, double a) { return fv(x - a); }},
        {6, 17, [&](double x, double a) { return fv(x + a); }},
        {7, 33, [&](double x, double a) { return fv(a * x); }},
        {8, 99, [&](double x, double a) { return fv(a * x); }},
        {9, 0, [&](double x, double) { return fv(-x); }},
        {10, 0, [&](double x, double) { return std::fabs(fv(x)); }},
        {11, 0, [&](double x, double) { return fv(std::fabs(x)); }},
        {12, 0, [&](double x, double) { return fv(x) + hv(x); }},
        {13, 0, [&](double x, double) { return fv(x) - hv(x); }},
        {14, 0, [&](double x, double) { return fv(x) * hv(x); }},
        {15, 0, [&](double x, double) { return fv(x) / hv(x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The previous amount 0.75 is simply kept by the changes without an amount.
        const float amount = AmountStep(K(c.Kind), c.Position, 0.75f);
        const TRebuildResult r = RebuildNewFunctionTexts(K(c.Kind), amount, f, H);
        // A neutral change would give f itself, and the comparison would then say nothing about
        // the change.
        ASSERT_FALSE(r.Neutral);
        // The term carries the amount as its text shows it: two decimals.
        const double a = std::round(double(amount) * 100) / 100;
        // Both signs and 0, so that the mirrorings and abs have an effect. 1 is left out, because
        // h is 0 there and change 15 divides by it.
        for (double x : {-2.5, -1.0, 0.0, 0.5, 2.0, 3.25}) {
            const double expected = c.G(x, a);
            // The tolerance grows with the value and does not fall below 1e-9, so results close to
            // 0 can be compared too.
            EXPECT_NEAR(ValueOf(r.NewTerm, x), expected, 1e-9 * (1 + std::fabs(expected)))
                << r.NewTerm.toStdString() << " at " << x;
        }
    }
}

// ---- Table data of the palette ------------------------------------------------------------

TEST_F(Catalogue, GroupsItemsCodesAndPanelsAgree) {
    // In the order of the codes, like the lists below: position i in each belongs to change i.
    const char16_t* captions[] = {u"Verschieben nach oben",
                                  u"Verschieben nach unten",
                                  u"Strecken (in y-Richtung)",
                                  u"Stauchen (in y-Richtung)",
                                  u"Spiegeln an der x-Achse",
                                  u"Verschieben nach rechts",
                                  u"Verschieben nach links",
                                  u"Strecken in x-Richtung",
                                  u"Stauchen in x-Richtung",
                                  u"Spiegeln an der y-Achse",
                                  u"untere hochspiegeln",
                                  u"rechte linksspiegeln",
                                  u"Summe f + h",
                                  u"Differenz f - h",
                                  u"Produkt f * h",
                                  u"Quotient f / h"};
    const char* pictures[] = {"Schaubild-nach-oben.bmp",
                              "Schaubild-nach-unten.bmp",
                              "Schaubild-y-strecken.bmp",
                              "Schaubild-y-stauchen.bmp",
                              "Schaubild-spiegeln-x-achse.bmp",
                              "Schaubild-nach-rechts.bmp",
                              "Schaubild-nach-links.bmp",
                              "Schaubild-x-strecken.bmp",
                              "Schaubild-x-stauchen.bmp",
                              "Schaubild-spiegeln-y-achse.bmp",
                              "Schaubild-Betrag.bmp",
                              "Schaubild-rechts-doppelt.bmp",
                              "Schaubild-Summe.bmp",
                              "Schaubild-Differenz.bmp",
                              "Schaubild-Produkt.bmp",
                              "Schaubild-Quotient.bmp"};
    // Group and item together name a change: code 11 is item 1 of group 2. Items count from 0
    // again in each group.
    const int groups[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3};
    const int items[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 0, 1, 2, 3};
    // 1 for the changes with an amount, 0 for those that need no input, and 2 for the four that
    // need h.
    const int panels[] = {1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 2, 2, 2, 2};
    for (int i = 0; i < ChangeKindCount; ++i) {
        SCOPED_TRACE(i);
        const TChangeKind kind = K(i);
        // There and back again: index, group with item, and session name must each lead to the
        // same kind.
        EXPECT_EQ(ChangeKindAt(i), kind);
        EXPECT_EQ(ChangeItemCaption(kind), QString::fromUtf16(captions[i]));
        EXPECT_EQ(ChangePictureFile(kind), QString::fromLatin1(pictures[i]));
        EXPECT_EQ(ChangeGroup(kind), groups[i]);
        EXPECT_EQ(ChangeItemIndex(kind), items[i]);
        EXPECT_EQ(static_cast<int>(ChangeInputPanel(kind)), panels[i]);
        // The reverse of the two lookups above. A change moved to another group must be moved in
        // both directions.
        EXPECT_EQ(ChangeKindOf(groups[i], items[i]), kind);
        // The session name is the picture's name in lower case.
        EXPECT_EQ(QStringLiteral("schaubild-") + ChangeId(kind) + QStringLiteral(".bmp"),
                  ChangePictureFile(kind).toLower());
        // Session names have to be unique and stable, since a kind is found again by this text.
        EXPECT_EQ(ChangeKindOfId(ChangeId(kind)), kind);
    }
    // Upper and lower case count: only "nach-oben" would be found. An empty name finds nothing
    // either.
    EXPECT_EQ(ChangeKindOfId(QStringLiteral("Nach-Oben")), std::nullopt);
    EXPECT_EQ(ChangeKindOfId(QString()), std::nullopt);
}

TEST_F(Catalogue, GroupTable) {
    // The blank at the end of two captions belongs to the expected text. The item counts 5, 5, 2
    // and 4 add up to the sixteen changes.
    const struct {
        const char16_t* Caption;
        std::uint32_t Color;
        int Items;
        int Left;
    } rows[] = {{u"Einfache Änderung ", 0xFFCACA, 5, 6},
                {u"x - Ersetzen", 0xFFBFBF, 5, 156},
                {u"Betrag", 0xFFB5B5, 2, 304},
                {u"Zwei Funktionen ", 0xFFAAAA, 4, 456}};
    for (int g = 0; g < ChangeGroupCount; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(ChangeGroupCaption(g), QString::fromUtf16(rows[g].Caption));
        EXPECT_EQ(ChangeGroupColor(g), rows[g].Color);
        EXPECT_EQ(ChangeGroupItemCount(g), rows[g].Items);
        EXPECT_EQ(ChangeGroupDesignedLeft(g), rows[g].Left);
        // One bit per group, 1, 2, 4 and 8, so that several groups fit into one number.
        EXPECT_EQ(ChangeGroupBit(g), 1 << g);
    }
    // Numbers outside the table give harmless values, an empty caption and no bit, and not an
    // access beyond the table.
    EXPECT_TRUE(ChangeGroupCaption(4).isEmpty());
    EXPECT_EQ(ChangeGroupBit(-1), 0);
}

TEST_F(Catalogue, SelectionWithoutItemOrFromAnotherSender) {
    // No item selected: no code, the caller keeps ChangeKind.
    for (int g = 0; g < ChangeGroupCount; ++g)
        EXPECT_EQ(ChangeKindOf(g, -1), std::nullopt) << g;
    // An index beyond the group's items is no code either.
    EXPECT_EQ(ChangeKindOf(2, 2), std::nullopt);
    // Group 0 has the items 0 to 4. Index 5 must not run on into the first change of group 1.
    EXPECT_EQ(ChangeKindOf(0, 5), std::nullopt);
    // Any other sender counts as "Zwei Funktionen ".
    EXPECT_EQ(ChangeKindOf(-1, 0), TChangeKind::Summe);
    // Unknown groups are treated like group 3, whose changes start at code 12: item 3 is 12 + 3 =
    // 15. The limit of four items holds there too, so item 4 gives nothing.
    EXPECT_EQ(ChangeKindOf(7, 3), TChangeKind::Quotient);
    EXPECT_EQ(ChangeKindOf(7, 4), std::nullopt);
}

} // namespace
