// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The looks of the picture's graphs in both views: the normal colours (f blue, h grey, the
// cycle of new functions red, green, fuchsia, maroon, black) and the view for pupils who
// cannot tell red from green ("Farben für Farbenschwache"), whose colours stay apart with
// protanopia and deuteranopia too (from the Okabe–Ito set, without its yellow and orange,
// which are hard to see on white) and in which every graph of the cycle has a dash pattern of
// its own, so that a black-and-white print tells them apart. One table holds both.

#include "toolkit/PaintTypes.h"

#include <array>
#include <cstdint>
#include <vector>

enum class TGraphPalette { Normal, ColorBlind };

// On and off lengths in pixels of the picture's design size, alternating, starting with a
// line; none: a solid line.
struct TDashPattern {
    std::array<std::uint8_t, 6> Lengths{};
    int Count = 0;

    bool Solid() const { return Count == 0; }
    bool operator==(const TDashPattern&) const = default;
};

struct TGraphLook {
    TColor Color = clBlack;
    TDashPattern Dash;

    bool operator==(const TGraphLook&) const = default;
};

// The graphs the palette gives looks to: f, h and the five positions of the cycle of new
// functions.
enum class TGraphRole { F, H, Cycle1, Cycle2, Cycle3, Cycle4, Cycle5 };
inline constexpr int kGraphRoleCount = 7;

TGraphLook GraphLook(TGraphPalette palette, TGraphRole role);
// The look of cycle position `index` (1..5, as GraphColorAt counts); any other position black
// and solid, as GraphColorAt gives it.
TGraphLook CycleLook(TGraphPalette palette, int index);
// The dash pattern of the graph that has `color` in `palette` (solid for any other colour):
// the seven colours of a view are distinct, so a graph drawn in one of them takes its dash.
TDashPattern DashOfColor(TGraphPalette palette, TColor color);
// The looks of all seven graphs, f and h first.
std::vector<TGraphLook> PaletteLooks(TGraphPalette palette);

// The colours of a family of `count` graphs drawn from `base`: from a light tint of it (the
// first member) to a dark shade (the last), evenly in linear light; a single member is `base`.
std::vector<TColor> FamilyColors(TColor base, int count);
