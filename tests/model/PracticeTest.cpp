// SPDX-License-Identifier: GPL-3.0-or-later
// Practice rounds: the generator, the rounds' identity and properties, the check of answers
// (functions, not texts), the hints, a round played through and the command line's sheet.

#include "model/Practice.h"
#include "model/RoundCommand.h"

#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"
#include "toolkit/Language.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

class PracticeTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

// The round 4711 of all groups as the command line prints it. Committed, so that a change of
// the generator, of the draws or of a compiler's arithmetic shows here: a class depends on
// every build giving the same tasks.
const QStringList kRound4711 = {
    u"1\tsumme\th(x) = 2\tg(x) = f(x) + h(x)\tsqrt(x) + (2)\tsqrt(x)"_qs,
    u"2\tprodukt\th(x) = cos(x)\tg(x) = f(x) * h(x)\t(abs(x)-1) * (cos(x))\tabs(x)-1"_qs,
    u"3\tnach-links\t0,5\tg(x) = f(x+0,5)\t(x+0,5)^3-(x+0,5)\tx^3-x"_qs,
    u"4\tnach-links\t1,5\tg(x) = f(x+1,5)\tabs((x+1,5))-1\tabs(x)-1"_qs,
    u"5\tnach-links\t3,5\tg(x) = f(x+3,5)\tsin((x+3,5))\tsin(x)"_qs,
    u"6\tdifferenz\th(x) = sin(x)\tg(x) = f(x) - h(x)\t1/x - (sin(x))\t1/x"_qs,
    u"7\tspiegeln-x-achse\t–\tg(x) = -f(x)\t- (x^3-x)\tx^3-x"_qs,
    u"8\trechts-doppelt\t–\tg(x) = f(abs(x)) = f(|x|)\tabs(x)^3-abs(x)\tx^3-x"_qs,
    u"9\tquotient\th(x) = sin(x)\tg(x) = f(x) / h(x)\t(1/x) / (sin(x))\t1/x"_qs,
    u"10\tx-stauchen\t3\tg(x) = f(3*x)\tabs((3*x))-1\tabs(x)-1"_qs,
};

const QStringList kRound4711Simple = {
    u"1\tnach-oben\t2\tg(x) = f(x) + 2\tabs(x)-1 + 2\tabs(x)-1"_qs,
    u"2\tnach-unten\t1\tg(x) = f(x) - 1\t1/x - 1\t1/x"_qs,
    u"3\tnach-unten\t1,5\tg(x) = f(x) - 1,5\tsqrt(x) - 1,5\tsqrt(x)"_qs,
    u"4\tspiegeln-x-achse\t–\tg(x) = -f(x)\t- (sin(x))\tsin(x)"_qs,
    u"5\tnach-unten\t1,5\tg(x) = f(x) - 1,5\tsin(x) - 1,5\tsin(x)"_qs,
    u"6\tnach-unten\t1,5\tg(x) = f(x) - 1,5\tx^3-x - 1,5\tx^3-x"_qs,
    u"7\ty-strecken\t3\tg(x) = 3 * f(x)\t3 * (sqrt(x))\tsqrt(x)"_qs,
    u"8\tnach-oben\t0,5\tg(x) = f(x) + 0,5\tsin(x) + 0,5\tsin(x)"_qs,
    u"9\tnach-oben\t2,5\tg(x) = f(x) + 2,5\t1/x + 2,5\t1/x"_qs,
    u"10\ty-strecken\t2\tg(x) = 2 * f(x)\t2 * (x^2)\tx^2"_qs,
};

TTBaum& Tree(TTBaum& tree, const QString& term) {
    tree.SetTerm(ToAnsi(term));
    return tree;
}

// ---- The generator ----

// SplitMix64's published first outputs for the seed 0: the generator is the same one
// everywhere, not one that merely looks random.
TEST_F(PracticeTest, GeneratorGivesSplitMix64) {
    TPracticeRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Fu);
}

// Below(n) stays below n and reaches every value about equally often, also for a count that
// does not divide 2^64 (where plain "% n" would favour the small values a little) and the
// edge counts 0 and 1.
TEST_F(PracticeTest, BelowIsInRangeAndEven) {
    TPracticeRandom random(4711);
    for (std::uint32_t n : {1u, 3u, 5u, 6u, 16u}) {
        std::vector<int> seen(n);
        for (int i = 0; i < 6000; ++i) {
            const std::uint32_t v = random.Below(n);
            ASSERT_LT(v, n);
            ++seen[v];
        }
        for (int count : seen)
            EXPECT_NEAR(count, 6000.0 / n, 6000.0 / n * 0.15) << "n = " << n;
    }
    EXPECT_EQ(random.Below(0), 0u);
    // The largest count rejects almost half of all outputs and must still end.
    EXPECT_LT(random.Below(0x80000001u), 0x80000001u);
}

// ---- Rounds ----

TEST_F(PracticeTest, RoundTitleNamesNumberAndGroups) {
    EXPECT_EQ(RoundTitle({4711, 0x03}), u"Runde 4711 (Einfache Änderung, x - Ersetzen)"_qs);
    EXPECT_EQ(RoundTitle({12, 0x0C}), u"Runde 12 (Betrag, Zwei Funktionen)"_qs);
    // No group is the first group, as the palette shows it; bits above the four are no groups.
    EXPECT_EQ(RoundTitle({7, 0}), u"Runde 7 (Einfache Änderung)"_qs);
    EXPECT_EQ(RoundTitle({7, 0xF4}), u"Runde 7 (Betrag)"_qs);
    // In English the groups' names, translated, and the score and the list's words too.
    InstallLanguage(TLanguage::English);
    EXPECT_EQ(RoundTitle({2725, 0x09}), u"Round 2725 (Simple change, Two functions)"_qs);
    TPracticeRound english({{2725, 0x01}, QString(), TRanges{}});
    english.AnswerWithTerm(english.CurrentTask()->G, TRanges{});
    EXPECT_EQ(english.ScoreText(), u"1 of 10 right at the first try, 0 with help, 9 not solved"_qs);
    EXPECT_TRUE(english.ReportText().split(u'\n')[4].endsWith(u": right\tright at the first try\t0"_qs))
        << english.ReportText().toStdString();
    InstallLanguage(TLanguage::German);
    EXPECT_EQ(RoundSeed({7, 0}), RoundSeed({7, 0x01}));
    EXPECT_NE(RoundSeed({7, 0x01}), RoundSeed({7, 0x03}));
    EXPECT_NE(RoundSeed({7, 0x01}), RoundSeed({8, 0x01}));
}

TEST_F(PracticeTest, TypedRoundNumbers) {
    const std::vector<std::pair<QString, std::optional<std::uint32_t>>> cases = {
        {u"4711"_qs, 4711},
        {u" 12 "_qs, 12},
        {u"1"_qs, 1},
        {u"999999"_qs, 999999},
        {u"004711"_qs, 4711},
        {u"0"_qs, std::nullopt},
        {u"1000000"_qs, std::nullopt},
        {u"99999999999999999999999"_qs, std::nullopt},
        {u"-5"_qs, std::nullopt},
        {u"+5"_qs, std::nullopt},
        {u"4,5"_qs, std::nullopt},
        {u"47 11"_qs, std::nullopt},
        {u"abc"_qs, std::nullopt},
        {QString(), std::nullopt},
        {u"   "_qs, std::nullopt},
        {u"١٢"_qs, std::nullopt},
        {u"Runde 4711"_qs, std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseRoundNumber(text), expected) << text.toStdString();
    EXPECT_EQ(RoundNumberMessage(),
              u"Die Rundennummer muss eine ganze Zahl von 1 bis 999999 sein."_qs);
}

TEST_F(PracticeTest, RandomRoundNumbersHaveFourDigits) {
    std::set<std::uint32_t> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const std::uint32_t n = RandomRoundNumber(seed * 1000003);
        EXPECT_GE(n, kRandomRoundFirst);
        EXPECT_LE(n, kRandomRoundLast);
        EXPECT_EQ(n, RandomRoundNumber(seed * 1000003));
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 150u);
}

TEST_F(PracticeTest, SameNumberGivesTheCommittedRound) {
    EXPECT_EQ(RoundCommandLines({4711, kAllChangeGroups}), kRound4711);
    EXPECT_EQ(RoundCommandLines({4711, 0x01}), kRound4711Simple);
    // The round for the dialog with the built-in functions on the default frame is the same.
    const TPracticeRound round({{4711, kAllChangeGroups}, QString(), TRanges{}});
    EXPECT_EQ(round.Tasks(), MakeRoundTasks({{4711, kAllChangeGroups}, QString(), TRanges{}}));
    EXPECT_EQ(round.Tasks().front().G, u"sqrt(x) + (2)"_qs);
}

// The same round from a second process: the test binary runs this test again in a child with
// the round number in the environment; the child prints its round and the parent compares.
TEST_F(PracticeTest, SameNumberGivesTheSameRoundInAnotherProcess) {
    const QByteArray child = qgetenv("KURVILO_PRACTICE_CHILD_ROUND");
    if (!child.isEmpty()) {
        const std::uint32_t number = *ParseRoundNumber(QString::fromLatin1(child));
        std::printf("<round>\n");
        for (std::uint8_t groups : {std::uint8_t(0x0F), std::uint8_t(0x06)})
            for (const QString& line : RoundCommandLines({number, groups}))
                std::printf("%s\n", line.toUtf8().constData());
        std::printf("</round>\n");
        std::fflush(stdout);
        return;
    }
    for (std::uint32_t number : {1u, 4711u, 999999u}) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KURVILO_PRACTICE_CHILD_ROUND"), QString::number(number));
        run.setProcessEnvironment(env);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PracticeTest."
                                  "SameNumberGivesTheSameRoundInAnotherProcess")});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0);
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        const qsizetype from = out.indexOf(u"<round>\n"_qs), to = out.indexOf(u"</round>"_qs);
        ASSERT_TRUE(from >= 0 && to > from) << out.toStdString();
        const QStringList lines = out.mid(from + 8, to - from - 8).split(u'\n', Qt::SkipEmptyParts);
        const QStringList expected =
            RoundCommandLines({number, 0x0F}) + RoundCommandLines({number, 0x06});
        EXPECT_EQ(lines, expected) << number;
    }
}

TEST_F(PracticeTest, DifferentNumbersAndGroupsGiveDifferentRounds) {
    for (std::uint8_t groups : {std::uint8_t(0x0F), std::uint8_t(0x01), std::uint8_t(0x02)}) {
        std::set<QString> rounds;
        for (std::uint32_t n = 1; n <= 40; ++n)
            rounds.insert(RoundCommandLines({n, groups}).join(u'\n'));
        EXPECT_EQ(rounds.size(), 40u) << int(groups);
    }
    EXPECT_NE(RoundCommandLines({4711, 0x03}), RoundCommandLines({4711, 0x07}));
}

// Properties of every task over many rounds, every choice of groups and a few frames: only the
// offered groups appear; the amount is a nice scroll position of the change and the palette
// with that position and h rebuilds g exactly; g differs from f on the frame.
TEST_F(PracticeTest, EveryTaskIsOfferedSolvableAndNotNeutral) {
    const std::vector<TRanges> frames = {
        TRanges{}, {0, 5, -1, 4}, {-10, -5, -5, 5}, {100, 200, 100, 200}};
    const std::set<int> niceShift = {10, 20, 30, 40, 50, 60, 70, 80};
    for (const TRanges& frame : frames)
        for (std::uint8_t groups = 1; groups <= 0x0F; ++groups)
            for (std::uint32_t n = 1; n <= 12; ++n) {
                const std::vector<TPracticeTask> tasks = MakeRoundTasks({{n, groups}, {}, frame});
                ASSERT_EQ(tasks.size(), std::size_t(kPracticeTaskCount));
                for (const TPracticeTask& t : tasks) {
                    SCOPED_TRACE(QStringLiteral("%1 %2: ").arg(n).arg(groups).toStdString() +
                                 ChangeId(t.Change).toStdString() + " " + t.G.toStdString());
                    EXPECT_TRUE(groups & ChangeGroupBit(ChangeGroup(t.Change)));
                    const TChangeRow* row = ChangeRow(t.Change);
                    switch (row->Amount) {
                    case TAmountRule::Shift:
                        EXPECT_TRUE(niceShift.count(t.Position));
                        break;
                    case TAmountRule::FactorAboveOne:
                        EXPECT_TRUE(t.Position == 20 || t.Position == 40);
                        break;
                    case TAmountRule::FactorBelowOne:
                        EXPECT_EQ(t.Position, 50);
                        break;
                    case TAmountRule::None:
                        EXPECT_EQ(t.Position, 0);
                        EXPECT_TRUE(t.AmountText.isEmpty());
                        break;
                    }
                    EXPECT_EQ(t.Amount, AmountStep(t.Change, t.Position, 0.0f));
                    EXPECT_EQ(t.H.isEmpty(), row->Panel != TInputPanel::SecondFunction);
                    const TRebuildResult palette = RebuildNewFunctionTexts(
                        t.Change, AmountStep(t.Change, t.Position, 0.0f), t.F, t.H);
                    EXPECT_EQ(palette.NewTerm, t.G);
                    EXPECT_EQ(palette.AbstractCaption, t.Abstract);
                    EXPECT_FALSE(palette.Neutral);
                    EXPECT_EQ(CheckChangeAnswer(t, {t.Change, t.Amount}, frame).Result,
                              TAnswerResult::Right);
                    TTBaum f, g;
                    EXPECT_FALSE(SameFunctionOnFrame(Tree(f, t.F), Tree(g, t.G), frame));
                }
            }
}

// The pupil's f is used when it can be read and seen on the frame; otherwise the built-in
// functions. An f from which no task can be made (a constant under "Betrag": every change
// leaves it as it is) gives tasks with built-in functions instead of neutral ones.
TEST_F(PracticeTest, PupilsFWhenItCanBeUsed) {
    const auto fs = [](const QString& pupil, std::uint8_t groups = 0x0F) {
        std::set<QString> used;
        for (const TPracticeTask& t : MakeRoundTasks({{4711, groups}, pupil, TRanges{}}))
            used.insert(t.F);
        return used;
    };
    EXPECT_EQ(fs(u"x^2+x"_qs), std::set<QString>{u"x^2+x"_qs});
    std::set<QString> builtIn;
    for (const char16_t* f : kPracticeFunctions)
        builtIn.insert(QString::fromUtf16(f));
    for (const QString& unusable :
         {u"x+"_qs, u"1E400*x"_qs, u"x+100"_qs, u"sqrt(-1-x^2)"_qs, u"   "_qs, u"2"_qs}) {
        const std::set<QString> used = fs(unusable, unusable == u"2"_qs ? 0x04 : 0x0F);
        for (const QString& f : used)
            EXPECT_TRUE(builtIn.count(f)) << unusable.toStdString() << " gave " << f.toStdString();
    }
    // With the pupil's f the draws are the same, so its tasks follow the same changes.
    const std::vector<TPracticeTask> own = MakeRoundTasks({{4711, 0x01}, u"x^2+x"_qs, TRanges{}});
    const std::vector<TPracticeTask> built = MakeRoundTasks({{4711, 0x01}, QString(), TRanges{}});
    EXPECT_EQ(own.front().Change, built.front().Change);
    EXPECT_EQ(own.front().G, u"x^2+x + 2"_qs);
}

// ---- The check ----

struct TTermCase {
    const char16_t* F;
    TChangeKind Change;
    int Position;
    const char16_t* Answer;
    TAnswerResult Expected;
};

// Typed answers: equivalent forms are right, near misses wrong, texts that are no term
// invalid. The engine reads a decimal comma as well as a point, and has no implicit product:
// "4x" is no term.
TEST_F(PracticeTest, TypedAnswersAreComparedAsFunctions) {
    using K = TChangeKind;
    using R = TAnswerResult;
    const std::vector<TTermCase> cases = {
        {u"x^2", K::NachRechts, 40, u"(x-2)^2", R::Right},
        {u"x^2", K::NachRechts, 40, u"x^2-4*x+4", R::Right},
        {u"x^2", K::NachRechts, 40, u"x^2 - 4 * x + 4", R::Right},
        {u"x^2", K::NachRechts, 40, u"(2-x)*(2-x)", R::Right},
        {u"x^2", K::NachRechts, 40, u"x^2-4x+4", R::Invalid},
        {u"x^2", K::NachRechts, 40, u"(x-2,05)^2", R::Wrong},
        {u"x^2", K::NachRechts, 40, u"(x+2)^2", R::Wrong},
        {u"x^2", K::NachRechts, 40, u"x^2", R::Wrong},
        {u"x^2", K::NachRechts, 40, u"(x-2)^2+1E-10", R::Right}, // absolute tolerance
        {u"x^2", K::NachRechts, 40, u"(x-2)^2+1E-8", R::Wrong},
        {u"x^2", K::NachRechts, 40, u"(x-2)^2*(1+1E-12)", R::Right}, // relative tolerance
        {u"1E6*x^2", K::NachRechts, 40, u"1E6*(x-2)^2*(1+1E-12)", R::Right},
        {u"1E6*x^2", K::NachRechts, 40, u"1E6*(x-2)^2*(1+1E-8)", R::Wrong},
        {u"x^2", K::NachRechts, 40, u"", R::Invalid},
        {u"x^2", K::NachRechts, 40, u"(x-2", R::Invalid},
        {u"x^2", K::YStrecken, 20, u"2*(x^2)", R::Right},
        {u"x^2", K::YStrecken, 20, u"2*x^2", R::Right},
        {u"x^2", K::YStrecken, 20, u"2x^2", R::Invalid},
        {u"x^2", K::YStrecken, 20, u"(2*x)^2", R::Wrong},
        {u"x^2", K::NachLinks, 10, u"(x+0,5)^2", R::Right},
        {u"x^2", K::NachLinks, 10, u"(x+0.5)^2", R::Right},
        {u"x^2", K::NachLinks, 10, u"x^2+x+0,25", R::Right},
        {u"x^2", K::NachLinks, 10, u"(x+0,55)^2", R::Wrong},
        // The mirror at the other axis.
        {u"sqrt(x)", K::SpiegelnXAchse, 0, u"-sqrt(x)", R::Right},
        {u"sqrt(x)", K::SpiegelnXAchse, 0, u"sqrt(-x)", R::Wrong},
        // For an odd f both mirrors give the same g.
        {u"x^3-x", K::SpiegelnXAchse, 0, u"(-x)^3-(-x)", R::Right},
        // abs(f(x)) against f(abs(x)).
        {u"x^3-x", K::Betrag, 0, u"abs(x^3-x)", R::Right},
        {u"x^3-x", K::Betrag, 0, u"abs(x)^3-abs(x)", R::Wrong},
        {u"x^3-x", K::RechtsDoppelt, 0, u"abs(x^3-x)", R::Wrong},
        // Undefined at the same points: sqrt(x-1) is 0 at 1, where the quotient is undefined.
        {u"sqrt(x)", K::NachRechts, 20, u"sqrt(x-1)", R::Right},
        {u"sqrt(x)", K::NachRechts, 20, u"(x-1)/sqrt(x-1)", R::Wrong},
        {u"sqrt(x)", K::NachRechts, 20, u"sqrt(abs(x-1))", R::Wrong},
        {u"1/x", K::NachRechts, 20, u"1/(x-1)", R::Right},
        {u"1/x", K::NachRechts, 20, u"1/(x-1)+0*sqrt(x)", R::Wrong},
    };
    for (const TTermCase& c : cases) {
        const TPracticeTask task = MakePracticeTask(QString::fromUtf16(c.F), c.Change, c.Position);
        const QString answer = QString::fromUtf16(c.Answer);
        const TAnswerVerdict v = CheckTermAnswer(task, answer, TRanges{});
        EXPECT_EQ(v.Result, c.Expected)
            << task.G.toStdString() << " against " << answer.toStdString();
        EXPECT_EQ(v.Answer, u"g(x) = "_qs + answer);
    }
}

TEST_F(PracticeTest, InvalidAnswerBringsTheTermFieldsMessage) {
    const TPracticeTask task = MakePracticeTask(u"x^2"_qs, TChangeKind::NachRechts, 40);
    TTBaum tree;
    tree.SetTerm("x^2-4x+4");
    const TAnswerVerdict v = CheckTermAnswer(task, u"x^2-4x+4"_qs, TRanges{});
    EXPECT_EQ(v.Result, TAnswerResult::Invalid);
    EXPECT_EQ(v.Message, TermErrorMessage(u"x^2-4x+4"_qs, FromAnsi(tree.ErrorText())));
    EXPECT_TRUE(v.Message.contains(u"ist kein gültiger mathematischer Term"_qs));
    EXPECT_EQ(CheckTermAnswer(task, u"1E400*x"_qs, TRanges{}).Message, u"Gleitkommaüberlauf"_qs);
    EXPECT_EQ(CheckTermAnswer(task, u"(x-2)^2"_qs, TRanges{}).Message, u"Richtig!"_qs);
    EXPECT_EQ(CheckTermAnswer(task, u"x"_qs, TRanges{}).Message, u"Leider nicht richtig."_qs);
}

// The check uses the frame it is given: on 0 ... 5, sqrt(x) mirrored at the y-axis and f(|x|)
// agree except at 0; the check points are the ends and 199 points between them.
TEST_F(PracticeTest, CheckUsesThe201PointsOfTheFrame) {
    EXPECT_EQ(CheckPointX(-5, 5, 0), -5);
    EXPECT_EQ(CheckPointX(-5, 5, 100), 0);
    EXPECT_EQ(CheckPointX(-5, 5, 200), 5);
    EXPECT_EQ(CheckPointX(-0.3, 0.7, 200), 0.7);
    TTBaum a, b;
    // Differ only left of 0: equal on a frame right of the y-axis.
    EXPECT_TRUE(SameFunctionOnFrame(Tree(a, u"abs(x)"_qs), Tree(b, u"x"_qs), {0, 5, -5, 5}));
    EXPECT_FALSE(SameFunctionOnFrame(a, b, TRanges{}));
    // Differ only beyond the right end of the frame.
    EXPECT_TRUE(SameFunctionOnFrame(Tree(a, u"x+0*sqrt(5-x)"_qs), Tree(b, u"x"_qs), TRanges{}));
    EXPECT_FALSE(SameFunctionOnFrame(Tree(a, u"x+0*sqrt(4.99-x)"_qs), Tree(b, u"x"_qs), TRanges{}));
    // Faulty terms are undefined everywhere.
    EXPECT_TRUE(SameFunctionOnFrame(Tree(a, u"x+"_qs), Tree(b, u"sqrt(-1-x^2)"_qs), TRanges{}));
}

struct TChangeCase {
    const char16_t* F;
    TChangeKind Change;
    int Position;
    const char16_t* H;
    TChangeKind Answer;
    float Amount;
    TAnswerResult Expected;
};

// Answers with the palette: g built from the task's f (and the task's h) as the main window
// builds it.
TEST_F(PracticeTest, PaletteAnswersAreComparedAsFunctions) {
    using K = TChangeKind;
    using R = TAnswerResult;
    const float by2 = AmountStep(K::NachRechts, 40, 0), by205 = AmountStep(K::NachRechts, 41, 0);
    const std::vector<TChangeCase> cases = {
        {u"x^2", K::NachRechts, 40, u"", K::NachRechts, by2, R::Right},
        {u"x^2", K::NachRechts, 40, u"", K::NachRechts, by205, R::Wrong},
        {u"x^2", K::NachRechts, 40, u"", K::NachLinks, by2, R::Wrong},
        {u"x^2", K::NachRechts, 40, u"", K::NachOben, by2, R::Wrong},
        {u"sqrt(x)", K::SpiegelnXAchse, 0, u"", K::SpiegelnYAchse, 0, R::Wrong},
        {u"x^3-x", K::Betrag, 0, u"", K::RechtsDoppelt, 0, R::Wrong},
        // A different change with the same g.
        {u"x^3-x", K::SpiegelnXAchse, 0, u"", K::SpiegelnYAchse, 0, R::RightOtherChange},
        {u"x^2", K::XStauchen, 20, u"", K::YStrecken, AmountStep(K::YStrecken, 60, 0),
         R::RightOtherChange},
        // A change with two functions takes the task's h: right for the task's change, the
        // other changes of two functions give other graphs with it.
        {u"x^2", K::Summe, 0, u"x", K::Summe, 0, R::Right},
        {u"x^3-x", K::Produkt, 0, u"cos(x)", K::Produkt, 0, R::Right},
        {u"x^3-x", K::Produkt, 0, u"cos(x)", K::Quotient, 0, R::Wrong},
        {u"x^2", K::Summe, 0, u"x", K::Differenz, 0, R::Wrong},
        {u"x^2", K::Summe, 0, u"2", K::NachOben, AmountStep(K::NachOben, 40, 0),
         R::RightOtherChange},
        // A task without h has no answer with two functions, even one that could give g.
        {u"x^2", K::NachOben, 20, u"", K::Summe, 0, R::Wrong},
    };
    for (const TChangeCase& c : cases) {
        const TPracticeTask task = MakePracticeTask(QString::fromUtf16(c.F), c.Change, c.Position,
                                                    QString::fromUtf16(c.H));
        const TAnswerVerdict v = CheckChangeAnswer(task, {c.Answer, c.Amount}, TRanges{});
        EXPECT_EQ(v.Result, c.Expected)
            << task.G.toStdString() << " against " << v.Answer.toStdString();
    }
}

TEST_F(PracticeTest, PaletteAnswerTextsAndRemark) {
    const TPracticeTask odd = MakePracticeTask(u"x^3-x"_qs, TChangeKind::SpiegelnXAchse, 0);
    const TAnswerVerdict other =
        CheckChangeAnswer(odd, {TChangeKind::SpiegelnYAchse, 3.5f}, TRanges{});
    EXPECT_EQ(other.Answer, u"Spiegeln an der y-Achse"_qs);
    EXPECT_EQ(other.Message, u"Richtig! Gedacht war \"Spiegeln an der x-Achse\", aber \"Spiegeln "
                             "an der y-Achse\" gibt hier denselben Graphen."_qs);
    const TPracticeTask up = MakePracticeTask(u"x^2"_qs, TChangeKind::NachOben, 20);
    const TAnswerVerdict sum = CheckChangeAnswer(up, {TChangeKind::Summe, 0}, TRanges{});
    EXPECT_EQ(sum.Answer, u"Summe f + h"_qs);
    EXPECT_EQ(sum.Message, u"Leider nicht richtig. Diese Aufgabe hat keine Funktion h."_qs);
    // The task's h names the answer: "mit h(x) = cos(x)", whatever the main window holds.
    const TPracticeTask product =
        MakePracticeTask(u"x^3-x"_qs, TChangeKind::Produkt, 0, u"cos(x)"_qs);
    const TAnswerVerdict right = CheckChangeAnswer(product, {TChangeKind::Produkt, 0}, TRanges{});
    EXPECT_EQ(right.Answer, u"Produkt f * h mit h(x) = cos(x)"_qs);
    EXPECT_EQ(right.Message, u"Richtig!"_qs);
    EXPECT_EQ(CheckChangeAnswer(up, {TChangeKind::NachRechts, 2.5f}, TRanges{}).Answer,
              u"Verschieben nach rechts um 2,5"_qs);
}

// ---- Hints ----

TEST_F(PracticeTest, HintsInThreeSteps) {
    const TPracticeTask right = MakePracticeTask(u"x^2"_qs, TChangeKind::NachRechts, 40);
    EXPECT_EQ(PracticeHint(right, 1)->Text,
              u"Tipp 1: Die Änderung gehört zur Gruppe \"x - Ersetzen\"."_qs);
    EXPECT_EQ(PracticeHint(right, 2)->Text,
              u"Tipp 2: Der Graph ist waagrecht verschoben, und zwar nach rechts."_qs);
    const std::optional<TPracticeHint> arrows = PracticeHint(right, 3);
    EXPECT_EQ(arrows->Text, u"Tipp 3: Die Pfeile von \"Punkte verfolgen\" zeigen, wohin die "
                            "besonderen Punkte von f gehen."_qs);
    EXPECT_EQ(arrows->Change, TChangeKind::NachRechts);
    EXPECT_EQ(arrows->Amount, 2.0f);
    EXPECT_EQ(arrows->Rule, u"Aus jedem Punkt P(x | y) von f wird P'(x + 2 | y)."_qs);
    EXPECT_FALSE(PracticeHint(right, 0));
    EXPECT_FALSE(PracticeHint(right, 4));

    const TPracticeTask sum = MakePracticeTask(u"x^2"_qs, TChangeKind::Produkt, 0, u"sin(x)"_qs);
    EXPECT_EQ(PracticeHint(sum, 1)->Text,
              u"Tipp 1: Die Änderung gehört zur Gruppe \"Zwei Funktionen\"."_qs);
    EXPECT_TRUE(PracticeHint(sum, 2)->Text.endsWith(u" Dabei ist h(x) = sin(x)."_qs));
    EXPECT_EQ(PracticeHint(sum, 3)->H, u"sin(x)"_qs);
}

// The second step tells every change of a group apart from the others.
TEST_F(PracticeTest, KindHintsDifferWithinEveryGroup) {
    std::set<QString> hints;
    for (int i = 0; i < ChangeKindCount; ++i) {
        const QString text = ChangeHintText(*ChangeKindAt(i));
        EXPECT_TRUE(text.endsWith(u'.')) << i;
        hints.insert(text);
    }
    EXPECT_EQ(hints.size(), std::size_t(ChangeKindCount));
}

// ---- Playing a round ----

TEST_F(PracticeTest, RoundPlayedToItsScoreAndList) {
    TPracticeRound round({{4711, 0x01}, QString(), TRanges{}});
    EXPECT_EQ(round.Title(), u"Runde 4711 (Einfache Änderung)"_qs);
    const TPracticeTask first = *round.CurrentTask();
    EXPECT_FALSE(round.CanTakeHint()); // only after a wrong answer
    EXPECT_EQ(round.AnswerWithTerm(u"x+"_qs, TRanges{}).Result, TAnswerResult::Invalid);
    EXPECT_FALSE(round.CanTakeHint()); // an invalid answer changes nothing
    EXPECT_TRUE(round.Records()[0].Answers.empty());
    EXPECT_EQ(round.AnswerWithTerm(first.F, TRanges{}).Result, TAnswerResult::Wrong);
    for (int step = 1; step <= kHintSteps; ++step) {
        ASSERT_TRUE(round.CanTakeHint());
        EXPECT_EQ(round.TakeHint()->Step, step);
    }
    EXPECT_FALSE(round.TakeHint());
    EXPECT_EQ(round.AnswerWithChange({first.Change, first.Amount}, TRanges{}).Result,
              TAnswerResult::Right);
    EXPECT_FALSE(round.CanTakeHint());
    // A solved task records no more answers.
    round.AnswerWithTerm(u"x"_qs, TRanges{});
    EXPECT_EQ(round.Records()[0].Answers.size(), 2u);
    round.NextTask();
    // Six more right, one wrong, two skipped.
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(round.AnswerWithTerm(round.CurrentTask()->G, TRanges{}).Result,
                  TAnswerResult::Right);
        round.NextTask();
    }
    round.AnswerWithTerm(u"0"_qs, TRanges{});
    round.NextTask();
    round.NextTask();
    EXPECT_FALSE(round.Finished());
    round.NextTask();
    EXPECT_TRUE(round.Finished());
    EXPECT_EQ(round.CurrentTask(), nullptr);
    round.NextTask();
    EXPECT_EQ(round.AnswerWithTerm(u"x"_qs, TRanges{}).Result, TAnswerResult::Invalid);
    EXPECT_EQ(round.RightCount(), 7);
    // The first task was solved only after a wrong answer and all hints: with help.
    EXPECT_EQ(round.OutcomeCount(TTaskOutcome::FirstTry), 6);
    EXPECT_EQ(round.OutcomeCount(TTaskOutcome::WithHelp), 1);
    EXPECT_EQ(round.OutcomeCount(TTaskOutcome::NotSolved), 3);
    EXPECT_EQ(round.ScoreText(),
              u"6 von 10 beim ersten Versuch richtig, 1 mit Hilfe, 3 nicht gelöst"_qs);

    const QStringList lines = round.ReportText().split(u'\n');
    ASSERT_EQ(lines.size(), 15); // title, score, blank, head, ten tasks, the last "\n"
    EXPECT_EQ(lines[0], u"Runde 4711 (Einfache Änderung)"_qs);
    EXPECT_EQ(lines[1], round.ScoreText());
    EXPECT_EQ(lines[3], u"Nr.\tf(x)\tÄnderung\tg(x)\tAntworten\tErgebnis\tTipps"_qs);
    EXPECT_EQ(lines[4], u"1\tabs(x)-1\tVerschieben nach oben um 2\tabs(x)-1 + 2\tg(x) = abs(x)-1: "
                        "falsch; Verschieben nach oben um 2: richtig\tmit Hilfe richtig\t3"_qs);
    EXPECT_EQ(lines[5].section(u'\t', 5), u"beim ersten Versuch richtig\t0"_qs);
    EXPECT_EQ(lines[11].section(u'\t', 4), u"g(x) = 0: falsch\tnicht gelöst\t0"_qs);
    EXPECT_EQ(lines[12].section(u'\t', 4), u"–\tnicht beantwortet\t0"_qs);
    EXPECT_TRUE(lines[14].isEmpty());
}

// Right at the first answer counts apart from right after a wrong answer or a hint; a task
// that ends wrong or without an answer is not solved.
TEST_F(PracticeTest, TaskOutcomes) {
    using R = TAnswerResult;
    struct TCase {
        std::vector<TRecordedAnswer> Answers;
        int Hints;
        bool Solved;
        TTaskOutcome Expected;
    };
    const TRecordedAnswer right{u"a"_qs, R::Right}, other{u"b"_qs, R::RightOtherChange},
        wrong{u"c"_qs, R::Wrong};
    const std::vector<TCase> cases = {
        {{right}, 0, true, TTaskOutcome::FirstTry},
        {{other}, 0, true, TTaskOutcome::FirstTry},
        {{wrong, right}, 0, true, TTaskOutcome::WithHelp},
        {{wrong, right}, 1, true, TTaskOutcome::WithHelp},
        {{wrong, wrong, other}, 3, true, TTaskOutcome::WithHelp},
        {{wrong}, 0, false, TTaskOutcome::NotSolved},
        {{wrong, wrong}, 3, false, TTaskOutcome::NotSolved},
        {{}, 0, false, TTaskOutcome::NotSolved},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        EXPECT_EQ(TaskOutcome({c.Answers, c.Hints, c.Solved}), c.Expected) << i;
    }
}

// ---- The command line ----

TEST_F(PracticeTest, CommandPrintsTheRound) {
    TRoundCommandResult r = RoundCommand({u"4711"_qs});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_EQ(r.Lines, kRound4711);
    r = RoundCommand({u"4711"_qs, u"--niveau"_qs, u"einfache-aenderung"_qs});
    EXPECT_EQ(r.Lines, kRound4711Simple);
    // Blanks, order and a group named twice do not matter.
    EXPECT_EQ(
        RoundCommand({u"4711"_qs, u"--niveau"_qs, u"x-ersetzen, einfache-aenderung,x-ersetzen"_qs})
            .Lines,
        RoundCommandLines({4711, 0x03}));
}

TEST_F(PracticeTest, CommandTakesAPdfFileBeforeOrAfterTheGroups) {
    for (const QStringList& arguments :
         {QStringList{u"4711"_qs, u"--pdf"_qs, u"Runde.PDF"_qs, u"--niveau"_qs, u"betrag"_qs},
          QStringList{u"4711"_qs, u"--niveau"_qs, u"betrag"_qs, u"--pdf"_qs, u"Runde.PDF"_qs}}) {
        const TRoundArguments a = ParseRoundArguments(arguments);
        ASSERT_TRUE(a.Ok) << a.Refusal.Error.toStdString();
        EXPECT_EQ(a.Id, (TRoundId{4711, ChangeGroupBit(2)}));
        EXPECT_EQ(a.PdfPath, u"Runde.PDF"_qs);
    }
    const TRoundArguments plain = ParseRoundArguments({u"4711"_qs});
    EXPECT_TRUE(plain.Ok);
    EXPECT_TRUE(plain.PdfPath.isEmpty());
}

TEST_F(PracticeTest, CommandRefusesBadArguments) {
    const QString usage = u"Aufruf: kurvilo --runde NUMMER [--niveau einfache-aenderung,x-ersetzen,"
                          "betrag,zwei-funktionen] [--pdf DATEI.pdf]\n"_qs;
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{}, QString()},
        {{u"4711"_qs, u"--niveau"_qs}, QString()},
        {{u"4711"_qs, u"--level"_qs, u"betrag"_qs}, QString()},
        {{u"4711"_qs, u"--niveau"_qs, u"betrag"_qs, u"x"_qs}, QString()},
        {{u"0"_qs}, u"Die Rundennummer muss eine ganze Zahl von 1 bis 999999 sein.\n"_qs},
        {{u"abc"_qs}, u"Die Rundennummer muss eine ganze Zahl von 1 bis 999999 sein.\n"_qs},
        {{u"--niveau"_qs, u"betrag"_qs, u"4711"_qs},
         u"Die Rundennummer muss eine ganze Zahl von 1 bis 999999 sein.\n"_qs},
        {{u"4711"_qs, u"--niveau"_qs, u""_qs},
         u"Nach --niveau stehen Gruppen, durch Kommas getrennt: "
         "einfache-aenderung, x-ersetzen, betrag, zwei-funktionen.\n"_qs},
        {{u"4711"_qs, u"--niveau"_qs, u"betrag,Betrag"_qs},
         u"Nach --niveau stehen Gruppen, durch Kommas getrennt: "
         "einfache-aenderung, x-ersetzen, betrag, zwei-funktionen.\n"_qs},
        {{u"4711"_qs, u"--niveau"_qs, u"betrag,"_qs},
         u"Nach --niveau stehen Gruppen, durch Kommas getrennt: "
         "einfache-aenderung, x-ersetzen, betrag, zwei-funktionen.\n"_qs},
        {{u"4711"_qs, u"--pdf"_qs}, u"Nach --pdf fehlt der Name der PDF-Datei.\n"_qs},
        {{u"4711"_qs, u"--pdf"_qs, u"blatt.png"_qs},
         u"Nach --pdf steht der Name einer PDF-Datei (Endung .pdf), nicht \"blatt.png\".\n"_qs},
        {{u"4711"_qs, u"--pdf"_qs, u""_qs},
         u"Nach --pdf steht der Name einer PDF-Datei (Endung .pdf), nicht \"\".\n"_qs},
        {{u"4711"_qs, u"--pdf"_qs, u"a.pdf"_qs, u"--pdf"_qs, u"b.pdf"_qs},
         u"--pdf steht zweimal.\n"_qs},
        {{u"4711"_qs, u"--niveau"_qs, u"betrag"_qs, u"--niveau"_qs, u"betrag"_qs},
         u"--niveau steht zweimal.\n"_qs},
    };
    for (const auto& [arguments, message] : cases) {
        const TRoundCommandResult r = RoundCommand(arguments);
        EXPECT_EQ(r.ExitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.Lines.isEmpty());
        EXPECT_EQ(r.Error, message + usage) << arguments.join(u' ').toStdString();
    }
}

} // namespace
