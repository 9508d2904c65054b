// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ColorVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr TMatrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
// Each row of these simulation matrices sums to 1 within rounding, so equal channels come out
// equal and greys stay grey.
constexpr TMatrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};

// Linear sRGB to XYZ (D65) and the D65 white point.
constexpr TMatrix kToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                             {0.2126729, 0.7151522, 0.0721750},
                             {0.0193339, 0.1191920, 0.9503041}}};
// These are the row sums of kToXyz, so linear white (1, 1, 1) gives three ratios of 1 in LabOf,
// hence L = 100 and A and B near 0. Change the matrix and the white point together.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

std::array<double, 3> Apply(const TMatrix& m, const TLinearRgb& c) {
    std::array<double, 3> r{};
    for (int i = 0; i < 3; ++i)
        r[i] = m[i][0] * c.R + m[i][1] * c.G + m[i][2] * c.B;
    return r;
}

// The straight piece replaces the cube root near black, where the root's slope grows without
// bound. Both give 6/29 at epsilon, so there is no jump; t = 0 gives 16/116, which LabOf turns
// into L = 0.
double LabF(double t) {
    constexpr double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The hue angle in degrees, 0..360; 0 for a colour without chroma.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    // atan2 gives -180..180; -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

// Rises from 0 for c = 0 through about 0.707 at c = 25 towards 1, so it serves Ciede2000 as a soft
// switch between weak and strong chroma.
double Pow7Ratio(double c) {
    const double c7 = std::pow(c, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

} // namespace

double SrgbToLinear(double c) {
    // 0.04045 / 12.92 is about 0.0031308, the threshold of LinearToSrgb, so the two functions undo
    // each other only while their constants match.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

TLinearRgb LinearRgbOf(TColor color) {
    return {SrgbToLinear((color & 0xFF) / 255.0), SrgbToLinear(((color >> 8) & 0xFF) / 255.0),
            SrgbToLinear(((color >> 16) & 0xFF) / 255.0)};
}

TColor ColorOfLinear(const TLinearRgb& rgb) {
    const auto byte = [](double c) {
        // Clamping first keeps the rounded value in 0..255; a larger one would spill into the
        // neighbouring channel when the bytes are joined.
        return static_cast<TColor>(std::lround(LinearToSrgb(std::clamp(c, 0.0, 1.0)) * 255));
    };
    return byte(rgb.R) | byte(rgb.G) << 8 | byte(rgb.B) << 16;
}

TLab LabOf(const TLinearRgb& rgb) {
    const std::array<double, 3> xyz = Apply(kToXyz, rgb);
    const double fx = LabF(xyz[0] / kWhiteX), fy = LabF(xyz[1] / kWhiteY),
                 fz = LabF(xyz[2] / kWhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TLab LabOf(TColor color) {
    return LabOf(LinearRgbOf(color));
}

double Ciede2000(const TLab& p, const TLab& q) {
    const double c1 = std::hypot(p.A, p.B), c2 = std::hypot(q.A, q.B);
    // For weak mean chroma g nears 0.5 and stretches the A axis by up to half; for strong chroma
    // it nears 0. Both colours share one g, and B stays as it is.
    const double g = 0.5 * (1 - Pow7Ratio((c1 + c2) / 2));
    const double a1 = (1 + g) * p.A, a2 = (1 + g) * q.A;
    const double c1p = std::hypot(a1, p.B), c2p = std::hypot(a2, q.B);
    const double h1 = Hue(p.B, a1), h2 = Hue(q.B, a2);
    // Without chroma in one colour its hue means nothing: dh stays 0, and hMean stays the plain
    // sum, which is the other colour's hue because Hue gives 0 for the grey one.
    const bool achromatic = c1p * c2p == 0;

    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    if (!achromatic) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: hues 350 and 10 give -340, corrected to 20. The
        // mean below wraps likewise, giving 0 and not 180.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    const double lMean = (p.L + q.L) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (!achromatic) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    // A bell around hue 275 (blue), at most 30 degrees; away from it rT fades to 0 and chroma and
    // hue differences no longer interact.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * Pow7Ratio(cMean);
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * cMean;
    const double sH = 1 + 0.015 * cMean * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

TLinearRgb SimulateVision(const TLinearRgb& rgb, TColorVision vision) {
    if (vision == TColorVision::Normal) return rgb;
    const std::array<double, 3> r =
        Apply(vision == TColorVision::Protanopia ? kProtanopia : kDeuteranopia, rgb);
    return {std::clamp(r[0], 0.0, 1.0), std::clamp(r[1], 0.0, 1.0), std::clamp(r[2], 0.0, 1.0)};
}

// The order matters: the matrices apply to linear light, so the simulation comes after decoding
// and before L*a*b*.
TLab SeenLab(TColor color, TColorVision vision) {
    return LabOf(SimulateVision(LinearRgbOf(color), vision));
}

double SeenDifference(TColor a, TColor b, TColorVision vision) {
    return Ciede2000(SeenLab(a, vision), SeenLab(b, vision));
}
