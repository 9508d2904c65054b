// SPDX-License-Identifier: GPL-3.0-or-later
// The way of the changes: the steps as the pupil reads them, the undo, the way in one formula
// (checked against the last step's concrete term with the engine), the swap of two steps, the
// way's JSON and the command line's "--weg".

#include "model/ChangeWay.h"
#include "model/Practice.h"
#include "model/WayCommand.h"

#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using K = TChangeKind;

// Each test starts with the comma as the decimal separator. The setting lives outside the fixture,
// so a test that switches to the point leaves it behind, and SetUp of the next test in this
// fixture puts the comma back.
class ChangeWayTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

// The order of `steps` matters: each one is applied to the function the steps before it have
// produced, so the same list in another order may be another function.
TChangeWay Way(const QString& f0, const std::vector<TWayStep>& steps) {
    TChangeWay way(f0);
    for (const TWayStep& s : steps)
        way.Append(s);
    return way;
}

// The pupil's way "first 2 to the right, then stretched by 3, then 1 up".
TChangeWay Example() {
    // From x^2 the steps lead to 3 * ((x-2)^2) + 1, which is 1 at x = 2 and 4 at x = 3. Several
    // tests below spell out this way's texts, so a change here has to be carried into all of them.
    return Way(u"x^2"_qs, {{K::NachRechts, 2, {}}, {K::YStrecken, 3, {}}, {K::NachOben, 1, {}}});
}

// Both terms give the same function at the practice check's 201 points of -5 ... 5.
::testing::AssertionResult SameFunction(const QString& a, const QString& b) {
    // Works on the terms' values, not on their texts, so two different spellings of one function
    // count as equal. It returns an AssertionResult so that a failing EXPECT_TRUE prints both
    // terms.
    TTBaum ta, tb;
    ta.SetTerm(ToAnsi(a));
    tb.SetTerm(ToAnsi(b));
    // A term the engine can't read fails with a message of its own; without this check the
    // comparison below would run on a tree that holds no function.
    if (!ta.IsOk() || !tb.IsOk())
        return ::testing::AssertionFailure() << "no term: " << a.toStdString() << " / " << b.toStdString();
    if (SameFunctionOnFrame(ta, tb, TRanges{})) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toStdString() << " differs from " << b.toStdString();
}

// Follows one way through its whole life: reading the steps, recognising its last term, undoing
// down to f₀ and starting anew.
TEST_F(ChangeWayTest, TheStepsAsThePupilReadsThem) {
    TChangeWay way = Example();
    EXPECT_EQ(way.F0Line(), u"f₀(x) = x^2"_qs);
    const std::vector<TWayStepView> v = way.StepViews();
    // Has to stop the test on a wrong count, because the lines below index v[0] to v[2].
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Line, u"1. Verschieben nach rechts um 2:  f₁(x) = f₀(x-2)"_qs);
    // From the second step on, a line gives the function twice: first through the step before (3 *
    // f₁(x)), then traced back to f₀ (3 * f₀(x-2)). In the first step both forms are f₀(x-2), so
    // it appears once.
    EXPECT_EQ(v[1].Line, u"2. Strecken (in y-Richtung) um 3:  f₂(x) = 3 * f₁(x) = 3 * f₀(x-2)"_qs);
    EXPECT_EQ(v[2].Line, u"3. Verschieben nach oben um 1:  f₃(x) = f₂(x) + 1 = 3 * f₀(x-2) + 1"_qs);
    EXPECT_EQ(v[2].Term, u"3 * ((x-2)^2) + 1"_qs);
    EXPECT_EQ(v[0].Rule, RuleSentence(K::NachRechts, 2));
    // Each term is the one "Änderung übernehmen" puts into the f field.
    EXPECT_EQ(v[1].Term, RebuildNewFunctionTexts(K::YStrecken, 3, v[0].Term, {}).NewTerm);
    EXPECT_EQ(way.LastTerm(), v[2].Term);
    // A way follows a term when it is the result of the last step. The start term x^2 no longer
    // counts once there are steps.
    EXPECT_TRUE(way.Follows(v[2].Term));
    EXPECT_FALSE(way.Follows(u"x^2"_qs));

    // Back one step, and another: f is the step before's function; then nothing to take back.
    EXPECT_EQ(way.UndoLast(), v[1].Term);
    EXPECT_EQ(way.UndoLast(), v[0].Term);
    EXPECT_EQ(way.UndoLast(), u"x^2"_qs);
    EXPECT_EQ(way.UndoLast(), std::nullopt);
    // The undos above have emptied the way, so a step is put in first; otherwise IsEmpty() after
    // Start would hold even if Start cleared nothing.
    way.Append({K::NachOben, 1, {}});
    way.Start(u"sin(x)"_qs);
    EXPECT_TRUE(way.IsEmpty());
    EXPECT_EQ(way.F0(), u"sin(x)"_qs);
}

// Steps with |f|, f(|x|) and second functions stay nested, bracketed as they bind; the way's
// second functions are told apart when there are several; a change that leaves f is a step
// that keeps the function.
TEST_F(ChangeWayTest, NestedStepsAreBracketed) {
    // Here the index in `v` is one less than the step's number: v[2] is step 3 (the stretch), v[4]
    // step 5 (the product), v[6] step 7 (the mirroring) and v[8] step 9.
    const TChangeWay way = Way(u"x^2"_qs, {{K::NachRechts, 2, {}},
                                           {K::NachOben, 1, {}},
                                           {K::YStrecken, 3, {}},
                                           {K::Betrag, 0, {}},
                                           {K::Produkt, 0, u"sin(x)"_qs},
                                           {K::RechtsDoppelt, 0, {}},
                                           {K::SpiegelnXAchse, 0, {}},
                                           {K::Summe, 0, u"x"_qs},
                                           {K::NachLinks, 0, {}}});
    const std::vector<TWayStepView> v = way.StepViews();
    // The shift up came before the stretch, so the factor 3 also takes the 1, and the sum needs
    // its brackets. In Example() the shift comes last and the brackets fall away.
    EXPECT_EQ(v[2].AbstractInF0, u"3 * (f₀(x-2) + 1)"_qs);
    EXPECT_EQ(v[4].Abstract, u"f₄(x) * h₁(x)"_qs);
    EXPECT_EQ(v[4].Description, u"Produkt f * h mit h₁(x) = sin(x)"_qs);
    // Step 6 puts |x| in place of x in everything built so far, so it reaches the argument of h₁
    // as well as that of f₀. The minus of step 7 needs no brackets, since what it negates is a
    // product.
    EXPECT_EQ(v[6].AbstractInF0, u"-|3 * (f₀(|x|-2) + 1)| * h₁(|x|)"_qs);
    // h₂ joins after step 6 and therefore keeps its plain x, while h₁ has |x|.
    EXPECT_EQ(v[7].AbstractInF0, u"-|3 * (f₀(|x|-2) + 1)| * h₁(|x|) + h₂(x)"_qs);
    // A shift by 0 still takes a number and a line; its function is simply f₈ again.
    EXPECT_EQ(v[8].Line, u"9. Verschieben nach links um 0:  f₉(x) = f₈(x) = -|3 * (f₀(|x|-2) + "
                         u"1)| * h₁(|x|) + h₂(x)"_qs);
    const TWayFormula f = way.Formula();
    // Betrag, step 4, is the first step that is no shift, stretch or mirroring, so the way doesn't
    // fit the single form with four numbers, and the words name the step where that ends.
    EXPECT_FALSE(f.OneFormula);
    EXPECT_EQ(f.Text, u"g(x) = -|3 * (f₀(|x|-2) + 1)| * h₁(|x|) + h₂(x)"_qs);
    EXPECT_TRUE(f.Words.contains(u"Schritt 4"_qs)) << f.Words.toStdString();
    // Even without the single form, Term has to be a complete concrete term that can be computed.
    EXPECT_TRUE(SameFunction(f.Term, way.LastTerm()));
    // Alone, the second function is h.
    EXPECT_EQ(Way(u"x"_qs, {{K::Summe, 0, u"1"_qs}}).StepViews()[0].Line,
              u"1. Summe f + h mit h(x) = 1:  f₁(x) = f₀(x) + h(x)"_qs);
}

TEST_F(ChangeWayTest, OneFormulaWithItsNumbersAndWords) {
    const TWayFormula f = Example().Formula();
    EXPECT_TRUE(f.OneFormula);
    EXPECT_EQ(f.Text, u"g(x) = 3 * f₀(x-2) + 1"_qs);
    EXPECT_EQ(f.Words, u"Der Graph von f₀ wird mit 3 in y-Richtung gestreckt, um 2 nach rechts "
                       u"und um 1 nach oben verschoben."_qs);
    // The four numbers belong to g(x) = A * f₀(B * (x - C)) + D. For 3 * f₀(x-2) + 1 that makes A
    // = 3, B = 1, C = 2 and D = 1.
    EXPECT_EQ(std::vector<double>({f.A, f.B, f.C, f.D}), std::vector<double>({3, 1, 2, 1}));
    struct Case {
        std::vector<TWayStep> Steps;
        const char16_t* Text;
        const char16_t* Words;
    };
    // Traced by hand: up 1, mirrored and compressed by 0,5 goes f₀ + 1, then -f₀ - 1, then -0,5 *
    // f₀ - 0,5. Right 1, compressed by 2 and mirrored goes f₀(x-1), f₀(2*x-1), f₀(-2*x-1), which
    // is f₀(-2*(x+0,5)); so a shift to the right ends up in words as one to the left. In the last
    // case f₀(x-2) becomes f₀(0*x-2) = f₀(-2), and the shift after it can't move a constant.
    const Case cases[] = {
        {{}, u"g(x) = f₀(x)", u"Der Graph von f₀ bleibt, wie er ist."},
        // Up and down again by amounts with noise in binary: nothing is left.
        {{{K::NachOben, 0.05f, {}}, {K::NachOben, 0.1f, {}}, {K::NachUnten, 0.15f, {}}},
         u"g(x) = f₀(x)", u"Der Graph von f₀ bleibt, wie er ist."},
        {{{K::NachRechts, 0.05f, {}}, {K::NachRechts, 0.1f, {}}, {K::NachLinks, 0.15f, {}}},
         u"g(x) = f₀(x)", u"Der Graph von f₀ bleibt, wie er ist."},
        // Mirrorings are signs; a stretch after a shift stretches the shift too.
        {{{K::NachOben, 1, {}}, {K::SpiegelnXAchse, 0, {}}, {K::YStauchen, 0.5f, {}}},
         u"g(x) = -0,5 * f₀(x) - 0,5",
         u"Der Graph von f₀ wird mit 0,5 in y-Richtung gestaucht, an der x-Achse gespiegelt, "
         u"um 0,5 nach unten verschoben."},
        {{{K::NachRechts, 1, {}}, {K::XStauchen, 2, {}}, {K::SpiegelnYAchse, 0, {}}},
         u"g(x) = f₀(-2*(x+0,5))",
         u"Der Graph von f₀ wird mit 2 in x-Richtung gestaucht, an der y-Achse gespiegelt, um "
         u"0,5 nach links verschoben."},
        {{{K::SpiegelnYAchse, 0, {}}, {K::XStrecken, 0.5f, {}}},
         u"g(x) = f₀(-0,5*x)",
         u"Der Graph von f₀ wird mit 0,5 in x-Richtung gestreckt und an der y-Achse gespiegelt."},
        {{{K::SpiegelnXAchse, 0, {}}, {K::SpiegelnXAchse, 0, {}}, {K::NachLinks, 3, {}}},
         u"g(x) = f₀(x+3)", u"Der Graph von f₀ wird um 3 nach links verschoben."},
        // A stretch in x-direction by 0 makes g the constant f₀ at one point.
        {{{K::NachRechts, 2, {}}, {K::XStrecken, 0, {}}, {K::NachRechts, 1, {}}},
         u"g(x) = f₀(-2)", u"Der Graph von f₀ wird mit 0 in x-Richtung gestreckt."},
    };
    for (const Case& c : cases) {
        const TChangeWay way = Way(u"x^3-x"_qs, c.Steps);
        const TWayFormula g = way.Formula();
        EXPECT_TRUE(g.OneFormula);
        EXPECT_EQ(g.Text, QString::fromUtf16(c.Text));
        EXPECT_EQ(g.Words, QString::fromUtf16(c.Words));
        // The texts above are compared with expected strings; this checks separately that the
        // collected numbers compute the same values as the steps applied one by one.
        EXPECT_TRUE(SameFunction(g.Term, way.LastTerm()));
    }
    // The separator is read when the text is built, so the same kind of formula now shows 2.5
    // instead of 2,5.
    SetDecimalSeparator(u'.');
    EXPECT_EQ(Way(u"x"_qs, {{K::NachRechts, 2.5f, {}}}).Formula().Text, u"g(x) = f₀(x-2.5)"_qs);
}

// The formula is exact: for every pair of the ten changes that shift, stretch, compress or
// mirror, and for random ways of up to six of them (or of all sixteen, nested), it gives the
// last step's function at the check's 201 points. The second functions have no zero on the
// frame: at a pole the order of the roundings alone decides between "undefined" and a huge
// value.
TEST_F(ChangeWayTest, TheFormulaIsTheLastStepsFunction) {
    // exp(x/3)+x and x^2-x are neither even nor odd, so a mirroring that gets lost or lands on the
    // wrong axis changes their values.
    const std::vector<QString> functions = {u"x^3-2*x+sin(x)"_qs, u"exp(x/3)+x"_qs, u"x^2-x"_qs};
    const std::vector<QString> seconds = {u"2"_qs, u"x^2+1"_qs, u"cos(x)+2"_qs, u"exp(x)"_qs};
    // Going through a scroll bar position from 0 to 100 keeps each amount inside the range of its
    // change: position 0 is 0 for a shift but 1 for a stretch in y-direction, position 100 is 5
    // and 6.
    const auto amountOf = [](TChangeKind kind, int position) {
        return AmountStep(kind, position, 0);
    };
    // 10 * 10 pairs at four positions make 400 ways. The second step takes the opposite position,
    // so one end of a range meets the other, including the factor 0 of a stretch in x-direction.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (const int position : {0, 30, 70, 100}) {
                const K a = *ChangeKindAt(i), b = *ChangeKindAt(j);
                const TChangeWay way = Way(functions[0], {{a, amountOf(a, position), {}},
                                                          {b, amountOf(b, 100 - position), {}}});
                const TWayFormula f = way.Formula();
                ASSERT_TRUE(f.OneFormula);
                EXPECT_TRUE(SameFunction(f.Term, way.LastTerm())) << f.Text.toStdString();
            }
    // The seed is fixed so that a failing round comes up again in the next run. Adding, dropping
    // or reordering a draw below changes the ways that follow it.
    TPracticeRandom random(20240611);
    for (int round = 0; round < 600; ++round) {
        // One round in three, 200 of the 600, may draw from all sixteen changes; the others stay
        // with the first ten of the catalogue, for which a single formula must exist.
        const bool nested = round % 3 == 2;
        TChangeWay way(functions[random.Below(3)]);
        const int count = 1 + static_cast<int>(random.Below(6));
        for (int s = 0; s < count; ++s) {
            const K kind = *ChangeKindAt(static_cast<int>(random.Below(nested ? 16 : 10)));
            // Just the changes with two functions get an h; for the others it stays empty.
            const QString h = ChangeInputPanel(kind) == TInputPanel::SecondFunction
                                  ? seconds[random.Below(4)]
                                  : QString();
            // Below(101) gives 0 to 100, so both ends of the scroll bar can be drawn.
            way.Append({kind, amountOf(kind, static_cast<int>(random.Below(101))), h});
        }
        const TWayFormula f = way.Formula();
        // Nothing is expected of OneFormula in a nested round, because it may by chance draw
        // nothing but shifts, stretches and mirrorings.
        if (!nested) ASSERT_TRUE(f.OneFormula);
        EXPECT_TRUE(SameFunction(f.Term, way.LastTerm())) << f.Text.toStdString();
    }
}

TEST_F(ChangeWayTest, SwappingTwoSteps) {
    const TChangeWay way = Example();
    // The index counts from 0 and names the earlier of the two neighbours, so 1 exchanges the
    // stretch and the shift up. The result is a new way; `way` itself stays as it was for the
    // verdicts below.
    const std::optional<TChangeWay> swapped = way.Swapped(1);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->Steps()[1], (TWayStep{K::NachOben, 1, {}}));
    EXPECT_EQ(swapped->LastTerm(), u"3 * ((x-2)^2 + 1)"_qs);
    // The verdict compares the functions of both orders on the given frame. At x = 2 the original
    // gives 3 * 0 + 1 = 1, the swapped way 3 * (0 + 1) = 3.
    std::optional<TWaySwapVerdict> v = way.SwapVerdict(1, TRanges{});
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Same);
    EXPECT_EQ(v->Text, u"Anders: 3 * f₀(x-2) + 1 ist nicht 3 * (f₀(x-2) + 1)."_qs);
    // The shift to the right acts on x and the stretch on y, so either order gives 3 * f₀(x-2).
    v = way.SwapVerdict(0, TRanges{});
    EXPECT_TRUE(v->Same);
    EXPECT_EQ(v->Text, u"Gleich: die beiden Schritte dürfen die Reihenfolge tauschen."_qs);
    // Index 2 is the last step and has no neighbour after it; like -1 it gives no verdict at all,
    // rather than "Gleich" or "Anders".
    EXPECT_EQ(way.SwapVerdict(2, TRanges{}), std::nullopt);
    EXPECT_EQ(way.SwapVerdict(-1, TRanges{}), std::nullopt);
    // A shift and a compression in x-direction do not swap; two mirrorings do.
    EXPECT_FALSE(Way(u"x^3"_qs, {{K::NachRechts, 1, {}}, {K::XStauchen, 2, {}}})
                     .SwapVerdict(0, TRanges{})
                     ->Same);
    // Either order gives -f₀(-x), here x^3 - x^2. The pair before differs because f₀(2*x-1) turns
    // into f₀(2*(x-1)) = f₀(2*x-2).
    EXPECT_TRUE(Way(u"x^3+x^2"_qs, {{K::SpiegelnXAchse, 0, {}}, {K::SpiegelnYAchse, 0, {}}})
                    .SwapVerdict(0, TRanges{})
                    ->Same);
}

TEST_F(ChangeWayTest, JsonRoundTrip) {
    const TChangeWay way = Way(u"sqrt(x)"_qs, {{K::NachRechts, 0.05f, {}},
                                               {K::Summe, 0, u"sin(x)"_qs},
                                               {K::Betrag, 0, {}},
                                               {K::XStrecken, 0.375f, {}}});
    const QJsonValue json = way.ToJson();
    // QJsonObject keeps its keys sorted, hence "amount" before "change". A step writes just the
    // entries its change uses, so "betrag" has neither "amount" nor "h". The amount 0.05f has to
    // be written as 0.05, not as the double 0.05000000074505806 it widens to.
    EXPECT_EQ(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"j({"f0":"sqrt(x)","steps":[{"amount":0.05,"change":"nach-rechts"},)j"
                         R"j({"change":"summe","h":"sin(x)"},{"change":"betrag"},)j"
                         R"j({"amount":0.375,"change":"x-strecken"}]})j"));
    // Through the text of a file and back: the same way, amounts to the float.
    const QJsonDocument doc = QJsonDocument::fromJson(QJsonDocument(json.toObject()).toJson());
    // Comparing whole ways also compares the amounts, so a short decimal that did not read back to
    // the same float would show here.
    EXPECT_EQ(TChangeWay::FromJson(doc.object()), way);
    EXPECT_EQ(TChangeWay::FromJson(TChangeWay().ToJson()), TChangeWay());
}

// Every fault of a way in a file is refused with a German reason that names it.
TEST_F(ChangeWayTest, StrictReading) {
    struct Case {
        const char* Json;
        const char16_t* Reason;
    };
    // The reasons are beginnings: those about a faulty term end in a colon, after which further
    // text may follow. Steps are counted from 1, as the pupil sees them.
    const Case cases[] = {
        {R"([1])", u"der Weg der Änderungen ist kein Objekt"},
        {R"({"steps": []})", u"\"f0\" des Wegs fehlt"},
        {R"({"f0": 2, "steps": []})", u"\"f0\" des Wegs ist kein Text"},
        {R"({"f0": "x"})", u"\"steps\" des Wegs fehlt"},
        {R"({"f0": "x", "steps": {}})", u"\"steps\" des Wegs ist keine Liste"},
        {R"({"f0": "x", "steps": [], "g": 1})", u"der Weg der Änderungen hat den unbekannten Eintrag \"g\""},
        {R"({"f0": "x^", "steps": []})", u"\"f0\" des Wegs: \"x^\" ist kein gültiger mathematischer Term:"},
        {R"({"f0": "", "steps": [{"change": "betrag"}]})", u"der Weg hat Schritte, aber kein \"f0\""},
        {R"({"f0": "x", "steps": [3]})", u"Schritt 1 des Wegs: er ist kein Objekt"},
        {R"({"f0": "x", "steps": [{"amount": 1}]})", u"Schritt 1 des Wegs: \"change\" fehlt"},
        {R"({"f0": "x", "steps": [{"change": "betrag"}, {"change": "nach-hinten"}]})",
         u"Schritt 2 des Wegs: die Änderung \"nach-hinten\" gibt es nicht"},
        {R"({"f0": "x", "steps": [{"change": "nach-oben"}]})", u"Schritt 1 des Wegs: \"amount\" fehlt"},
        {R"({"f0": "x", "steps": [{"change": "nach-oben", "amount": "1"}]})",
         u"Schritt 1 des Wegs: \"amount\" ist keine Zahl"},
        {R"({"f0": "x", "steps": [{"change": "y-strecken", "amount": 0.5}]})",
         u"Schritt 1 des Wegs: der Betrag 0,5 liegt nicht zwischen 1 und 6"},
        {R"({"f0": "x", "steps": [{"change": "betrag", "amount": 1}]})",
         u"Schritt 1 des Wegs: die Änderung \"betrag\" hat keinen Eintrag \"amount\""},
        {R"({"f0": "x", "steps": [{"change": "summe"}]})", u"Schritt 1 des Wegs: \"h\" fehlt"},
        {R"({"f0": "x", "steps": [{"change": "summe", "h": ""}]})", u"Schritt 1 des Wegs: \"h\" ist leer"},
        {R"j({"f0": "x", "steps": [{"change": "summe", "h": "sin("}]})j",
         u"Schritt 1 des Wegs: \"sin(\" ist kein gültiger mathematischer Term:"},
    };
    for (const Case& c : cases) {
        QString reason;
        const QJsonDocument doc = QJsonDocument::fromJson(c.Json);
        // The array has to be passed on as an array, since object() of such a document is an empty
        // object and the reason would then be the missing "f0". The same happens when a case's
        // JSON has a typing error, so an unexpected "f0" reason points there first.
        const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        EXPECT_EQ(TChangeWay::FromJson(value, &reason), std::nullopt) << c.Json;
        EXPECT_TRUE(reason.startsWith(QString::fromUtf16(c.Reason))) << reason.toStdString();
    }
    // Too many steps, and a way whose terms outgrow a term field.
    QJsonArray many;
    // The <= makes one step more than is allowed. Each "betrag" is valid by itself, so the number
    // of steps is the sole fault.
    for (int i = 0; i <= kMaxWaySteps; ++i)
        many.append(QJsonObject{{u"change"_qs, u"betrag"_qs}});
    QString reason;
    EXPECT_EQ(TChangeWay::FromJson(QJsonObject{{u"f0"_qs, u"x"_qs}, {u"steps"_qs, many}}, &reason),
              std::nullopt);
    EXPECT_EQ(reason, u"der Weg hat 101 Schritte; erlaubt sind höchstens 100"_qs);
    QJsonArray growing;
    // Exactly the allowed number of steps, so that the count passes and the length is what gets
    // refused. Each shift turns every x into a bracket such as (x-1), and with 100 of them in f₀
    // the term grows by about 400 characters a step.
    for (int i = 0; i < kMaxWaySteps; ++i)
        growing.append(QJsonObject{{u"change"_qs, u"nach-rechts"_qs}, {u"amount"_qs, 1}});
    const QString manyX = QStringList(100, u"x"_qs).join(u'+');
    EXPECT_EQ(TChangeWay::FromJson(QJsonObject{{u"f0"_qs, manyX}, {u"steps"_qs, growing}}, &reason),
              std::nullopt);
    EXPECT_TRUE(reason.contains(u"zu lang"_qs)) << reason.toStdString();
}

TEST_F(ChangeWayTest, CommandLinesAndMessages) {
    // The first argument is f₀, each further one a change by its id, with its amount or second
    // function after a colon where it has one.
    TWayCommandResult r = WayCommand({u"x^2"_qs, u"nach-rechts:2"_qs, u"y-strecken:3"_qs,
                                      u"nach-oben:1"_qs, u"spiegeln-y-achse"_qs});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.Error.isEmpty());
    // The columns are separated by tabs: number, change, amount, function in f₀, concrete term; a
    // change without an amount shows a dash. The last line holds the formula and its words.
    // Mirroring turns f₀(x-2) into f₀(-x-2) = f₀(-(x+2)), which is why the words speak of 2 to the
    // left although the step went right.
    EXPECT_EQ(r.Lines,
              QStringList({u"1\tnach-rechts\t2\tf₁(x) = f₀(x-2)\t(x-2)^2"_qs,
                           u"2\ty-strecken\t3\tf₂(x) = 3 * f₀(x-2)\t3 * ((x-2)^2)"_qs,
                           u"3\tnach-oben\t1\tf₃(x) = 3 * f₀(x-2) + 1\t3 * ((x-2)^2) + 1"_qs,
                           u"4\tspiegeln-y-achse\t–\tf₄(x) = 3 * f₀(-(x+2)) + 1\t3 * (((-x)-2)^2) + 1"_qs,
                           u"g(x) = 3 * f₀(-(x+2)) + 1\tDer Graph von f₀ wird an der y-Achse "
                           u"gespiegelt, mit 3 in y-Richtung gestreckt, um 2 nach links und um 1 "
                           u"nach oben verschoben."_qs}));
    // The separator governs the output alone here: "2,5" is still understood and comes back as
    // 2.5.
    SetDecimalSeparator(u'.');
    r = WayCommand({u"x"_qs, u"nach-oben:2,5"_qs, u"summe:sin(x)"_qs});
    EXPECT_EQ(r.Lines.value(0), u"1\tnach-oben\t2.5\tf₁(x) = f₀(x) + 2.5\tx + 2.5"_qs);
    // A second function takes the place of the amount, and the concrete term puts it in brackets
    // so that it stays one summand.
    EXPECT_EQ(r.Lines.value(1), u"2\tsumme\th(x) = sin(x)\tf₂(x) = f₀(x) + 2.5 + h(x)\tx + 2.5 + (sin(x))"_qs);
    // SetUp runs just once per test, so the comma has to be restored by hand for the cases below.
    SetDecimalSeparator(u',');
    struct Case {
        QStringList Arguments;
        const char16_t* Message;
    };
    // The step named is the one at fault, not simply the first: with "betrag" before a bare
    // "nach-rechts" it is step 2. An amount that is no number and one out of range get different
    // messages, while a missing amount and an empty one after the colon share theirs.
    const Case cases[] = {
        {{}, u"Aufruf: kurvilo --weg TERM ÄNDERUNG[:BETRAG] ..."},
        {{u"x^2+"_qs}, u"\"x^2+\"\nist kein gültiger mathematischer Term:"},
        {{u""_qs}, u"Der Term f₀ ist leer."},
        {{u"x"_qs, u"nach-hinten:2"_qs}, u"Schritt 1: Die Änderung \"nach-hinten\" gibt es nicht; es gibt: nach-oben,"},
        {{u"x"_qs, u"betrag"_qs, u"nach-rechts"_qs}, u"Schritt 2: Zu nach-rechts gehört ein Betrag: nach-rechts:BETRAG"},
        {{u"x"_qs, u"nach-rechts:"_qs}, u"Schritt 1: Zu nach-rechts gehört ein Betrag"},
        {{u"x"_qs, u"nach-rechts:7"_qs}, u"Schritt 1: Der Betrag \"7\" von nach-rechts liegt nicht im Bereich von 0 bis 5."},
        {{u"x"_qs, u"y-stauchen:-0,5"_qs}, u"Schritt 1: Der Betrag \"-0,5\" von y-stauchen liegt nicht im Bereich von 0 bis 1."},
        {{u"x"_qs, u"nach-oben:zwei"_qs}, u"Schritt 1: Der Betrag \"zwei\" von nach-oben ist keine Zahl"},
        {{u"x"_qs, u"betrag:1"_qs}, u"Schritt 1: Die Änderung betrag hat keinen Betrag: nur betrag."},
        {{u"x"_qs, u"quotient"_qs}, u"Schritt 1: Zu quotient gehört eine zweite Funktion: quotient:TERM"},
        {{u"x"_qs, u"quotient:1/"_qs}, u"Schritt 1: \"1/\"\nist kein gültiger mathematischer Term:"},
    };
    for (const Case& c : cases) {
        r = WayCommand(c.Arguments);
        EXPECT_EQ(r.ExitCode, 1);
        // One faulty argument suppresses the whole output, also the lines of valid steps before
        // it.
        EXPECT_TRUE(r.Lines.isEmpty());
        EXPECT_TRUE(r.Error.startsWith(QString::fromUtf16(c.Message))) << r.Error.toStdString();
        EXPECT_TRUE(r.Error.endsWith(u"\n"_qs));
    }
}

} // namespace
