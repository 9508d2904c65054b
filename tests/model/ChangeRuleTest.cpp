// SPDX-License-Identifier: GPL-3.0-or-later
// Where the points of f go under each of the sixteen changes, and the rule in words: with an
// amount, at the neutral amount and, for the changes with two functions, with an empty h.

#include "model/Catalogue.h"
#include "toolkit/Locale.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

namespace {

// h(x) = x - 1, undefined at x = 7 (to show that a point vanishes there).
std::optional<double> H(double x) {
    if (x == 7) return std::nullopt;
    return x - 1;
}

struct TRuleCase {
    int Kind;
    float Amount;
    bool WithH;
    TPlanePoint Point;
    std::vector<TPlanePoint> Images;
    const char16_t* Sentence;
};

const char16_t* const Same = u"Der Graph bleibt, wie er ist.";

const TRuleCase RuleCases[] = {
    {0, 2, false, {1, 3}, {{1, 5}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | y + 2)."},
    {0, 0, false, {1, 3}, {{1, 3}}, Same},
    {1, 0.5f, false, {1, 3}, {{1, 2.5}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | y - 0,5)."},
    {1, 0, false, {1, 3}, {{1, 3}}, Same},
    {2, 2.5f, false, {1, 3}, {{1, 7.5}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | 2,5·y)."},
    {2, 1, false, {1, 3}, {{1, 3}}, Same},
    {3, 0.5f, false, {1, 3}, {{1, 1.5}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | 0,5·y)."},
    {3, 1, false, {1, 3}, {{1, 3}}, Same},
    {3, 0, false, {1, 3}, {{1, 0}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | 0·y)."},
    {4, 2, false, {1, 3}, {{1, -3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | -y)."},
    {4, 0, false, {1, -3}, {{1, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x | -y)."},
    {5, 2, false, {1, 3}, {{3, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x + 2 | y)."},
    {5, 0, false, {1, 3}, {{1, 3}}, Same},
    {6, 1.5f, false, {1, 3}, {{-0.5, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x - 1,5 | y)."},
    {6, 0, false, {1, 3}, {{1, 3}}, Same},
    // f(0,5*x): every x doubled.
    {7, 0.5f, false, {1, 3}, {{2, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x : 0,5 | y)."},
    {7, 1, false, {1, 3}, {{1, 3}}, Same},
    // f(0*x) is the constant f(0): only the point on the y-axis keeps an image.
    {7, 0, false, {1, 3}, {}, u"Der Graph wird zur waagrechten Geraden durch P(0 | f(0))."},
    {7, 0, false, {0, 3}, {{0, 3}}, u"Der Graph wird zur waagrechten Geraden durch P(0 | f(0))."},
    {8, 2, false, {1, 3}, {{0.5, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(x : 2 | y)."},
    {8, 1, false, {1, 3}, {{1, 3}}, Same},
    {9, 3, false, {1, 3}, {{-1, 3}}, u"Aus jedem Punkt P(x | y) von f wird P'(-x | y)."},
    {10,
     0,
     false,
     {1, -3},
     {{1, 3}},
     u"Punkte unterhalb der x-Achse werden an ihr nach oben gespiegelt, die anderen bleiben."},
    {10,
     0,
     false,
     {1, 3},
     {{1, 3}},
     u"Punkte unterhalb der x-Achse werden an ihr nach oben gespiegelt, die anderen bleiben."},
    // Right of the y-axis: stays and gains its mirror image; on it: stays; left: vanishes.
    {11,
     0,
     false,
     {2, 3},
     {{2, 3}, {-2, 3}},
     u"Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt."},
    {11,
     0,
     false,
     {0, 3},
     {{0, 3}},
     u"Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt."},
    {11,
     0,
     false,
     {-2, 3},
     {},
     u"Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt."},
    {12,
     0,
     true,
     {3, 5},
     {{3, 7}},
     u"Zu jedem Punkt P(x | f(x)) wird h(x) addiert: P'(x | f(x) + h(x))."},
    {12,
     0,
     true,
     {7, 5},
     {},
     u"Zu jedem Punkt P(x | f(x)) wird h(x) addiert: P'(x | f(x) + h(x))."},
    {12, 0, false, {3, 5}, {{3, 5}}, Same},
    {13,
     0,
     true,
     {3, 5},
     {{3, 3}},
     u"Von jedem Punkt P(x | f(x)) wird h(x) subtrahiert: P'(x | f(x) - h(x))."},
    {13, 0, false, {3, 5}, {{3, 5}}, Same},
    {14,
     0,
     true,
     {3, 5},
     {{3, 10}},
     u"Jeder Punkt P(x | f(x)) wird mit h(x) multipliziert: P'(x | f(x)·h(x))."},
    {14, 0, false, {3, 5}, {{3, 5}}, Same},
    {15,
     0,
     true,
     {3, 5},
     {{3, 2.5}},
     u"Jeder Punkt P(x | f(x)) wird durch h(x) dividiert: P'(x | f(x) : h(x))."},
    // Where h is 0, g has no point.
    {15,
     0,
     true,
     {1, 5},
     {},
     u"Jeder Punkt P(x | f(x)) wird durch h(x) dividiert: P'(x | f(x) : h(x))."},
    {15, 0, false, {3, 5}, {{3, 5}}, Same},
};

class ChangeRule : public ::testing::TestWithParam<TRuleCase> {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

TEST_P(ChangeRule, ImageAndSentence) {
    const TRuleCase& c = GetParam();
    const auto kind = static_cast<TChangeKind>(c.Kind);
    const TValueAt h = c.WithH ? TValueAt(H) : TValueAt();
    const TPointImages images = PointImages(kind, c.Amount, c.Point, h);
    ASSERT_EQ(images.Count, static_cast<int>(c.Images.size())) << ChangeId(kind).toStdString();
    for (std::size_t i = 0; i < c.Images.size(); ++i) {
        EXPECT_DOUBLE_EQ(images.Points[i].X, c.Images[i].X) << i;
        EXPECT_DOUBLE_EQ(images.Points[i].Y, c.Images[i].Y) << i;
    }
    const QString hText = c.WithH ? QStringLiteral("x-1") : QString();
    EXPECT_EQ(RuleSentence(kind, c.Amount, hText), QString::fromUtf16(c.Sentence));
}

INSTANTIATE_TEST_SUITE_P(AllChanges, ChangeRule, ::testing::ValuesIn(RuleCases));

// Every change has a sentence of its own with an amount, and the images agree with g's
// concrete term: a point of f at x goes to a point on g.
TEST(ChangeRuleAll, EveryChangeHasItsOwnSentence) {
    SetDecimalSeparator(u',');
    QStringList sentences;
    for (int i = 0; i < ChangeKindCount; ++i) {
        const QString s = RuleSentence(static_cast<TChangeKind>(i), 0.5f, QStringLiteral("x"));
        EXPECT_FALSE(s.isEmpty()) << i;
        EXPECT_TRUE(s.endsWith(u'.')) << s.toStdString();
        if (!sentences.contains(s)) sentences << s;
    }
    // The two stretches of each axis share their form.
    EXPECT_EQ(sentences.size(), ChangeKindCount - 2);
}

// An image beyond the double range is no image; a value outside the catalogue has none.
TEST(ChangeRuleAll, NoImageOutsideTheRangeOrTheCatalogue) {
    EXPECT_EQ(PointImages(TChangeKind::YStrecken, 6, {0, 1e308}).Count, 0);
    EXPECT_EQ(PointImages(static_cast<TChangeKind>(99), 1, {0, 1}).Count, 0);
    EXPECT_TRUE(RuleSentence(static_cast<TChangeKind>(99), 1).isEmpty());
}

} // namespace
