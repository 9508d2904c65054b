// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' places on screens of every size: the designed places where they fit, inside
// the area and covering as little as they must where not.

#include "model/WindowPlaces.h"

#include <gtest/gtest.h>

namespace {

// The designed outer frames: the main window, the palette, the picture with its menu bar and
// the log.
const TWindowPlaces kDesigned{QRect(5, 5, 271, 568), QRect(287, 10, 614, 167),
                              QRect(291, 186, 499, 480), QRect(798, 184, 207, 360)};
const TWindowMinimums kMinimums{QSize(297, 248), QSize(150, 200)};

struct TScreenCase {
    const char* name;
    QRect area;
    bool designedFits;
    // Pixels the main window, the palette and the picture must cover of each other at least.
    int mayCover;
};

void PrintTo(const TScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlacesTable : public ::testing::TestWithParam<TScreenCase> {};

TEST_P(WindowPlacesTable, EveryWindowInsideAndTheDesignWhereItFits) {
    const TScreenCase& c = GetParam();
    const TWindowPlaces p = FitWindowPlaces(c.area, kDesigned, kMinimums);
    if (c.designedFits) {
        EXPECT_EQ(p, kDesigned);
        return;
    }
    EXPECT_NE(p, kDesigned);
    for (const QRect& r : {p.Main, p.Palette, p.Plot, p.Log})
        EXPECT_TRUE(c.area.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_LE(CoveredArea(p), c.mayCover);
    // Fixed windows keep their size where the area holds it; the sizeable ones keep at least
    // their minimum.
    EXPECT_EQ(p.Palette.size(), kDesigned.Palette.size().boundedTo(c.area.size()));
    EXPECT_EQ(p.Main.size(), kDesigned.Main.size().boundedTo(c.area.size()));
    EXPECT_GE(p.Plot.width(), kMinimums.Plot.width());
    EXPECT_GE(p.Plot.height(), kMinimums.Plot.height());
    EXPECT_GE(p.Log.width(), kMinimums.Log.width());
    EXPECT_GE(p.Log.height(), kMinimums.Log.height());
    EXPECT_LE(p.Plot.width(), kDesigned.Plot.width());
    EXPECT_LE(p.Plot.height(), kDesigned.Plot.height());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacesTable,
    ::testing::Values(
        TScreenCase{"s1280x720", QRect(0, 0, 1280, 720), true, 0},
        TScreenCase{"s1920x1080", QRect(0, 0, 1920, 1080), true, 0},
        // 1920 x 1080 at scale 1.5.
        TScreenCase{"s1920x1080at150", QRect(0, 0, 1280, 720), true, 0},
        TScreenCase{"s1024x600", QRect(0, 0, 1024, 600), false, 0},
        // 1366 x 768 at scale 1.25.
        TScreenCase{"s1366x768at125", QRect(0, 0, 1093, 614), false, 0},
        // 1280 x 800 at scale 1.5: main window and palette are wider together than the area.
        TScreenCase{"s1280x800at150", QRect(0, 0, 853, 533), false, (271 + 614 - 853) * 167},
        // A panel of 40 at the bottom of 1024 x 600.
        TScreenCase{"s1024x600panel", QRect(0, 0, 1024, 560), false, 0},
        // A portrait screen: 800 x 1280.
        TScreenCase{"s800x1280", QRect(0, 0, 800, 1280), false, 0},
        // A narrow one, as narrow as the palette is wide.
        TScreenCase{"s614x1000", QRect(0, 0, 614, 1000), false, 0}),
    [](const ::testing::TestParamInfo<TScreenCase>& info) { return std::string(info.param.name); });

TEST(WindowPlaces, APanelAtTheTopMovesTheDesignDownWhole) {
    const QRect area(0, 30, 1280, 690);
    TWindowPlaces moved = kDesigned;
    for (QRect* r : {&moved.Main, &moved.Palette, &moved.Plot, &moved.Log})
        r->translate(0, 30);
    EXPECT_EQ(FitWindowPlaces(area, kDesigned, kMinimums), moved);
}

TEST(WindowPlaces, OnASecondScreenEveryWindowStaysOnIt) {
    const QRect area(1920, 0, 1024, 600);
    const TWindowPlaces p = FitWindowPlaces(area, kDesigned, kMinimums);
    for (const QRect& r : {p.Main, p.Palette, p.Plot, p.Log})
        EXPECT_TRUE(area.contains(r));
}

TEST(WindowPlaces, AMovedWindowIsReachableWhileItsTitleBarCanBeHeld) {
    const QList<QRect> screens{QRect(0, 0, 1280, 720), QRect(1280, 0, 1024, 768)};
    EXPECT_TRUE(ReachableOnScreens(QRect(100, 100, 271, 568), screens));
    EXPECT_TRUE(ReachableOnScreens(QRect(2200, 700, 207, 360), screens)) << "second screen";
    EXPECT_TRUE(ReachableOnScreens(QRect(1240, 10, 271, 568), screens)) << "across both";
    EXPECT_FALSE(ReachableOnScreens(QRect(3000, 100, 271, 568), screens)) << "screen gone";
    EXPECT_FALSE(ReachableOnScreens(QRect(100, -30, 271, 568), screens)) << "title above";
    EXPECT_FALSE(ReachableOnScreens(QRect(-250, 100, 271, 568), screens)) << "a corner only";
}

// The practice dialog beside the picture: right of it where the screen has room, else on the
// side that hides the picture least, then the other windows least.
TEST(PlaceBeside, BesideThePictureWhereTheScreenHasRoom) {
    const QRect plot = kDesigned.Plot;
    const QSize dialog(480, 420);
    struct TCase {
        const char* name;
        QRect area;
        QList<QRect> others;
        QRect expected;
    };
    const std::vector<TCase> cases = {
        // Room on the right of the picture.
        {"wide", QRect(0, 0, 1920, 1080), {}, QRect(794, 186, 480, 420)},
        // The log stands right of the picture: below is free on a tall screen.
        {"log on the right",
         QRect(0, 0, 1300, 1200),
         {QRect(794, 184, 500, 800)},
         QRect(291, 670, 480, 420)},
        // No room right or below: left of the picture.
        {"picture at the right", QRect(0, 0, 1280, 720), {}, QRect(297, 186, 480, 420)},
        // A small screen: no side is free, the least covering one.
        {"small", QRect(0, 0, 800, 600), {}, QRect(0, 180, 480, 420)},
    };
    for (const TCase& c : cases) {
        QRect anchor = plot;
        if (std::string(c.name) == "picture at the right") anchor.moveLeft(1280 - plot.width());
        const QRect place = PlaceBeside(c.area, anchor, dialog, c.others);
        EXPECT_EQ(place, c.expected) << c.name << ": " << place.x() << "," << place.y();
        EXPECT_TRUE(c.area.contains(place)) << c.name;
        if (std::string(c.name) != "small") EXPECT_FALSE(place.intersects(anchor)) << c.name;
    }
}

// A dialog that grows after it was placed is moved back onto the screen, as little as it can.
TEST(KeptInside, AGrownDialogMovesBackOntoTheArea) {
    const QRect area(0, 0, 1600, 1000);
    // Placed small below the picture, then grown by the round to 460 x 401 (with its frame).
    const QRect grown(QPoint(291, 707), QSize(468, 428));
    struct TCase {
        const char* name;
        QRect area, frame;
        QPoint expected;
    };
    const std::vector<TCase> cases = {
        {"grown below the picture", area, grown, QPoint(grown.x(), 1000 - 428)},
        {"inside stays", area, QRect(100, 100, 468, 428), QPoint(100, 100)},
        {"beyond the right and the top", QRect(0, 30, 1024, 738), QRect(900, 10, 468, 428),
         QPoint(1024 - 468, 30)},
        {"larger than the area", QRect(0, 0, 400, 300), QRect(50, 50, 468, 428), QPoint(0, 0)},
        {"no area known", QRect(), grown, grown.topLeft()},
    };
    for (const TCase& c : cases) {
        const QPoint corner = KeptInside(c.area, c.frame);
        EXPECT_EQ(corner, c.expected) << c.name << ": " << corner.x() << "," << corner.y();
        if (c.area.isValid() && c.area.width() >= c.frame.width())
            EXPECT_TRUE(c.area.contains(QRect(corner, c.frame.size()))) << c.name;
    }
}

} // namespace
