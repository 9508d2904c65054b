// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Frame.h"

#include "toolkit/Locale.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

} // namespace

float ToFloat(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > kFloatMax) return std::numeric_limits<float>::infinity();
    if (v < -kFloatMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

double RoundStep(double v) {
    // The loops below would never end for these.
    if (!(v > 0)) return 0;
    if (std::isinf(v)) return v;
    int e = 0;
    while (v < 1) {
        v *= 10;
        --e;
    }
    while (v >= 10) {
        v /= 10;
        ++e;
    }
    // 1.7 as an 80-bit extended value lies above the double nearest 1.7, so that a raw
    // step of 1.7 (a width of 17) still gets the step 1.
    double step;
    if (static_cast<long double>(v) < 1.7L)
        step = 1;
    else if (v < 3.5)
        step = 2.5;
    else if (v < 7)
        step = 5;
    else
        step = 10;
    for (; e > 0; --e)
        step *= 10;
    for (; e < 0; ++e)
        step /= 10;
    return step;
}

bool UsableRanges(double xAnf, double xEnd, double yAnf, double yEnd) {
    for (const double v : {xAnf, xEnd, yAnf, yEnd})
        if (!(std::fabs(v) <= kFloatMax)) return false;
    // A width this small would give a scale beyond the float range for a picture of
    // kPixelLimit pixels.
    const double minWidth = kPixelLimit / kFloatMax;
    return xEnd - xAnf >= minWidth && yEnd - yAnf >= minWidth;
}

void TFrame::UpdateScale(int width, int height) {
    const double w = static_cast<double>(XEnd) - XAnf;
    const double h = static_cast<double>(YEnd) - YAnf;
    ScaleX = ToFloat(width / w);
    StepX = ToFloat(RoundStep(w / 10));
    ScaleY = ToFloat(height / h);
    StepY = ToFloat(RoundStep(h / 10));
    OffsetX = ToFloat(-static_cast<double>(ScaleX) * XAnf);
    OffsetY = ToFloat(static_cast<double>(ScaleY) * YEnd);
}

namespace {

int ClampedPixel(double p) {
    if (!(p < kPixelLimit)) return static_cast<int>(kPixelLimit);
    if (p < -kPixelLimit) return -static_cast<int>(kPixelLimit);
    return static_cast<int>(std::trunc(p));
}

} // namespace

int TFrame::PixelX(float x) const {
    return ClampedPixel(static_cast<double>(x) * ScaleX + OffsetX);
}

int TFrame::PixelY(float y) const {
    return ClampedPixel(static_cast<double>(OffsetY) - static_cast<double>(y) * ScaleY);
}

float TFrame::PixelToWorldX(int px) const {
    return ToFloat((static_cast<double>(px) - OffsetX) / ScaleX);
}

float TFrame::PixelToWorldY(int py) const {
    return ToFloat((static_cast<double>(OffsetY) - py) / ScaleY);
}

bool TFrame::InsideMargin(float x, float y) const {
    return static_cast<double>(XAnf) - StepX < x && x < static_cast<double>(XEnd) + StepX &&
           static_cast<double>(YAnf) - StepY < y && y < static_cast<double>(YEnd) + StepY;
}

float TFrame::FirstGridValue(float from, float step) {
    if (!(step > 0) || !std::isfinite(from) || !std::isfinite(step)) return from;
    const double s = step;
    double k = std::floor(from / s) + 1;
    if (k * s <= from)
        k += 1;
    else if ((k - 1) * s > from)
        k -= 1;
    float g = ToFloat(k * s);
    // Rounding to float may bring the value back onto or below the start.
    if (!(g > from)) g = std::nextafter(from, std::numeric_limits<float>::infinity());
    return g;
}

bool GridValueBeforeEnd(float g, float end, float step) {
    // The unit in the last place of the end, taken towards zero so that it stays finite at
    // the largest float.
    const double ulp = std::fabs(static_cast<double>(end) - std::nextafter(end, 0.0f));
    const double tolerance = static_cast<double>(step) * 1e-4 + 32 * ulp;
    return static_cast<double>(g) < static_cast<double>(end) - tolerance;
}

float NextPosition(float x, float step) {
    const float n = ToFloat(static_cast<double>(x) + step);
    if (n > x) return n;
    return std::nextafter(x, std::numeric_limits<float>::infinity());
}
