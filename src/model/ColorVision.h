// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far apart two screen colours look, with normal vision and with the two common kinds of
// red-green blindness: sRGB to linear RGB and CIE L*a*b* (D65), the CIEDE2000 colour
// difference, and the simulation of protanopia and deuteranopia by the matrices of Machado,
// Oliveira and Fernandes (2009) at full severity, applied to linear RGB. Standard C++ only.

#include "toolkit/PaintTypes.h"

#include <array>

struct TLinearRgb {
    double R = 0, G = 0, B = 0;
};

struct TLab {
    double L = 0, A = 0, B = 0;
};

enum class TColorVision { Normal, Protanopia, Deuteranopia };
inline constexpr std::array<TColorVision, 3> kColorVisions = {
    TColorVision::Normal, TColorVision::Protanopia, TColorVision::Deuteranopia};

// One sRGB channel (0..1) to linear light and back.
double SrgbToLinear(double channel);
double LinearToSrgb(double channel);

TLinearRgb LinearRgbOf(TColor color);
// The nearest 8-bit colour; channels outside 0..1 are clamped.
TColor ColorOfLinear(const TLinearRgb& rgb);

// L*a*b* relative to the D65 white of sRGB.
TLab LabOf(const TLinearRgb& rgb);
TLab LabOf(TColor color);

// The CIEDE2000 difference (kL = kC = kH = 1).
double Ciede2000(const TLab& a, const TLab& b);

// The colour as a viewer with `vision` sees it, in linear RGB (clamped to 0..1).
TLinearRgb SimulateVision(const TLinearRgb& rgb, TColorVision vision);
// The colour as seen with `vision`, in L*a*b*.
TLab SeenLab(TColor color, TColorVision vision);
// CIEDE2000 between two screen colours as a viewer with `vision` sees them.
double SeenDifference(TColor a, TColor b, TColorVision vision);
