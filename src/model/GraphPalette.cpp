// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GraphPalette.h"

#include "model/ColorVision.h"

namespace {

// Red is the lowest byte, the layout LinearRgbOf and ColorOfLinear use. Arguments must stay within
// 0..255, or they run into the next channel.
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
    return r | g << 8 | b << 16;
}

constexpr TDashPattern kSolid{};
// The second number says how many lengths count. It is even in these patterns, so each ends with a
// gap and can repeat starting with a line.
constexpr TDashPattern kDash{{12, 4}, 2};
constexpr TDashPattern kDot{{2, 4}, 2};
constexpr TDashPattern kDashDot{{12, 4, 2, 4}, 4};
constexpr TDashPattern kDashDotDot{{12, 4, 2, 4, 2, 4}, 6};
constexpr TDashPattern kLongShort{{24, 4, 6, 4}, 4};

struct TPaletteRow {
    TGraphRole Role;
    TColor Normal;
    TColor ColorBlind;
    TDashPattern Dash; // in the colour-blind view; the normal view draws every graph solid
};

// Rows must stand in the order of TGraphRole, because GraphLook uses the role's number as the
// index. Colours within one column must differ, because DashOfColor takes the first match.
constexpr TPaletteRow kPalette[kGraphRoleCount] = {
    {TGraphRole::F, clBlue, Rgb(0, 114, 178), kSolid},                // blue
    {TGraphRole::H, clGray, Rgb(104, 104, 104), kSolid},              // dark grey
    {TGraphRole::Cycle1, clRed, Rgb(213, 94, 0), kDash},              // vermilion
    {TGraphRole::Cycle2, clGreen, Rgb(0, 158, 115), kDot},            // bluish green
    {TGraphRole::Cycle3, clFuchsia, Rgb(204, 121, 167), kDashDot},    // reddish purple
    {TGraphRole::Cycle4, clMaroon, Rgb(86, 180, 233), kDashDotDot},   // sky blue
    {TGraphRole::Cycle5, clBlack, Rgb(0, 0, 0), kLongShort},          // black
};

TColor Mix(const TLinearRgb& a, const TLinearRgb& b, double t) {
    return ColorOfLinear({a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t});
}

} // namespace

TGraphLook GraphLook(TGraphPalette palette, TGraphRole role) {
    const TPaletteRow& row = kPalette[static_cast<int>(role)];
    if (palette == TGraphPalette::Normal) return {row.Normal, kSolid};
    return {row.ColorBlind, row.Dash};
}

TGraphLook CycleLook(TGraphPalette palette, int index) {
    if (index < 1 || index > 5) return {clBlack, kSolid};
    // Index 3 gives 2 + 3 - 1 = 4, which is Cycle3. This needs the five cycle roles to stay
    // consecutive in the enum.
    return GraphLook(palette, static_cast<TGraphRole>(static_cast<int>(TGraphRole::Cycle1) + index - 1));
}

// Looks the colour up through GraphLook, so in the normal palette the answer is solid whether or
// not the colour is found.
TDashPattern DashOfColor(TGraphPalette palette, TColor color) {
    for (const TPaletteRow& row : kPalette) {
        const TGraphLook look = GraphLook(palette, row.Role);
        if (look.Color == color) return look.Dash;
    }
    return kSolid;
}

std::vector<TGraphLook> PaletteLooks(TGraphPalette palette) {
    std::vector<TGraphLook> looks;
    for (const TPaletteRow& row : kPalette)
        looks.push_back(GraphLook(palette, row.Role));
    return looks;
}

std::vector<TColor> FamilyColors(TColor base, int count) {
    std::vector<TColor> colors;
    if (count <= 0) return colors;
    // Returning here also keeps count - 1 below from being 0, which would make the ramp position 0
    // / 0.
    if (count == 1) return {base};
    const TLinearRgb b = LinearRgbOf(base);
    // The tint is the base mixed with much white, the shade the base with some black.
    const TLinearRgb tint{b.R + (1 - b.R) * 0.6, b.G + (1 - b.G) * 0.6, b.B + (1 - b.B) * 0.6};
    // A channel at 1 runs from 1 down to 0.4, one at 0 from 0.6 down to 0, so even black gives a
    // ramp of distinct greys. With three members the positions are 0, 0.5 and 1; the base itself
    // need not appear.
    const TLinearRgb shade{b.R * 0.4, b.G * 0.4, b.B * 0.4};
    for (int k = 0; k < count; ++k)
        colors.push_back(Mix(tint, shade, static_cast<double>(k) / (count - 1)));
    return colors;
}
