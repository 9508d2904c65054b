// SPDX-License-Identifier: GPL-3.0-or-later
// Special points of a term on a range: the exact points of a table of terms, and what is
// reported in the hard cases (a pole beside a zero, flat zeros, sin(1/x) near 0, constants,
// a term undefined on the whole range).

#include "model/SpecialPoints.h"
#include "engine/TTBaum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using K = TSpecialKind;
constexpr double Pi = std::numbers::pi;
constexpr double NoY = std::numeric_limits<double>::quiet_NaN();

TSpecialPoints Find(const std::string& term, double from = -5, double to = 5) {
    TTBaum tree(term);
    return FindSpecialPoints(tree, from, to);
}

std::string Describe(const std::vector<TSpecialPoint>& points) {
    std::string s;
    for (const TSpecialPoint& p : points)
        s += SpecialKindName(p.Kind).toStdString() + " (" + std::to_string(p.X) + " | " +
             std::to_string(p.Y) + ")\n";
    return s;
}

struct TExpected {
    K Kind;
    double X;
    double Y; // NaN: no value
};

struct TTableCase {
    const char* Term;
    double From, To;
    std::vector<TExpected> Points; // sorted by x, then kind
    double Tolerance = 0;          // for x and y; 0: 1e-9 of the range's width
};

// The points to 1e-9 of the range's width (x and y alike).
const TTableCase TableCases[] = {
    {"x^2", -5, 5, {{K::Zero, 0, 0}, {K::Minimum, 0, 0}, {K::YIntercept, 0, 0}}},
    // Touching zero away from a sample and from the y-axis.
    {"(x-1)^2", -5, 5, {{K::YIntercept, 0, 1}, {K::Zero, 1, 0}, {K::Minimum, 1, 0}}},
    {"(x-1/3)^2",
     -5,
     5,
     {{K::YIntercept, 0, 1.0 / 9}, {K::Zero, 1.0 / 3, 0}, {K::Minimum, 1.0 / 3, 0}}},
    {"x^3-3*x",
     -5,
     5,
     {{K::Zero, -std::sqrt(3.0), 0},
      {K::Maximum, -1, 2},
      {K::Zero, 0, 0},
      {K::YIntercept, 0, 0},
      {K::Minimum, 1, -2},
      {K::Zero, std::sqrt(3.0), 0}}},
    // Kinks are extrema.
    {"abs(x)", -5, 5, {{K::Zero, 0, 0}, {K::Minimum, 0, 0}, {K::YIntercept, 0, 0}}},
    {"1-abs(x-0.3)",
     -5,
     5,
     {{K::Zero, -0.7, 0}, {K::YIntercept, 0, 0.7}, {K::Maximum, 0.3, 1}, {K::Zero, 1.3, 0}}},
    // Poles are never zeros or extrema.
    {"1/x", -5, 5, {{K::Pole, 0, NoY}}},
    {"1/x^2", -5, 5, {{K::Pole, 0, NoY}}},
    {"1/(x-1/3)^2", -5, 5, {{K::YIntercept, 0, 9}, {K::Pole, 1.0 / 3, NoY}}},
    {"tan(x)",
     -5,
     5,
     {{K::Pole, -3 * Pi / 2, NoY},
      {K::Zero, -Pi, 0},
      {K::Pole, -Pi / 2, NoY},
      {K::Zero, 0, 0},
      {K::YIntercept, 0, 0},
      {K::Pole, Pi / 2, NoY},
      {K::Zero, Pi, 0},
      {K::Pole, 3 * Pi / 2, NoY}}},
    // A removable gap: the limit as its y, not a zero.
    {"(x^2-1)/(x-1)", -5, 5, {{K::Zero, -1, 0}, {K::YIntercept, 0, 1}, {K::Gap, 1, 2}}},
    // The graph ends inside the range: where it ends on the axis, a zero, and an extremum
    // where the values around are all higher (lower); never a gap.
    {"sqrt(x)", -5, 5, {{K::Zero, 0, 0}, {K::Minimum, 0, 0}, {K::YIntercept, 0, 0}}},
    {"sqrt(x-1)", -5, 5, {{K::Zero, 1, 0}, {K::Minimum, 1, 0}}},
    {"sqrt(x-1/3)", -5, 5, {{K::Zero, 1.0 / 3, 0}, {K::Minimum, 1.0 / 3, 0}}},
    {"sqrt(x)+1", -5, 5, {{K::Minimum, 0, 1}, {K::YIntercept, 0, 1}}},
    {"1-sqrt(x)", -5, 5, {{K::Maximum, 0, 1}, {K::YIntercept, 0, 1}, {K::Zero, 1, 0}}},
    {"sqrt(x^2-2)",
     -5,
     5,
     {{K::Zero, -std::sqrt(2.0), 0},
      {K::Minimum, -std::sqrt(2.0), 0},
      {K::Zero, std::sqrt(2.0), 0},
      {K::Minimum, std::sqrt(2.0), 0}}},
    {"sqrt(1-x^2)",
     -5,
     5,
     {{K::Zero, -1, 0},
      {K::Minimum, -1, 0},
      {K::Maximum, 0, 1},
      {K::YIntercept, 0, 1},
      {K::Zero, 1, 0},
      {K::Minimum, 1, 0}}},
    // Undefined left of 0, a pole at 0.
    {"ln(x)", -5, 5, {{K::Pole, 0, NoY}, {K::Zero, 1, 0}}},
    {"ln(x)", 0.5, 5, {{K::Zero, 1, 0}}},
    {"sin(x)",
     -5,
     5,
     {{K::Maximum, -3 * Pi / 2, 1},
      {K::Zero, -Pi, 0},
      {K::Minimum, -Pi / 2, -1},
      {K::Zero, 0, 0},
      {K::YIntercept, 0, 0},
      {K::Maximum, Pi / 2, 1},
      {K::Zero, Pi, 0},
      {K::Minimum, 3 * Pi / 2, -1}}},
    // A pole beside a zero, closer than a tenth of a unit.
    {"(x-0.3)/(x-0.33)",
     -5,
     5,
     {{K::YIntercept, 0, 0.3 / 0.33}, {K::Zero, 0.3, 0}, {K::Pole, 0.33, NoY}}},
    // Flat zeros: x^5 on a sample and off the samples.
    {"x^5", -5, 5, {{K::Zero, 0, 0}, {K::YIntercept, 0, 0}}},
    {"(x-1/3)^5", -5, 5, {{K::YIntercept, 0, -std::pow(1.0 / 3, 5)}, {K::Zero, 1.0 / 3, 0}}},
    {"x^5", -4.3, 5.1, {{K::Zero, 0, 0}, {K::YIntercept, 0, 0}}},
    // A flat touching zero whose values underflow to 0 on a few samples.
    {"x^200", -5, 5, {{K::Zero, 0, 0}, {K::Minimum, 0, 0}, {K::YIntercept, 0, 0}}},
    // Two zeros between two neighbouring samples.
    {"(x-1/3)^2-1E-8",
     -5,
     5,
     {{K::YIntercept, 0, 1.0 / 9 - 1e-8},
      {K::Zero, 1.0 / 3 - 1e-4, 0},
      {K::Minimum, 1.0 / 3, -1e-8},
      {K::Zero, 1.0 / 3 + 1e-4, 0}}},
    // A polynomial of degree 5 off the y-axis.
    {"(x+4)*(x+2.5)*(x-0.7)*(x-1)*(x-3.2)",
     1.5,
     4,
     {{K::Minimum, 2.549340448488279, -61.65236735155701}, {K::Zero, 3.2, 0}}},
    // Constants: no extrema and no zeros, only the y-intercept.
    {"3", -5, 5, {{K::YIntercept, 0, 3}}},
    {"0", -5, 5, {{K::YIntercept, 0, 0}}},
    {"0", 1, 2, {}},
    // A jump across the axis is no zero.
    {"int(x)-0.5", 0.2, 1.7, {}},
    // Undefined on the whole range.
    {"sqrt(-1-x^2)", -5, 5, {}},
    {"ln(x)", -5, -1, {}},
    // Wide ranges: the points are refined far below the range's tolerance, so that each one
    // is what it claims (no zero at the low point of x^2-1, a pole where it is).
    {"x^2-1",
     -1e10,
     1e10,
     {{K::Zero, -1, 0}, {K::Minimum, 0, -1}, {K::YIntercept, 0, -1}, {K::Zero, 1, 0}},
     1e-9},
    {"x^2-1",
     -1e10,
     1.3e10,
     {{K::Zero, -1, 0}, {K::Minimum, 0, -1}, {K::YIntercept, 0, -1}, {K::Zero, 1, 0}},
     1e-9},
    {"(x-3)^2-1",
     -1e10,
     1e10,
     {{K::YIntercept, 0, 8}, {K::Zero, 2, 0}, {K::Minimum, 3, -1}, {K::Zero, 4, 0}},
     1e-9},
    {"1/(x-1)", -1e10, 1e10, {{K::YIntercept, 0, -1}, {K::Pole, 1, NoY}}, 1e-6},
    {"sqrt(x^2-1)",
     -1e10,
     1e10,
     {{K::Zero, -1, 0}, {K::Minimum, -1, 0}, {K::Zero, 1, 0}, {K::Minimum, 1, 0}},
     1e-9},
    // Features far below the samples' distance: found by a second look around 0.
    {"x^4-x^2",
     -1e10,
     1e10,
     {{K::Zero, -1, 0},
      {K::Minimum, -std::sqrt(0.5), -0.25},
      {K::Zero, 0, 0},
      {K::Maximum, 0, 0},
      {K::YIntercept, 0, 0},
      {K::Minimum, std::sqrt(0.5), -0.25},
      {K::Zero, 1, 0}},
     1e-8},
    {"x^3-3*x",
     -1e10,
     1e10,
     {{K::Zero, -std::sqrt(3.0), 0},
      {K::Maximum, -1, 2},
      {K::Zero, 0, 0},
      {K::YIntercept, 0, 0},
      {K::Minimum, 1, -2},
      {K::Zero, std::sqrt(3.0), 0}},
     1e-8},
    {"x^2-1",
     -1e4,
     1e4,
     {{K::Zero, -1, 0}, {K::Minimum, 0, -1}, {K::YIntercept, 0, -1}, {K::Zero, 1, 0}},
     1e-9},
};

class SpecialPointsTable : public ::testing::TestWithParam<TTableCase> {};

TEST_P(SpecialPointsTable, ReportsTheExactPoints) {
    const TTableCase& c = GetParam();
    const TSpecialPoints found = Find(c.Term, c.From, c.To);
    const double tol = c.Tolerance > 0 ? c.Tolerance : 1e-9 * (c.To - c.From);
    EXPECT_FALSE(found.Capped);
    ASSERT_EQ(found.Points.size(), c.Points.size()) << Describe(found.Points);
    for (std::size_t i = 0; i < c.Points.size(); ++i) {
        const TSpecialPoint& p = found.Points[i];
        const TExpected& e = c.Points[i];
        EXPECT_EQ(SpecialKindName(p.Kind), SpecialKindName(e.Kind)) << i << "\n"
                                                                    << Describe(found.Points);
        EXPECT_NEAR(p.X, e.X, tol) << SpecialKindName(e.Kind).toStdString();
        // A zero is one: the term is 0 there, at the precision its coordinates are given.
        if (p.Kind == K::Zero) {
            TTBaum tree(c.Term);
            const std::optional<double> v = TermValue(tree, p.X);
            ASSERT_TRUE(v) << p.X;
            EXPECT_LE(std::fabs(*v), 1e-6) << p.X;
        }
        if (std::isnan(e.Y))
            EXPECT_TRUE(std::isnan(p.Y)) << p.Y;
        else
            EXPECT_NEAR(p.Y, e.Y, std::max(tol, 1e-9 * std::fabs(e.Y)))
                << SpecialKindName(e.Kind).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Terms, SpecialPointsTable, ::testing::ValuesIn(TableCases));

TEST(SpecialPoints, PointsWithinTheToleranceOfTheYAxisLieOnIt) {
    // The search ends a few 1e-11 beside x = 0; a teacher reads that as a fault.
    for (const auto& [from, to] : {std::pair{-5.0, 5.0}, {-3.0, 4.0}, {-2.7, 3.1}}) {
        for (const TSpecialPoint& p : Find("x^2-4", from, to).Points)
            if (std::fabs(p.X) < 1) {
                EXPECT_EQ(p.X, 0.0) << SpecialKindName(p.Kind).toStdString() << " on " << from;
                EXPECT_EQ(p.Y, -4.0) << SpecialKindName(p.Kind).toStdString();
            }
    }
}

// The points must be the term's real features: every zero is one, every extremum is higher
// (lower) than its surroundings, nothing lies at a pole.
TEST(SpecialPoints, SinOfOneOverXNearZeroIsCappedAndOnlyRealPoints) {
    TTBaum tree("sin(1/x)");
    const TSpecialPoints found = FindSpecialPoints(tree, -0.1, 0.1);
    EXPECT_TRUE(found.Capped);
    ASSERT_EQ(found.Points.size(), static_cast<std::size_t>(kMaxSpecialPoints));
    bool gapAtZero = false;
    for (const TSpecialPoint& p : found.Points) {
        if (p.Kind == K::Gap && p.X == 0) gapAtZero = true;
        EXPECT_NE(p.Kind, K::Pole) << p.X; // bounded: no pole
        if (p.Kind == K::Zero) EXPECT_NEAR(std::sin(1 / p.X), 0, 1e-6) << p.X;
        if (p.Kind == K::Maximum) EXPECT_NEAR(std::sin(1 / p.X), 1, 1e-6) << p.X;
        if (p.Kind == K::Minimum) EXPECT_NEAR(std::sin(1 / p.X), -1, 1e-6) << p.X;
    }
    EXPECT_TRUE(gapAtZero) << Describe(found.Points);
    // The zeros kept are the outer ones, on both sides: 1/pi and -1/pi among them.
    auto has = [&](K kind, double x) {
        for (const TSpecialPoint& p : found.Points)
            if (p.Kind == kind && std::fabs(p.X - x) < 1e-9) return true;
        return false;
    };
    EXPECT_TRUE(has(K::Zero, 1 / (10 * Pi))) << Describe(found.Points);
    EXPECT_TRUE(has(K::Zero, -1 / (10 * Pi)));
    for (std::size_t i = 1; i < found.Points.size(); ++i)
        EXPECT_LE(found.Points[i - 1].X, found.Points[i].X);
}

TEST(SpecialPoints, ManyPointsAreCappedFast) {
    TTBaum tree("sin(300*x)");
    const TSpecialPoints found = FindSpecialPoints(tree, -5, 5);
    EXPECT_TRUE(found.Capped);
    EXPECT_EQ(found.Points.size(), static_cast<std::size_t>(kMaxSpecialPoints));
}

// Faulty terms and ranges give nothing and do not crash.
TEST(SpecialPoints, NothingForFaultyTermsAndRanges) {
    for (const char* term : {"", "x+", "(((", "x^"}) {
        TTBaum tree(term);
        EXPECT_TRUE(FindSpecialPoints(tree, -5, 5).Points.empty()) << term;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TTBaum tree("x^2-1");
    for (auto [from, to] :
         {std::pair{5.0, -5.0}, {1.0, 1.0}, {-inf, 5.0}, {nan, 5.0}, {-1e308, 1e308}}) {
        EXPECT_TRUE(FindSpecialPoints(tree, from, to).Points.empty()) << from << " " << to;
    }
    // Values beyond the double range are undefined, not a pole nor a zero.
    TTBaum huge("exp(x)*1E300");
    EXPECT_NO_FATAL_FAILURE(FindSpecialPoints(huge, -5, 5));
}

// The term's parameters and angle mode are used.
TEST(SpecialPoints, UsesParametersAndAngleMode) {
    TTBaum tree("x^2-a");
    tree.SetParameter('a', 4);
    const TSpecialPoints found = FindSpecialPoints(tree, 0.5, 5);
    ASSERT_EQ(found.Points.size(), 1u) << Describe(found.Points);
    EXPECT_NEAR(found.Points[0].X, 2, 1e-9);
    TTBaum tangent("tan(x)");
    tangent.SetAngleMode(TAngleMode::Deg);
    const TSpecialPoints degrees = FindSpecialPoints(tangent, 10, 170);
    ASSERT_EQ(degrees.Points.size(), 1u) << Describe(degrees.Points);
    EXPECT_EQ(degrees.Points[0].Kind, K::Pole);
    EXPECT_NEAR(degrees.Points[0].X, 90, 1e-6);
}

TEST(SpecialPoints, TermValueIsNoneWhereUndefined) {
    TTBaum tree("1/x");
    EXPECT_EQ(TermValue(tree, 2), 0.5);
    EXPECT_FALSE(TermValue(tree, 0));
    EXPECT_EQ(TermValue(tree, 4), 0.25); // the fault does not stick
    TTBaum empty;
    EXPECT_FALSE(TermValue(empty, 1));
}

} // namespace
