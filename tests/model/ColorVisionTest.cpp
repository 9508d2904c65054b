// SPDX-License-Identifier: GPL-3.0-or-later
// The colour maths (sRGB, L*a*b*, CIEDE2000, simulated red-green blindness) and the graph
// palettes it judges: the colour-blind view keeps its seven graphs apart for every viewer,
// the normal colours do not.

#include "model/ColorVision.h"
#include "model/GraphPalette.h"
#include "model/Session.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pairs from Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula:
// implementation notes", with their published differences: the hue and mean-hue wrap, an
// achromatic colour, the blue region's rotation term and near-black colours.
TEST(ColorVision, Ciede2000MatchesPublishedPairs) {
    struct Pair {
        TLab a, b;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(Ciede2000(p.a, p.b), p.expected, 5e-5) << p.expected;
        EXPECT_NEAR(Ciede2000(p.b, p.a), p.expected, 5e-5) << "swapped " << p.expected;
    }
}

TEST(ColorVision, SrgbAndLabKnownValues) {
    EXPECT_NEAR(SrgbToLinear(0.5), 0.2140, 1e-4);
    EXPECT_NEAR(SrgbToLinear(0.04), 0.04 / 12.92, 1e-12);
    for (int v = 0; v <= 255; ++v) {
        const TColor c = static_cast<TColor>(v | (255 - v) << 8 | (v / 2) << 16);
        EXPECT_EQ(ColorOfLinear(LinearRgbOf(c)), c) << v;
    }
    const TLab white = LabOf(clWhite), black = LabOf(clBlack), red = LabOf(clRed);
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.A, 0, 1e-3);
    EXPECT_NEAR(white.B, 0, 1e-3);
    EXPECT_NEAR(black.L, 0, 1e-9);
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.A, 80.09, 0.01);
    EXPECT_NEAR(red.B, 67.20, 0.01);
}

TEST(ColorVision, SimulationKeepsGreysAndMergesRedAndGreen) {
    for (TColorVision v : kColorVisions) {
        // Every matrix row sums to one: white and the greys stay as they are.
        for (TColor grey : {clWhite, clGray, clBlack})
            EXPECT_LT(Ciede2000(SeenLab(grey, v), LabOf(grey)), 0.01);
    }
    EXPECT_GT(SeenDifference(clRed, clGreen, TColorVision::Normal), 60);
    EXPECT_NEAR(SeenDifference(clRed, clGreen, TColorVision::Protanopia), 7.70, 0.01);
    EXPECT_LT(SeenDifference(clRed, clGreen, TColorVision::Deuteranopia), 20);
}

// The smallest difference between two of the palette's seven colours for a viewer, with the
// pair that gives it.
struct TClosest {
    double Difference = 1e9;
    int First = -1, Second = -1;
};

TClosest Closest(TGraphPalette palette, TColorVision vision) {
    const std::vector<TGraphLook> looks = PaletteLooks(palette);
    TClosest c;
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const double d = SeenDifference(looks[i].Color, looks[j].Color, vision);
            if (d < c.Difference) c = {d, static_cast<int>(i), static_cast<int>(j)};
        }
    return c;
}

TEST(GraphPalette, ColorBlindViewKeepsEveryTwoGraphsApartForEveryViewer) {
    for (TColorVision v : kColorVisions) {
        const TClosest c = Closest(TGraphPalette::ColorBlind, v);
        EXPECT_GE(c.Difference, 10) << "vision " << static_cast<int>(v) << ": graphs " << c.First
                                    << " and " << c.Second;
        // Nothing as pale as yellow on the white picture.
        for (const TGraphLook& look : PaletteLooks(TGraphPalette::ColorBlind))
            EXPECT_LT(SeenLab(look.Color, v).L, 75) << look.Color;
    }
}

TEST(GraphPalette, NormalColorsAreTodaysAndFailForRedGreenBlindness) {
    EXPECT_EQ(GraphLook(TGraphPalette::Normal, TGraphRole::F).Color, clBlue);
    EXPECT_EQ(GraphLook(TGraphPalette::Normal, TGraphRole::H).Color, clGray);
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(CycleLook(TGraphPalette::Normal, i).Color, GraphColorAt(i)) << i;
        EXPECT_TRUE(CycleLook(TGraphPalette::Normal, i).Dash.Solid()) << i;
    }
    EXPECT_GE(Closest(TGraphPalette::Normal, TColorVision::Normal).Difference, 10);
    const TClosest protan = Closest(TGraphPalette::Normal, TColorVision::Protanopia);
    EXPECT_LT(protan.Difference, 10);
    // Red and green, the first two of the cycle.
    EXPECT_EQ(protan.First, static_cast<int>(TGraphRole::Cycle1));
    EXPECT_EQ(protan.Second, static_cast<int>(TGraphRole::Cycle2));
}

TEST(GraphPalette, EveryCycleGraphHasADashPatternOfItsOwn) {
    std::set<std::vector<int>> patterns;
    for (int i = 1; i <= 5; ++i) {
        const TDashPattern d = CycleLook(TGraphPalette::ColorBlind, i).Dash;
        EXPECT_FALSE(d.Solid()) << i;
        EXPECT_EQ(d.Count % 2, 0) << i;
        std::vector<int> lengths(d.Lengths.begin(), d.Lengths.begin() + d.Count);
        for (int l : lengths)
            EXPECT_GT(l, 0) << i;
        patterns.insert(lengths);
    }
    EXPECT_EQ(patterns.size(), 5u);
    EXPECT_TRUE(GraphLook(TGraphPalette::ColorBlind, TGraphRole::F).Dash.Solid());
    EXPECT_EQ(CycleLook(TGraphPalette::ColorBlind, 0), (TGraphLook{clBlack, {}}));
}

TEST(GraphPalette, FamilyColorsGoFromLightToDark) {
    for (TColor base : {clRed, clBlue, clBlack, static_cast<TColor>(0x73 << 16 | 0x9E << 8)}) {
        const std::vector<TColor> colors = FamilyColors(base, 5);
        ASSERT_EQ(colors.size(), 5u);
        for (std::size_t k = 1; k < colors.size(); ++k)
            EXPECT_LT(LabOf(colors[k]).L, LabOf(colors[k - 1]).L - 3) << base << " " << k;
        // The lightest is still seen on white.
        EXPECT_LT(LabOf(colors.front()).L, 92) << base;
    }
    EXPECT_EQ(FamilyColors(clRed, 1), std::vector<TColor>{clRed});
    EXPECT_TRUE(FamilyColors(clRed, 0).empty());
    EXPECT_EQ(FamilyColors(clRed, 20).size(), 20u);
}

} // namespace
