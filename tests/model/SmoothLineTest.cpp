// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SmoothLine.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr QSize kSize{320, 200};

QImage White(QImage::Format format = QImage::Format_RGB32) {
    QImage image(kSize, format);
    image.fill(Qt::white);
    return image;
}

QPainterPath Polyline(const std::vector<QPointF>& points) {
    QPainterPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

QImage Drawn(const QPainterPath& path, double width, QRect clip = QRect(QPoint(0, 0), kSize),
             QImage::Format format = QImage::Format_RGB32, QRgb color = qRgb(0, 0, 200)) {
    QImage image = White(format);
    TSmoothLine line;
    line.Draw(image, clip, path, QTransform(), color, width);
    return image;
}

QPainterPath Wave() {
    std::vector<QPointF> points;
    for (double x = -20; x <= 340; x += 3)
        points.emplace_back(x, 100 + 70 * std::sin(x / 25));
    return Polyline(points);
}

// Where the line goes back over itself, crosses itself or a second run of it lies on the
// first, each pixel is blended once: the same as the line drawn once.
TEST(SmoothLine, PartsOnEachOtherBlendOnce) {
    const QPointF a(20, 30), b(290, 170), c(150, 15);
    QPainterPath twice = Polyline({a, b});
    twice.moveTo(a);
    twice.lineTo(b);
    const struct {
        const char* what;
        QPainterPath path, once;
    } cases[] = {
        {"back", Polyline({a, b, a}), Polyline({a, b})},
        {"two runs", twice, Polyline({a, b})},
        {"back half way", Polyline({a, b, (a + b) / 2}), Polyline({a, b})},
    };
    for (const double width : {1.0, 2.0, 6.0})
        for (const auto& c0 : cases)
            EXPECT_EQ(Drawn(c0.path, width), Drawn(c0.once, width)) << c0.what << " " << width;
    // A corner is no darker than the straight parts: the pixels at the corner's point are the
    // line's colour, none beyond it.
    const QImage corner = Drawn(Polyline({a, c, b}), 6);
    EXPECT_EQ(corner.pixel(150, 15), qRgb(0, 0, 200));
}

// Smoothed like the painter's own round stroke of the same line, at every width wider than a
// pixel (thinner lines the painter draws its own way, and the picture leaves them to it): a
// shade of difference along the edges, never a pixel fully off.
TEST(SmoothLine, LiesWhereThePaintersRoundStrokeLies) {
    const QPainterPath paths[] = {Wave(), Polyline({{10, 10}, {300, 190}, {300, 20}}),
                                  Polyline({{30.25, 100.5}, {280.75, 100.5}})};
    for (const double width : {1.5, 2.0, 3.0, 6.0, 11.0})
        for (const QPainterPath& path : paths) {
            QImage stroked = White();
            {
                QPainter p(&stroked);
                p.setRenderHint(QPainter::Antialiasing, true);
                QPen pen(QColor(0, 0, 200), width);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                p.strokePath(path, pen);
            }
            const QImage own = Drawn(path, width);
            int line = 0, shaded = 0, worst = 0;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x) {
                    const QRgb a = own.pixel(x, y), b = stroked.pixel(x, y);
                    if (a != qRgb(255, 255, 255) || b != qRgb(255, 255, 255)) ++line;
                    const int d = std::abs(qRed(a) - qRed(b));
                    worst = std::max(worst, d);
                    if (d > 40) ++shaded;
                }
            const std::string what = "width " + std::to_string(width);
            EXPECT_GT(line, 100) << what;
            EXPECT_LT(shaded, line / 50 + 2) << what;
            EXPECT_LT(worst, 128) << what;
        }
}

// Only the clip's pixels change, and those as the whole line gives them: a picture drawn in
// bands of rows is the picture drawn at once.
TEST(SmoothLine, TheClipCutsThePictureAndNothingElse) {
    const QPainterPath wave = Wave();
    const QImage whole = Drawn(wave, 6);
    QImage bands = White();
    TSmoothLine line;
    for (int top = 0; top < kSize.height(); top += 37)
        line.Draw(bands, QRect(0, top, kSize.width(), 37), wave, QTransform(), qRgb(0, 0, 200),
                  6);
    EXPECT_EQ(bands, whole);
    const QRect clip(50, 40, 100, 90);
    const QImage clipped = Drawn(wave, 6, clip);
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x)
            ASSERT_EQ(clipped.pixel(x, y),
                      clip.contains(x, y) ? whole.pixel(x, y) : qRgb(255, 255, 255))
                << x << "," << y;
}

// Points far outside the picture (a pole, a steep power) draw what lies inside and nothing
// else: the steep line through the picture, a line wholly outside none.
TEST(SmoothLine, PointsFarOutsideDrawWhatLiesInside) {
    // Through the centres of column 100 (x = 100.5 within a hair): four pixels wide, a half
    // covered pixel on either side.
    const QImage far = Drawn(Polyline({{100, -1e6}, {101, 1e6}}), 4);
    for (const int y : {0, 50, 199}) {
        for (const int x : {99, 100, 101})
            EXPECT_EQ(far.pixel(x, y), qRgb(0, 0, 200)) << x << "," << y;
        for (const int x : {98, 102})
            EXPECT_NEAR(qRed(far.pixel(x, y)), 128, 2) << x << "," << y;
        for (const int x : {97, 103})
            EXPECT_EQ(far.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
    EXPECT_EQ(Drawn(Polyline({{-1e6, -1e6}, {1e6, -1e6 + 5}, {-5, 1e6}}), 6), White());
    EXPECT_EQ(Drawn(Polyline({{-1e6, -3}, {1e6, -3}}), 6), White());
}

// The transform maps the path onto device pixels; a translucent colour blends by its alpha;
// a premultiplied image keeps its alpha where nothing is drawn and is the same picture.
TEST(SmoothLine, TransformColourAndFormat) {
    const QPainterPath small = Polyline({{5, 10}, {150, 95}});
    QImage scaled = White();
    TSmoothLine line;
    line.Draw(scaled, scaled.rect(), small, QTransform::fromScale(2, 2), qRgb(0, 0, 200), 6);
    EXPECT_EQ(scaled, Drawn(Polyline({{10, 20}, {300, 190}}), 6));

    const QImage half = Drawn(small, 6, QRect(QPoint(0, 0), kSize), QImage::Format_RGB32,
                              qRgba(0, 0, 200, 128));
    const QRgb inside = half.pixel(77, 52);
    EXPECT_NEAR(qRed(inside), 127, 2);
    EXPECT_NEAR(qBlue(inside), 227, 2);

    QImage transparent(kSize, QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::transparent);
    line.Draw(transparent, transparent.rect(), small, QTransform(), qRgb(0, 0, 200), 6);
    EXPECT_EQ(transparent.pixel(300, 5), qRgba(0, 0, 0, 0));
    EXPECT_EQ(qAlpha(transparent.pixel(77, 52)), 255);
    EXPECT_EQ(Drawn(small, 6, QRect(QPoint(0, 0), kSize), QImage::Format_ARGB32_Premultiplied)
                  .convertToFormat(QImage::Format_RGB32),
              Drawn(small, 6));
    EXPECT_FALSE(TSmoothLine::Draws(QImage::Format_RGB16));
}

} // namespace
