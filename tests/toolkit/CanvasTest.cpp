// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Canvas.h"

#include <QColor>
#include <QImage>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Draws with a TCanvas into a small QImage and compares the result pixel by pixel, covering lines,
// rectangles, text, pen modes, clipping and change reports. Each fixture test starts with a white
// 60x40 picture that the canvas draws into through a pointer. Drawing may still be pending after a
// call, so Px() flushes before it reads, and tests that read the image directly call Flush()
// first. Pen, brush and pen position persist between calls, which makes the order of drawing steps
// within a test matter. The last test uses a canvas that was given no image.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = QImage(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas.SetImage(&image);
    }
    TColor Px(int x, int y) {
        canvas.Flush();
        return ToTColor(image.pixel(x, y));
    }
    // Declared before the canvas so that it is destroyed after it; the canvas holds a pointer to
    // this image.
    QImage image;
    TCanvas canvas;
};

TEST_F(CanvasTest, ColoursAreBlueGreenRed) {
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    // The lowest byte is red: 0x336699 splits into red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(ToQColor(0x336699), QColor(0x99, 0x66, 0x33));
    // QColor::rgb() has alpha 0xFF in its top byte; the expected value has none, so the conversion
    // must drop it.
    EXPECT_EQ(ToTColor(QColor(0x99, 0x66, 0x33).rgb()), 0x336699u);
}

TEST_F(CanvasTest, LineLeavesOutItsEndPixel) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Horizontal, vertical, diagonal, both directions.
    const Case cases[] = {{10, 10, 20, 10}, {20, 12, 10, 12}, {30, 5, 30, 15},
                          {32, 15, 32, 5},  {40, 5, 48, 13},  {58, 13, 50, 5}};
    canvas.Pen.Color = clRed;
    // All lines are drawn before any is checked, so the cases must not touch each other's pixels
    // or end pixels.
    for (const Case& c : cases) {
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        EXPECT_EQ(canvas.PenPos(), QPoint(c.x2, c.y2));
    }
    for (const Case& c : cases) {
        // n is the number of steps along the longer axis, and i stops before n, the end pixel. For
        // (58,13) to (50,5) n is 8, and i = 3 gives (55,10).
        const int n = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        for (int i = 0; i < n; ++i) {
            const int x = c.x1 + (c.x2 - c.x1) * i / n, y = c.y1 + (c.y2 - c.y1) * i / n;
            EXPECT_EQ(Px(x, y), clRed) << c.x1 << "," << c.y1 << " step " << i;
        }
        EXPECT_EQ(Px(c.x2, c.y2), clWhite) << "end pixel of " << c.x1 << "," << c.y1;
    }
}

TEST_F(CanvasTest, ZeroLengthLineDrawsNothing) {
    canvas.MoveTo(5, 5);
    canvas.LineTo(5, 5);
    EXPECT_EQ(Px(5, 5), clWhite);
}

TEST_F(CanvasTest, RectangleCoversLeftTopButNotRightBottom) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    // The outline lies on columns 2 and 7 and rows 3 and 6, the fill on columns 3 to 6 and rows 4
    // to 5. The scan runs past that, so column 8 and row 7 are shown to be untouched.
    canvas.Rectangle(2, 3, 8, 7);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            TColor want = clWhite;
            if (x >= 2 && x <= 7 && y >= 3 && y <= 6)
                want = (x == 2 || x == 7 || y == 3 || y == 6) ? clBlack : clRed;
            EXPECT_EQ(Px(x, y), want) << x << "," << y;
        }
}

TEST_F(CanvasTest, DottedLineIsThreeOnThreeOffWithBrushGaps) {
    // On black, a gap painted with the white brush can be told from a pixel that was never
    // touched.
    image.fill(Qt::black);
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clGray;
    canvas.Pen.Style = TPenStyle::psDot;
    canvas.MoveTo(0, 5);
    canvas.LineTo(30, 5);
    // x / 3 numbers the groups of three: 0 to 2 are gray, 3 to 5 white, 6 to 8 gray again.
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(Px(x, 5), (x / 3) % 2 == 0 ? clGray : clWhite) << x;
    EXPECT_EQ(Px(30, 5), clBlack);
}

TEST_F(CanvasTest, DashedLineIsEighteenOnSixOff) {
    canvas.Pen.Style = TPenStyle::psDash;
    canvas.MoveTo(0, 5);
    canvas.LineTo(48, 5);
    // The pattern repeats after 24 pixels: 0 to 17 are on and 18 to 23 off, then 24 to 41 on and
    // 42 to 47 off.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(Px(x, 5), x % 24 < 18 ? clBlack : clWhite) << x;
}

TEST_F(CanvasTest, NotXorRectangleTwiceRestoresThePicture) {
    // A picture with every kind of pixel under the band.
    auto* rng = QRandomGenerator::global();
    // bounded() excludes its limit, so it yields any 24-bit colour; the alpha byte is set to 0xFF
    // for opaque pixels.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | rng->bounded(0x1000000u));
    const QImage before = image.copy();
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    // The result is the complement of pen xor picture. Black (0) therefore inverts, for example
    // 0x336699 to 0xCC9966, and white (0xFFFFFF) leaves a pixel as it was, which is why the white
    // brush does not alter the inside.
    canvas.Pen.Mode = TPenMode::pmNotXor;
    struct Case {
        TPenStyle style;
        int width, l, t, r, b;
    };
    // Includes swapped corners, a rectangle of one pixel, one of two columns without an inside,
    // and a wide outline that lies around the picture's edge and reaches into it by its width.
    const Case cases[] = {
        {TPenStyle::psDash, 1, 3, 4, 50, 30},   {TPenStyle::psDash, 1, 50, 30, 3, 4},
        {TPenStyle::psDash, 1, 10, 10, 11, 11}, {TPenStyle::psDash, 1, 10, 10, 12, 30},
        {TPenStyle::psDot, 1, 5, 5, 40, 20},    {TPenStyle::psSolid, 3, 5, 5, 40, 20},
        {TPenStyle::psDash, 3, -1, -1, 61, 41}};
    for (const Case& c : cases) {
        canvas.Pen.Style = c.style;
        canvas.Pen.Width = c.width;
        canvas.Rectangle(c.l, c.t, c.r, c.b);
        canvas.Flush();
        EXPECT_NE(image, before) << c.l << "," << c.t << "," << c.r << "," << c.b;
        // The outline inverts, the inside stays.
        if (c.width == 1 && c.style == TPenStyle::psDash && c.r - c.l > 2 && c.b - c.t > 2) {
            // Only the first case comes this far: the others have another style or width, are too
            // narrow for an inside, or have swapped corners and so a negative c.r - c.l.
            const int l = std::min(c.l, c.r), t = std::min(c.t, c.b);
            EXPECT_EQ(image.pixel(l, t) & 0xFFFFFF, ~before.pixel(l, t) & 0xFFFFFF);
            EXPECT_EQ(image.pixel(l + 1, t + 1), before.pixel(l + 1, t + 1));
        }
        // Inverting twice gives the old value, provided the dashes fall on the same pixels both
        // times; a pattern that went on from the first rectangle would leave traces.
        canvas.Rectangle(c.l, c.t, c.r, c.b);
        canvas.Flush();
        EXPECT_EQ(image, before) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

// A wide pen covers every pixel whose centre lies within half the width of the segment,
// both ends included and rounded; small round ends are the painter's flattened circles, so a
// slanted width-3 line leaves out the diagonal neighbours of its end pixels that a
// horizontal or a 45-degree line covers.
TEST_F(CanvasTest, WideLineCoversTheRoundCappedSegment) {
    struct Case {
        const char* name;
        int width, x1, y1, x2, y2;
        // rows[y][x] describes pixel (x, y). The number of strings sets how many rows are checked,
        // and each string needs the ten characters the loop reads.
        std::vector<const char*> rows; // from (0, 0); '#' covered
    };
    // The pictures the painter drew for these lines.
    const Case cases[] = {
        {"horizontal",
         3,
         2,
         2,
         6,
         2,
         {"..........", ".#######..", ".#######..", ".#######..", ".........."}},
        {"45 degrees",
         3,
         2,
         2,
         5,
         5,
         {"..........", ".###......", ".####.....", ".#####....", "..#####...", "...####...",
          "....###...", ".........."}},
        {"slope 1/2",
         3,
         2,
         2,
         6,
         4,
         {"..........", "..##......", ".#####....", "..#####...", "...#####..", ".....##...",
          ".........."}},
        {"backwards",
         3,
         6,
         4,
         2,
         2,
         {"..........", "..##......", ".#####....", "..#####...", "...#####..", ".....##...",
          ".........."}},
        {"steep",
         3,
         3,
         1,
         4,
         6,
         {"...#......", "..###.....", "..###.....", "..###.....", "...###....", "...###....",
          "...###....", "....#.....", ".........."}},
        {"width 2",
         2,
         2,
         2,
         6,
         2,
         {"..........", "..........", "..#####...", "..#####...", ".........."}},
    };
    // Half of width 3 is 1.5, so the horizontal case covers columns 1 to 7 and rows 1 to 3; its
    // corner (1,1) is 1.41 from the end (2,2). Unlike a thin line, a wide one includes its end
    // pixel. "backwards" expects the picture of "slope 1/2", so the direction must not matter.
    for (const Case& c : cases) {
        image.fill(Qt::white);
        // Sets all four pen fields at once, so nothing carries over from the previous case.
        canvas.Pen = TPen{clRed, TPenStyle::psSolid, c.width, TPenMode::pmCopy};
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        EXPECT_EQ(canvas.PenPos(), QPoint(c.x2, c.y2));
        for (int y = 0; y < static_cast<int>(c.rows.size()); ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(Px(x, y), c.rows[y][x] == '#' ? clRed : clWhite)
                    << c.name << ": " << x << "," << y;
    }
}

// A bitmap of another pixel format gets the same pixels.
TEST_F(CanvasTest, WideLineOnA24BitBitmap) {
    QImage other(image.size(), QImage::Format_RGB888);
    other.fill(Qt::white);
    // Both targets get the same calls from the same canvas. The flush at the end of each round
    // brings pending drawing into its bitmap before SetImage() switches to the next.
    for (QImage* target : {&image, &other}) {
        canvas.SetImage(target);
        canvas.Pen = TPen{clRed, TPenStyle::psSolid, 3, TPenMode::pmCopy};
        canvas.MoveTo(3, 30);
        canvas.LineTo(50, 4);
        canvas.Pen.Mode = TPenMode::pmNotXor;
        // Starts where the first line ended, at (50,4), so the not-xor line also runs over red
        // pixels and not just over white.
        canvas.LineTo(57, 20);
        canvas.Flush();
    }
    // Converted first so that the comparison is about pixel values and not about the storage
    // format.
    EXPECT_EQ(other.convertToFormat(QImage::Format_RGB32), image);
}

// Lines far off the bitmap are clipped by their equations; what reaches the bitmap is drawn
// as if the line were short.
TEST_F(CanvasTest, FarWideLinesAreClippedToTheBitmap) {
    canvas.Pen = TPen{clRed, TPenStyle::psSolid, 3, TPenMode::pmCopy};
    canvas.MoveTo(-1000000, -1000000);
    canvas.LineTo(1000000, 1000000);
    // Pixel (k + 3, k) is 2.12 from the centre line, beyond the half width of 1.5. With k up to 36
    // the column stays at 39 or below, inside the picture.
    for (int k = 0; k < 37; ++k) {
        EXPECT_EQ(Px(k, k), clRed) << k;
        EXPECT_EQ(Px(k + 2, k), clRed) << k; // 1.41 off the centre line
        EXPECT_EQ(Px(k + 3, k), clWhite) << k;
    }
    image.fill(Qt::white);
    // The two ends are 4000000000 apart, more than a 32-bit signed int holds, so the clipping has
    // to calculate in a wider type.
    canvas.MoveTo(-2000000000, 20);
    canvas.LineTo(2000000000, 20);
    // Around the centre row 20 a half width of 1.5 takes in rows 19 to 21; rows 18 and 22 are 2
    // away and stay white.
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(Px(x, 18), clWhite) << x;
        EXPECT_EQ(Px(x, 19), clRed) << x;
        EXPECT_EQ(Px(x, 21), clRed) << x;
        EXPECT_EQ(Px(x, 22), clWhite) << x;
    }
    // A pen wider than any picture covers it all.
    canvas.Pen.Width = 2147483647;
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 1);
    canvas.Flush();
    QImage blue(image.size(), QImage::Format_RGB32);
    blue.fill(ToQColor(clBlue));
    EXPECT_EQ(image, blue);
}

// A not-xor wide line inverts each pixel it covers exactly once, also where a slanted line
// and its ends overlap, so drawing it twice restores the picture.
TEST_F(CanvasTest, NotXorWideLineInvertsEachPixelOnce) {
    struct Case {
        int width, x1, y1, x2, y2;
    };
    // Steep, flat, very short and even-width lines, and one whose two ends both lie outside the
    // picture.
    const Case cases[] = {{3, 5, 5, 50, 30}, {3, 10, 30, 11, 2},   {3, 20, 20, 21, 21},
                          {5, 55, 2, 3, 38}, {4, -10, 50, 70, -5}, {2, 7, 7, 30, 8}};
    auto* rng = QRandomGenerator::global();
    for (const Case& c : cases) {
        // The pixels the pen covers, from a copy-mode line on white.
        image.fill(Qt::white);
        canvas.Pen = TPen{clBlack, TPenStyle::psSolid, c.width, TPenMode::pmCopy};
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        canvas.Flush();
        // Serves as a mask: a black pixel here is one that the same pen covers. It has to be
        // copied before the picture is filled with random colours.
        const QImage covered = image.copy();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | rng->bounded(0x1000000u));
        const QImage before = image.copy();
        canvas.Pen.Mode = TPenMode::pmNotXor;
        // LineTo() left the pen at the line's end, so it has to go back to the start before each
        // pass.
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        canvas.Flush();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A covered pixel must hold the complement, for example 0x123456 becomes 0xEDCBA9.
                // A pixel inverted twice would hold its old value again and fail here, which the
                // later comparison of the whole picture could not show.
                const unsigned int old = before.pixel(x, y) & 0xFFFFFF;
                const unsigned int want =
                    covered.pixel(x, y) == 0xFF000000u ? ~old & 0xFFFFFF : old;
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, want)
                    << c.x1 << "," << c.y1 << " at " << x << "," << y;
            }
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        canvas.Flush();
        EXPECT_EQ(image, before) << c.x1 << "," << c.y1;
    }
}

TEST_F(CanvasTest, TextOutWritesOnABrushBoxAndMovesThePen) {
    canvas.Brush.Color = clRed;
    const QString text = QStringLiteral("b)");
    // The size depends on the font in use, so the box is measured instead of being written down as
    // numbers.
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    ASSERT_GT(w, 0);
    canvas.TextOut(10, 5, text);
    EXPECT_EQ(canvas.PenPos(), QPoint(10 + w, 5));
    // The box's corners are brush, something inside is text, and nothing outside changed.
    EXPECT_EQ(Px(10, 5), clRed);
    // The box is half open like a rectangle: its last column is 10 + w - 1, and 10 + w is already
    // outside.
    EXPECT_EQ(Px(10 + w - 1, 5 + h - 1), clRed);
    EXPECT_EQ(Px(9, 5), clWhite);
    EXPECT_EQ(Px(10 + w, 5), clWhite);
    EXPECT_EQ(Px(10, 5 + h), clWhite);
    bool black = false;
    // Where the strokes fall depends on the font, so one pixel in the full text colour anywhere in
    // the box is enough.
    for (int y = 5; y < 5 + h; ++y)
        for (int x = 10; x < 10 + w; ++x)
            black = black || Px(x, y) == clBlack;
    EXPECT_TRUE(black);
}

// No pixel is compared; the test passes when the calls return. The rectangle's sides of 4000000000
// exceed the range of int.
TEST_F(CanvasTest, FarCoordinatesAreClipped) {
    canvas.MoveTo(-2000000000, 5);
    canvas.LineTo(2000000000, 5);
    canvas.Rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
    canvas.TextOut(2000000000, 2000000000, QStringLiteral("x"));
    canvas.Flush();
    SUCCEED();
}

// Every changed pixel lies in a rect that the canvas reported (else the picture would
// show stale pixels), for every kind of drawing call.
TEST_F(CanvasTest, ReportedRectsCoverEveryChange) {
    QRect reported;
    // The canvas must clip a rectangle to the image before reporting it; one that reaches past the
    // edge fails here, even for the drawings that start outside.
    canvas.OnChange = [&](const QRect& r) {
        EXPECT_TRUE(image.rect().contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // Uniting makes `reported` the bounding box of all rectangles reported for the current
        // drawing.
        reported |= r;
    };
    struct Op {
        const char* name;
        std::function<void()> draw;
    };
    // The order matters because the entries share the canvas: "wide line" keeps the dotted style
    // set before it, and "wide rectangle" keeps the dashed not-xor pen of the band.
    const Op ops[] = {
        {"thin line",
         [&] {
             canvas.MoveTo(-10, 3);
             canvas.LineTo(30, 20);
         }},
        {"dotted line",
         [&] {
             canvas.Pen.Style = TPenStyle::psDot;
             canvas.MoveTo(50, 0);
             canvas.LineTo(50, 39);
         }},
        {"wide line",
         [&] {
             canvas.Pen.Width = 5;
             canvas.MoveTo(10, 30);
             canvas.LineTo(40, 30);
         }},
        {"wide slanted line over the edge",
         [&] {
             canvas.Pen = TPen{clBlue, TPenStyle::psSolid, 3, TPenMode::pmNotXor};
             canvas.MoveTo(-5, 45);
             canvas.LineTo(62, -3);
         }},
        {"rectangle",
         [&] {
             canvas.Brush.Color = clRed;
             canvas.Rectangle(20, 5, 45, 25);
         }},
        {"not-xor band",
         [&] {
             canvas.Pen = TPen{clBlack, TPenStyle::psDash, 1, TPenMode::pmNotXor};
             canvas.Brush.Color = clWhite;
             canvas.Rectangle(2, 2, 58, 38);
         }},
        {"wide rectangle",
         [&] {
             canvas.Pen.Width = 3;
             canvas.Rectangle(-1, -1, 61, 41);
         }},
        {"text",
         [&] {
             canvas.Brush.Color = clWhite;
             canvas.TextOut(40, 20, QStringLiteral("Wy)"));
         }},
    };
    for (const Op& op : ops) {
        // Brings out what an earlier drawing left pending, so that its pixels and reports are not
        // counted for this one.
        canvas.Flush();
        const QImage before = image.copy();
        // Uniting with a null rectangle gives the other one, so the collection starts afresh.
        reported = QRect();
        op.draw();
        canvas.Flush();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(reported.contains(x, y)) << op.name << ": " << x << "," << y;
                }
    }
}

TEST(CanvasWithoutImage, DrawsNothing) {
    TCanvas c;
    c.MoveTo(0, 0);
    c.LineTo(10, 10);
    c.Rectangle(0, 0, 5, 5);
    c.TextOut(0, 0, QStringLiteral("a"));
    // Rectangle() does not move the pen, and TextOut() moves it from (0, 0) by the text's width.
    // Measuring and pen movement therefore have to work without an image.
    EXPECT_EQ(c.PenPos(), QPoint(c.TextWidth(QStringLiteral("a")), 0));
}

} // namespace
