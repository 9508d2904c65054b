// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world frame of the coordinate system: ranges, scale, offsets and grid steps as 32-bit
// floats, the mapping between world and pixel coordinates, the choice of the grid step and
// the number format of labels and range fields. Plain code without a window, shared by the
// coordinate-system window, its graphs and the tests.

#include <QString>

// Double to float; a value beyond the float range becomes an infinity of its sign instead of
// undefined behaviour.
float ToFloat(double v);

// The grid step for a raw step (a tenth of a range width): 1, 2.5 or 5 times a power of ten,
// so that a frame shows between about 7 and 17 steps. Zero, a negative value and NaN give 0,
// infinity gives infinity (no usable frame has such a width).
double RoundStep(double v);

// The ranges of a frame with the default values -5 ... 5 on both axes.
struct TRanges {
    float XAnf = -5, XEnd = 5, YAnf = -5, YEnd = 5;

    bool operator==(const TRanges&) const = default;
};

// Whether a frame can be built on the ranges: each end finite, each end above its start, and
// each width (computed exactly) wide enough for a finite scale on any screen.
bool UsableRanges(double xAnf, double xEnd, double yAnf, double yEnd);

// Pixel coordinates are limited to this size before they are converted to int; a point this
// far off the picture is clipped anyway.
constexpr double kPixelLimit = 1.0e6;

class TFrame {
public:
    float XAnf = -5, XEnd = 5; // left and right edge of the picture
    float YAnf = -5, YEnd = 5; // bottom and top edge
    float ScaleX = 1, ScaleY = 1;
    float OffsetX = 0, OffsetY = 0; // pixel column of x = 0, pixel row of y = 0
    float StepX = 1, StepY = 1;

    void SetRanges(const TRanges& r) { XAnf = r.XAnf, XEnd = r.XEnd, YAnf = r.YAnf, YEnd = r.YEnd; }
    TRanges Ranges() const { return {XAnf, XEnd, YAnf, YEnd}; }

    // Scale, offsets and steps for a picture of width x height pixels.
    void UpdateScale(int width, int height);

    // World to pixel: trunc(x * ScaleX + OffsetX) and trunc(OffsetY - y * ScaleY), computed in
    // double precision and limited to +-kPixelLimit (NaN gives the limit).
    int PixelX(float x) const;
    int PixelY(float y) const;
    // Pixel to world, rounded to float.
    float PixelToWorldX(int px) const;
    float PixelToWorldY(int py) const;

    // The point lies within the frame enlarged by one grid step on every side (strict).
    bool InsideMargin(float x, float y) const;

    // The first grid value of an axis: the smallest multiple of `step` above `from`.
    static float FirstGridValue(float from, float step);
};

// Never more lines per grid direction (a usable frame has at most about 18).
constexpr int kMaxGridLines = 200;
// Never more samples per graph (a graph takes about 201).
constexpr int kMaxGraphSamples = 1000;

// Whether the grid walk draws the value g before the range end: g lies below the end by more
// than the running float sum can have strayed from its exact value, that is a ten-thousandth
// of a step plus 32 units in the last place of the end (the walk adds at most about 18
// steps, each rounded by half a unit). A sum that lands just short of the end (for -8 ... -7
// in steps of 0.1 on -7.000001, for 9.7 ... 10 in steps of 0.025 on 9.999996) is the end,
// where the border stands; a grid value inside the range by more (4 for -5 ... 4.005) is
// drawn.
bool GridValueBeforeEnd(float g, float end, float step);

// The next position of a running float sum: x + step rounded to float; when that no longer
// changes x (a narrow range far from 0), the next float above x, so that every walk ends.
float NextPosition(float x, float step);

// Walks the grid values of an axis over from ... end: the first multiple of step above
// from, then running float sums while GridValueBeforeEnd holds, line(g) for each. The walk
// ends also where adding the step no longer changes a float, and after kMaxGridLines
// values. Gives the number of values.
template <class F> int WalkGridValues(float from, float end, float step, F&& line) {
    int count = 0;
    for (float g = TFrame::FirstGridValue(from, step);
         count < kMaxGridLines && GridValueBeforeEnd(g, end, step); g = NextPosition(g, step)) {
        ++count;
        line(g);
    }
    return count;
}

// What a sample of a graph gave: a value, no value (the term is undefined there), or the
// end of the graph (the term cannot be evaluated at all).
enum class TSampleResult { Invalid, Valid, Stop };

// Walks the sample positions of a graph over xAnf ... xEnd as running float sums of
// dx = (xEnd - xAnf) / 200. First phase: sample(x, true) until a sample is valid or x has
// passed xEnd (xEnd itself is still taken); second phase: sample(x, false) while x < xEnd.
// Gives the number of samples taken (at most kMaxGraphSamples).
template <class F> int WalkGraphSamples(float xAnf, float xEnd, F&& sample) {
    float x = xAnf;
    const float dx = ToFloat((static_cast<double>(xEnd) - xAnf) / 200);
    int count = 0;
    for (;;) {
        if (count >= kMaxGraphSamples) return count;
        ++count;
        const TSampleResult r = sample(x, true);
        if (r == TSampleResult::Stop) return count;
        x = NextPosition(x, dx);
        if (r == TSampleResult::Valid || x > xEnd || !(x == x)) break;
    }
    while (x < xEnd && count < kMaxGraphSamples) {
        ++count;
        if (sample(x, false) == TSampleResult::Stop) return count;
        x = NextPosition(x, dx);
    }
    return count;
}
