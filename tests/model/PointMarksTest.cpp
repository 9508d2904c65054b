// SPDX-License-Identifier: GPL-3.0-or-later
// What the point overlays show: coordinate labels, label places that never cover each other,
// the graph point nearest to the mouse and the origin on f of a point of g.

#include "model/PointMarks.h"
#include "engine/TTBaum.h"
#include "model/PictureRenderer.h"
#include "model/SpecialPoints.h"
#include "toolkit/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

class PointMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(u',');
        frame.UpdateScale(402, 432); // the picture at its design size, -5 ... 5 on both axes
    }
    TValueAt Term(const char* term) {
        auto tree = std::make_shared<TTBaum>(term);
        return [tree](double x) { return TermValue(*tree, x); };
    }
    int Px(double x) const { return static_cast<int>(std::lround(WorldToPixel(frame, x, 0).x())); }
    int Py(double y) const { return static_cast<int>(std::lround(WorldToPixel(frame, 0, y).y())); }
    TFrame frame;
};

TEST_F(PointMarksTest, LabelHasTwoDecimalsAndTheDecimalComma) {
    EXPECT_EQ(PointLabel(-0.57735, 0.3849), u"(-0,58 | 0,38)"_qs);
    EXPECT_EQ(PointLabel(1.42265, 0), u"(1,42 | 0,00)"_qs);
    EXPECT_EQ(PointLabel(-0.001, 2.5), u"(0,00 | 2,50)"_qs) << "no minus sign on a zero";
}

TEST_F(PointMarksTest, LabelsNeverCoverEachOtherNorAnyMarkAndStayInside) {
    // A crowd of marks, as the extrema and zeros of a wiggly term close together.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 401), y(0, 431);
    const QRect area(0, 0, 402, 432);
    std::vector<QPoint> marks;
    for (int i = 0; i < 60; ++i)
        marks.emplace_back(x(random), y(random));
    const std::vector<QSize> sizes(marks.size(), QSize(84, 15));
    const auto places = PlaceLabels(marks, sizes, area, 3);
    ASSERT_EQ(places.size(), marks.size());
    int placed = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;
        ++placed;
        EXPECT_TRUE(area.contains(*places[i])) << i;
        EXPECT_EQ(places[i]->size(), sizes[i]);
        for (std::size_t j = 0; j < places.size(); ++j) {
            if (j != i && places[j])
                EXPECT_FALSE(places[i]->intersects(*places[j])) << i << " " << j;
            const QRect circle(marks[j].x() - 3, marks[j].y() - 3, 7, 7);
            EXPECT_FALSE(places[i]->intersects(circle)) << "label " << i << " covers mark " << j;
        }
        // Beside its own mark: within a label's size of it.
        EXPECT_LE(std::abs(places[i]->center().x() - marks[i].x()), 84 / 2 + 6) << i;
        EXPECT_LE(std::abs(places[i]->center().y() - marks[i].y()), 15 + 6) << i;
    }
    EXPECT_GT(placed, 20) << "most labels find a place";
}

TEST_F(PointMarksTest, LabelsGoToTheNextPlaceWhereTheFirstIsTaken) {
    const QRect area(0, 0, 402, 432);
    // Two marks side by side: the second label moves away from the first, none is dropped.
    const auto two = PlaceLabels({{100, 100}, {110, 100}}, {{60, 14}, {60, 14}}, area, 3);
    ASSERT_TRUE(two[0] && two[1]);
    EXPECT_EQ(two[0]->topLeft(), QPoint(105, 100 - 3 - 2 - 14)) << "right above";
    EXPECT_FALSE(two[0]->intersects(*two[1]));
    // A mark in the top-right corner has its label left below; a label larger than the picture
    // has no place at all.
    const auto corner = PlaceLabels({{398, 2}}, {{60, 14}}, area, 3);
    ASSERT_TRUE(corner[0]);
    EXPECT_EQ(corner[0]->topLeft(), QPoint(398 - 3 - 2 - 60, 2 + 3 + 2));
    EXPECT_FALSE(PlaceLabels({{200, 200}}, {{500, 14}}, area, 3)[0]);
}

// The axis numbers stay readable: a label never covers one, even where its first place
// would; the boxes are where the picture's frame puts the numbers.
TEST_F(PointMarksTest, LabelsKeepClearOfTheAxisNumbers) {
    const QRect area(0, 0, 402, 432);
    const std::vector<QRect> numbers = AxisNumberBoxes(frame, 402, 432, PictureFont());
    // -4 ... 4 in steps of 1 without the origin, on both axes (the ends are the border).
    ASSERT_EQ(numbers.size(), 2u * 8);
    const auto at = [&](QPoint p) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [&](const QRect& r) { return r.contains(p); });
    };
    EXPECT_TRUE(at(QPoint(Px(2), Py(0) + 8))) << "the 2 below the x-axis";
    EXPECT_TRUE(at(QPoint(Px(0) + 10, Py(3)))) << "the 3 right of the y-axis";
    // Marks just below left of each number, where "right above" covers it; and a crowd of
    // special points along the x-axis.
    std::vector<QPoint> marks;
    for (const QRect& r : numbers)
        marks.emplace_back(r.left() - 8, r.bottom() + 8);
    for (int i = 0; i < 30; ++i)
        marks.emplace_back(Px(-4.8 + i * 0.33), Py(0.05 * (i % 3)));
    const std::vector<QSize> sizes(marks.size(), QSize(70, 15));
    const auto places = PlaceLabels(marks, sizes, area, 3, numbers);
    int placed = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;
        ++placed;
        for (const QRect& n : numbers)
            EXPECT_FALSE(places[i]->intersects(n)) << "label " << i << " covers a number";
        for (std::size_t j = 0; j < i; ++j)
            if (places[j]) EXPECT_FALSE(places[i]->intersects(*places[j])) << i << " " << j;
    }
    EXPECT_GE(placed, 12) << "most labels find a place";
}

// Every special point shows its coordinates, also where no place is free of the others and of
// the axis numbers (x^3-x on the default frame: the zero at 1 has none); a pole is a line.
TEST_F(PointMarksTest, EveryPointGetsItsLabelAndAPoleItsLine) {
    const QRect area(0, 0, 402, 432);
    const std::vector<QRect> numbers = AxisNumberBoxes(frame, 402, 432, PictureFont());
    struct TCase {
        const char* term;
        std::vector<QString> texts; // the marks' labels, left to right
        int poles;
    };
    const std::vector<TCase> cases = {
        {"x^3-x",
         {u"(-1,00 | 0,00)"_qs, u"(-0,58 | 0,38)"_qs, u"(0,00 | 0,00)"_qs, u"(0,58 | -0,38)"_qs,
          u"(1,00 | 0,00)"_qs},
         0},
        {"1/x", {u"x = 0,00"_qs}, 1},
        {"1/(x-2)", {u"(0,00 | -0,50)"_qs, u"x = 2,00"_qs}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.term);
        TTBaum tree(c.term);
        const TSpecialPoints points = FindSpecialPoints(tree, frame.XAnf, frame.XEnd);
        const std::vector<TPointMark> marks =
            PointMarksFor(points, frame, 402, 432, PictureFont(), 3);
        std::vector<QString> texts;
        int poles = 0;
        for (const TPointMark& m : marks) {
            texts.push_back(m.Text);
            poles += m.Pole ? 1 : 0;
            EXPECT_TRUE(area.contains(m.Label)) << m.Text.toStdString();
            // Beside its own mark.
            EXPECT_LE(std::abs(m.Label.center().x() - m.At.x()), m.Label.width() / 2 + 6);
            EXPECT_LE(std::abs(m.Label.center().y() - m.At.y()), m.Label.height() + 6);
            if (m.Pole) {
                EXPECT_EQ(m.At.x(), Px(m.Text == u"x = 0,00"_qs ? 0 : 2));
                EXPECT_EQ(m.At.y(), Py(0)) << "beside the spot on the x-axis";
            }
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(poles, c.poles);
    }

    // The fault it mends: placed only where free, the zero at 1 of x^3-x had no label.
    TTBaum tree("x^3-x");
    const std::vector<TPointMark> marks = PointMarksFor(
        FindSpecialPoints(tree, frame.XAnf, frame.XEnd), frame, 402, 432, PictureFont(), 3);
    std::vector<QPoint> spots;
    std::vector<QSize> sizes;
    for (const TPointMark& m : marks)
        spots.push_back(m.At), sizes.push_back(m.Label.size());
    const auto free = PlaceLabels(spots, sizes, area, 3, numbers);
    const auto every = PlaceLabels(spots, sizes, area, 3, numbers, TLabelFallback::LeastCovered);
    EXPECT_EQ(std::count(free.begin(), free.end(), std::nullopt), 1);
    EXPECT_EQ(std::count(every.begin(), every.end(), std::nullopt), 0);
    // Where a free place exists, both take the same.
    for (std::size_t i = 0; i < free.size(); ++i)
        if (free[i]) EXPECT_EQ(every[i], free[i]) << i;
}

TEST_F(PointMarksTest, LeastCoveredPlaceWhereNoneIsFree) {
    const QRect area(0, 0, 402, 432);
    // A label larger than the picture's rest beside a corner mark: moved into the picture.
    const auto big =
        PlaceLabels({{398, 2}}, {{300, 14}}, area, 3, {}, TLabelFallback::LeastCovered);
    ASSERT_TRUE(big[0]);
    EXPECT_TRUE(area.contains(*big[0]));
    // A mark walled in by obstacles on every side but one corner, half covered there.
    const std::vector<QRect> walls = {QRect(100, 70, 80, 30), QRect(20, 70, 80, 30),
                                      QRect(20, 105, 160, 30), QRect(140, 88, 40, 12)};
    const auto walled =
        PlaceLabels({{100, 100}}, {{60, 14}}, area, 3, walls, TLabelFallback::LeastCovered);
    ASSERT_TRUE(walled[0]);
    EXPECT_FALSE(PlaceLabels({{100, 100}}, {{60, 14}}, area, 3, walls)[0]);
}

TEST_F(PointMarksTest, NearestGraphPointLiesOnTheNearerGraph) {
    const std::vector<TValueAt> graphs{Term("x^3-x"), Term("x+2")};
    struct Case {
        double x, y; // where the mouse is (world)
        int graph;
    } cases[] = {{1, 0.2, 0}, {1, 2.8, 1}, {-3, -0.9, 1}, {0.5, -0.3, 0}};
    for (const Case& c : cases) {
        const auto hit = NearestGraphPoint(graphs, frame, 402, Px(c.x), Py(c.y));
        ASSERT_TRUE(hit) << c.x << " " << c.y;
        EXPECT_EQ(hit->Graph, c.graph) << c.x << " " << c.y;
        // The cross is a point of the graph itself, close to the mouse.
        EXPECT_NEAR(hit->Y, *graphs[static_cast<std::size_t>(c.graph)](hit->X), 1e-12);
        EXPECT_LT(hit->Distance, 10);
    }
    // An empty or undefined graph gives nothing; so does a mouse where no graph has a value.
    EXPECT_FALSE(NearestGraphPoint({Term("sqrt(-1)"), {}}, frame, 402, 200, 200));
    EXPECT_FALSE(NearestGraphPoint({Term("sqrt(x-4)")}, frame, 402, Px(-3), Py(0)));
}

TEST_F(PointMarksTest, NearestPointOfASteepGraphIsFoundBetweenColumns) {
    // 50*x rises about 50 pixels per column: the mouse beside it at y = 1 hits it near x = 0,02.
    const auto hit = NearestGraphPoint({Term("50*x")}, frame, 402, Px(0.02) + 1, Py(1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Y, 1, 0.2);
    EXPECT_LT(hit->Distance, 2);
}

TEST_F(PointMarksTest, OriginOnFIsThePointWhoseImageIsTheTracedPoint) {
    const TValueAt f = Term("x^3-x"), h = Term("x");
    struct Case {
        TChangeKind kind;
        float amount;
        double qx;      // a point of g at this x
        double originX; // comes from this point of f
    } cases[] = {
        {TChangeKind::NachRechts, 2, 1.5, -0.5},  {TChangeKind::NachOben, 1.5f, 0.7, 0.7},
        {TChangeKind::XStauchen, 0.5f, 0.6, 0.3}, {TChangeKind::RechtsDoppelt, 0, -0.8, 0.8},
        {TChangeKind::Summe, 0, 0.4, 0.4},
    };
    for (const Case& c : cases) {
        // q on g: the image of P(originX | f(originX)).
        const TPlanePoint p{c.originX, *f(c.originX)};
        const TPointImages images = PointImages(c.kind, c.amount, p, h);
        ASSERT_GE(images.Count, 1) << ChangeId(c.kind).toStdString();
        TPlanePoint q = images.Points[0];
        for (int i = 0; i < images.Count; ++i)
            if (std::abs(images.Points[static_cast<std::size_t>(i)].X - c.qx) < 1e-9)
                q = images.Points[static_cast<std::size_t>(i)];
        ASSERT_NEAR(q.X, c.qx, 1e-9) << ChangeId(c.kind).toStdString();
        const auto origin = OriginOnF(c.kind, c.amount, f, h, q, frame, 402);
        ASSERT_TRUE(origin) << ChangeId(c.kind).toStdString();
        EXPECT_NEAR(origin->X, c.originX, 1e-3) << ChangeId(c.kind).toStdString();
        EXPECT_NEAR(origin->Y, *f(origin->X), 1e-12);
    }
    // A point that is no image of f: none.
    EXPECT_FALSE(OriginOnF(TChangeKind::NachOben, 1, f, h, {0, 4}, frame, 402));
}

} // namespace
