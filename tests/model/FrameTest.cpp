// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Frame.h"
#include "toolkit/Locale.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(RoundStep, TableOfRangeWidths) {
    struct Case {
        double width, step;
    };
    const Case cases[] = {{10, 1},  {12, 1},     {17, 1},     {20, 2.5},   {34, 2.5}, {35, 5},
                          {40, 5},  {70, 10},    {100, 10},   {200, 25},   {1, 0.1},  {3, 0.25},
                          {6, 0.5}, {0.5, 0.05}, {1000, 100}, {1.99, 0.25}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundStep(c.width / 10), c.step) << "width " << c.width;
}

TEST(RoundStep, BoundsAreStrict) {
    // 1.7 is compared as the extended value above the double 1.7; 3.5 and 7 exactly.
    EXPECT_EQ(RoundStep(1.7), 1);
    EXPECT_EQ(RoundStep(std::nextafter(1.7, 2.0)), 2.5);
    EXPECT_EQ(RoundStep(3.5), 5);
    EXPECT_EQ(RoundStep(std::nextafter(3.5, 0.0)), 2.5);
    EXPECT_EQ(RoundStep(7), 10);
    EXPECT_EQ(RoundStep(std::nextafter(7.0, 0.0)), 5);
}

TEST(RoundStep, ArgumentsWithoutStepEndAtOnce) {
    EXPECT_EQ(RoundStep(0), 0);
    EXPECT_EQ(RoundStep(-3), 0);
    EXPECT_EQ(RoundStep(std::nan("")), 0);
    EXPECT_TRUE(std::isinf(RoundStep(std::numeric_limits<double>::infinity())));
    // The extremes of the double range still end (a few hundred loop turns).
    EXPECT_GT(RoundStep(std::numeric_limits<double>::denorm_min()), 0);
    EXPECT_GT(RoundStep(std::numeric_limits<double>::max()), 1e307);
}

TEST(Frame, DefaultFrameOnDesignPicture) {
    TFrame f;
    f.UpdateScale(402, 432);
    EXPECT_FLOAT_EQ(f.ScaleX, 40.2f);
    EXPECT_FLOAT_EQ(f.ScaleY, 43.2f);
    EXPECT_EQ(f.OffsetX, 201.0f);
    EXPECT_EQ(f.OffsetY, 216.0f);
    EXPECT_EQ(f.StepX, 1.0f);
    EXPECT_EQ(f.StepY, 1.0f);
    // Ends of the ranges map onto the picture's edges; rows grow downward.
    EXPECT_EQ(f.PixelX(-5), 0);
    EXPECT_EQ(f.PixelX(5), 402);
    EXPECT_EQ(f.PixelY(5), 0);
    EXPECT_EQ(f.PixelY(-5), 432);
    EXPECT_EQ(f.PixelX(-4), 40);
    EXPECT_EQ(f.PixelY(4), 43);
    EXPECT_EQ(f.PixelY(-4), 388);
    EXPECT_FLOAT_EQ(f.PixelToWorldX(241), 40.0f / 40.2f);
    EXPECT_EQ(f.PixelToWorldY(216), 0.0f);
}

TEST(Frame, PixelsAreLimitedBeforeConversion) {
    TFrame f;
    f.UpdateScale(402, 432);
    EXPECT_EQ(f.PixelX(3e38f), static_cast<int>(kPixelLimit));
    EXPECT_EQ(f.PixelX(-3e38f), -static_cast<int>(kPixelLimit));
    EXPECT_EQ(f.PixelY(kInf), -static_cast<int>(kPixelLimit));
    EXPECT_EQ(f.PixelX(std::nanf("")), static_cast<int>(kPixelLimit));
}

TEST(Frame, InsideMarginIsTheFrameEnlargedByOneStep) {
    TFrame f;
    f.UpdateScale(402, 432);
    EXPECT_TRUE(f.InsideMargin(-5.9f, 5.9f));
    EXPECT_FALSE(f.InsideMargin(-6.0f, 0)); // strict
    EXPECT_FALSE(f.InsideMargin(0, 6.0f));
    EXPECT_FALSE(f.InsideMargin(0, kInf));
    EXPECT_FALSE(f.InsideMargin(std::nanf(""), 0));
}

TEST(Frame, UsableRanges) {
    EXPECT_TRUE(UsableRanges(-5, 5, -5, 5));
    EXPECT_TRUE(UsableRanges(-3.4e38, 3.4e38, 0, 1e-20));
    EXPECT_FALSE(UsableRanges(5, -5, -5, 5)); // end below start
    EXPECT_FALSE(UsableRanges(-5, 5, 3, 3));  // zero width
    EXPECT_FALSE(UsableRanges(-5, kInf, -5, 5));
    EXPECT_FALSE(UsableRanges(-5, 5, std::nan(""), 5));
    EXPECT_FALSE(UsableRanges(-5, 5, -5, 1e39)); // beyond the float range
    EXPECT_FALSE(UsableRanges(0, 1e-40, -5, 5)); // no finite scale
}

TEST(Frame, FirstGridValueIsTheNextMultipleAbove) {
    EXPECT_EQ(TFrame::FirstGridValue(-5, 1), -4.0f);
    EXPECT_EQ(TFrame::FirstGridValue(-10, 2.5f), -7.5f);
    EXPECT_EQ(TFrame::FirstGridValue(0.3f, 0.25f), 0.5f);
    EXPECT_NEAR(TFrame::FirstGridValue(-8, 0.1f), -7.9f, 1e-6);
    // Far from 0 the multiple may round back onto the start: the next float instead.
    EXPECT_GT(TFrame::FirstGridValue(1e8f, 1), 1e8f);
}

TEST(Frame, NextPositionAlwaysAdvances) {
    EXPECT_EQ(NextPosition(1, 0.5f), 1.5f);
    EXPECT_GT(NextPosition(1e8f, 1), 1e8f); // 1e8 + 1 rounds back to 1e8
    EXPECT_GT(NextPosition(1, 0), 1.0f);
    EXPECT_GT(NextPosition(1, std::nanf("")), 1.0f);
}

// The grid values of an axis over from ... end, with the step the frame takes for it.
std::vector<float> GridValues(float from, float end) {
    const float step = ToFloat(RoundStep((static_cast<double>(end) - from) / 10));
    std::vector<float> values;
    const int n = WalkGridValues(from, end, step, [&](float g) { values.push_back(g); });
    EXPECT_EQ(n, static_cast<int>(values.size()));
    return values;
}

TEST(GridWalk, ValuesInsideTheRangeAreDrawnAndTheEndIsNot) {
    struct Case {
        float from, end;
        std::size_t count;
        float first, last;
    };
    const Case cases[] = {
        // Inside by half a percent or two ten-thousandths of a step: drawn.
        {-5, 4.005f, 9, -4, 4},
        {-5, 4.0002f, 9, -4, 4},
        {-4.005f, 5, 9, -4, 4}, // the start is never a grid value anyway
        {-5, 5, 9, -4, 4},      // the end is the border, not a grid line
        {-5, 3.999f, 8, -4, 3},
        // Running sums that land just short of the end are the end, also where the sum's
        // rounding is far larger than a ten-thousandth of a step (values far from 0).
        {-8, -7, 9, -7.9f, -7.1f},
        {0.05f, 1, 9, 0.1f, 0.9f},
        {9.7625f, 10, 9, 9.775f, 9.975f},
        {-10, -9.75f, 9, -9.975f, -9.775f},
        {99.05f, 100, 9, 99.1f, 99.9f},
        {-100, -99, 9, -99.9f, -99.1f},
        {999.95f, 1001, 10, 1000, 1000.9f},
        {1e-6f, 3e-6f, 7, 1.25e-6f, 2.75e-6f},
        // Step 2.5 with a value a hundredth of a step inside the end.
        {-10, 7.525f, 7, -7.5f, 7.5f},
    };
    for (const Case& c : cases) {
        const std::vector<float> v = GridValues(c.from, c.end);
        const double step = RoundStep((static_cast<double>(c.end) - c.from) / 10);
        ASSERT_EQ(v.size(), c.count) << c.from << " ... " << c.end;
        EXPECT_NEAR(v.front(), c.first, step * 1e-2) << c.from << " ... " << c.end;
        EXPECT_NEAR(v.back(), c.last, step * 1e-2) << c.from << " ... " << c.end;
    }
}

TEST(GridWalk, EndsOnDegenerateRanges) {
    // Adding the step no longer changes the float: the walk still ends within its limit.
    EXPECT_LE(GridValues(1e7f, 1e7f + 2).size(), static_cast<std::size_t>(kMaxGridLines));
    EXPECT_EQ(WalkGridValues(-5, std::nanf(""), 1, [](float) {}), 0);
    EXPECT_EQ(WalkGridValues(std::nanf(""), 5, 1, [](float) {}), 0);
    EXPECT_LE(WalkGridValues(-5, kInf, 1, [](float) {}), kMaxGridLines);
    // At the largest float the tolerance stays finite: the lines below it are drawn.
    const std::vector<float> huge = GridValues(-3e38f, 3e38f);
    ASSERT_FALSE(huge.empty());
    EXPECT_NEAR(huge.back(), 2.5e38f, 1e33f);
}

// The positions a graph walk takes: (x, first phase) per sample.
struct Walk {
    std::vector<float> xs;
    int firstPhase = 0;
};

template <class Valid> Walk RunWalk(float a, float b, Valid valid) {
    Walk w;
    WalkGraphSamples(a, b, [&](float x, bool first) {
        w.xs.push_back(x);
        w.firstPhase += first ? 1 : 0;
        return valid(x) ? TSampleResult::Valid : TSampleResult::Invalid;
    });
    return w;
}

TEST(GraphWalk, SampleCountsOfTheRunningSum) {
    auto always = [](float) { return true; };
    // -5 ... 5: the 201st position lands above 5; the drawn samples end near 4.95.
    const Walk w5 = RunWalk(-5, 5, always);
    EXPECT_EQ(w5.xs.size(), 200u);
    EXPECT_EQ(w5.firstPhase, 1);
    EXPECT_EQ(w5.xs.front(), -5.0f);
    EXPECT_NEAR(w5.xs.back(), 4.95f, 1e-4);
    // -1 ... 1: the last position falls just below 1, 201 samples.
    const Walk w1 = RunWalk(-1, 1, always);
    EXPECT_EQ(w1.xs.size(), 201u);
    EXPECT_LT(w1.xs.back(), 1.0f);
    EXPECT_GT(w1.xs.back(), 0.99999f);
}

TEST(GraphWalk, FirstPhaseSearchesUntilAValidSample) {
    // SQRT(x): the samples below 0 fail; the first valid one is just above 0.
    const Walk w = RunWalk(-5, 5, [](float x) { return x >= 0; });
    ASSERT_GT(w.firstPhase, 100);
    const float firstValid = w.xs[static_cast<std::size_t>(w.firstPhase - 1)];
    EXPECT_GE(firstValid, 0.0f);
    EXPECT_LT(firstValid, 1e-5f);
    EXPECT_EQ(w.xs.size(), 200u);
    // No valid sample: every position of the first phase, none of the second.
    const Walk none = RunWalk(-5, 5, [](float) { return false; });
    EXPECT_EQ(none.firstPhase, static_cast<int>(none.xs.size()));
    EXPECT_EQ(none.xs.size(), 200u);
    EXPECT_GT(none.xs.back(), 4.9f);
}

TEST(GraphWalk, EveryDegenerateRangeEnds) {
    auto never = [](float) { return false; };
    auto always = [](float) { return true; };
    // Zero width, an end below the start, a step that no longer changes the sum, NaN.
    const float cases[][2] = {{3, 3}, {5, -5}, {1e8f, 1e8f + 8}, {std::nanf(""), 1}, {-kInf, kInf}};
    for (const auto& c : cases) {
        EXPECT_LE(RunWalk(c[0], c[1], never).xs.size(), static_cast<std::size_t>(kMaxGraphSamples));
        EXPECT_LE(RunWalk(c[0], c[1], always).xs.size(),
                  static_cast<std::size_t>(kMaxGraphSamples));
    }
}

TEST(GraphWalk, StopEndsTheWalk) {
    int calls = 0;
    WalkGraphSamples(-5, 5, [&](float, bool) {
        ++calls;
        return TSampleResult::Stop;
    });
    EXPECT_EQ(calls, 1);
}

} // namespace
