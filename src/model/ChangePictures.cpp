// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ChangePictures.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace {

using TCurve = double (*)(double x);

// What one picture shows: f, the changed function g and, for the changes with a second
// function, h.
struct TChangeDrawing {
    TChangeKind Kind;
    // Plain function pointers, so the lambdas in the table must capture nothing. F and G are
    // called without a check and must be set, while a null H means that no grey curve is drawn.
    TCurve F, G, H;
};

// The shared base functions keep their turning points in view: Parabola has its lowest point at
// -3, and Bell peaks at 3 - 1 = 2 and levels off towards -1.
double Parabola(double x) { return 0.5 * x * x - 3; }
double Bell(double x) { return 3 * std::exp(-0.5 * x * x) - 1; }
double Line(double x) { return 0.5 * x; }

// Rows are found by Kind, so their order does not matter, but a kind must not occur twice: the
// later row would win. G is written out by hand and not derived from F, so an edit to one must be
// carried over to the other. XStrecken, for example, pairs 2 sin(2x) with 2 sin(x), which is twice
// as wide.
const TChangeDrawing kDrawings[] = {
    {TChangeKind::NachOben, Parabola, [](double x) { return Parabola(x) + 2; }, nullptr},
    {TChangeKind::NachUnten, [](double x) { return Parabola(x) + 2; }, Parabola, nullptr},
    {TChangeKind::YStrecken, [](double x) { return std::sin(x); },
     [](double x) { return 2.5 * std::sin(x); }, nullptr},
    {TChangeKind::YStauchen, [](double x) { return 3 * std::sin(x); },
     [](double x) { return std::sin(x); }, nullptr},
    {TChangeKind::SpiegelnXAchse, [](double x) { return 0.5 * (x - 1) * (x - 1) - 2; },
     [](double x) { return -(0.5 * (x - 1) * (x - 1) - 2); }, nullptr},
    {TChangeKind::NachRechts, Bell, [](double x) { return Bell(x - 2.5); }, nullptr},
    {TChangeKind::NachLinks, Bell, [](double x) { return Bell(x + 2.5); }, nullptr},
    {TChangeKind::XStrecken, [](double x) { return 2 * std::sin(2 * x); },
     [](double x) { return 2 * std::sin(x); }, nullptr},
    {TChangeKind::XStauchen, [](double x) { return 2 * std::sin(x / 2); },
     [](double x) { return 2 * std::sin(1.25 * x); }, nullptr},
    {TChangeKind::SpiegelnYAchse, [](double x) { return 0.5 * (x - 2.5) * (x - 2.5) - 2; },
     [](double x) { return 0.5 * (x + 2.5) * (x + 2.5) - 2; }, nullptr},
    {TChangeKind::Betrag, [](double x) { return 0.3 * x * x - 2.5; },
     [](double x) { return std::fabs(0.3 * x * x - 2.5); }, nullptr},
    {TChangeKind::RechtsDoppelt, [](double x) { return 0.4 * (x - 2) * (x - 2) - 2.5; },
     [](double x) { return 0.4 * (std::fabs(x) - 2) * (std::fabs(x) - 2) - 2.5; }, nullptr},
    {TChangeKind::Summe, [](double x) { return std::sin(2 * x); },
     [](double x) { return std::sin(2 * x) + Line(x); }, Line},
    {TChangeKind::Differenz, [](double x) { return 0.5 * x * x - 2; },
     [](double x) { return 0.5 * x * x - 2 - (Line(x) + 1); }, [](double x) { return Line(x) + 1; }},
    {TChangeKind::Produkt, Line, [](double x) { return Line(x) * std::sin(2 * x); },
     [](double x) { return std::sin(2 * x); }},
    {TChangeKind::Quotient, [](double) { return 1.0; }, [](double x) { return 1 / Line(x); },
     Line},
};

constexpr int kUnit = 20;                   // pixels per unit
// Both must stay multiples of kUnit (6 * 20 and 4 * 20), or the axes would fall between the grid
// lines.
constexpr double kOriginX = 120, kOriginY = 80; // the pixel of the origin
constexpr int kWidth = kChangePictureSize.width(), kHeight = kChangePictureSize.height();

// A pixel's centre: a line of one pixel's width through it covers exactly that pixel.
double Centre(double pixel) { return pixel + 0.5; }

void Curve(QPainter& p, TCurve value, const QColor& color, double width) {
    QPainterPath path;
    bool drawing = false;
    // Two samples a pixel; a value beyond the picture's height breaks the line (a pole).
    for (int i = 0; i <= 2 * kWidth; ++i) {
        // Pixel to world: i = 0 gives (0 - 120) / 20 = -6, and i = 480 gives (240 - 120) / 20 = 6.
        const double x = (i / 2.0 - kOriginX) / kUnit;
        const double y = value(x);
        // The limit is 160 / 20 = 8 units, twice what is visible above or below the axis, so a
        // steep curve still runs past the edge before it is cut. For 1 / Line(x) = 2 / x the
        // samples with |x| < 0.25 drop out, x = 0 as infinite; without the break a vertical stroke
        // would join the two branches.
        if (!std::isfinite(y) || std::fabs(y) > kHeight / double(kUnit)) {
            drawing = false;
            continue;
        }
        // Pixel rows grow downwards, hence the minus for y.
        const QPointF at(Centre(kOriginX + x * kUnit), Centre(kOriginY - y * kUnit));
        if (drawing)
            path.lineTo(at);
        else
            path.moveTo(at);
        drawing = true;
    }
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, pen);
}

} // namespace

void PaintChangePicture(QPainter& p, TChangeKind kind) {
    // Stays null for a kind without a row; then the grid and axes are still painted, without
    // curves.
    const TChangeDrawing* drawing = nullptr;
    for (const TChangeDrawing& d : kDrawings)
        if (d.Kind == kind) drawing = &d;
    // The clip and the render hint changed below are undone by the restore at the end.
    p.save();
    // Intersecting keeps the caller's own clip in force, and the clip cuts off the curve parts
    // that run beyond the picture.
    p.setClipRect(QRect(QPoint(0, 0), kChangePictureSize), Qt::IntersectClip);
    p.fillRect(QRect(QPoint(0, 0), kChangePictureSize), Qt::white);
    // Grid, axes and ticks lie on whole pixels: no antialiasing, crisp at any ratio.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor grid(0xE0, 0xE0, 0xE0);
    for (int x = 0; x < kWidth; x += kUnit)
        p.fillRect(QRectF(x, 0, 1, kHeight), grid);
    for (int y = 0; y < kHeight; y += kUnit)
        p.fillRect(QRectF(0, y, kWidth, 1), grid);
    // The axes come after the grid because they cover its lines at x = 120 and y = 80.
    p.fillRect(QRectF(kOriginX, 0, 1, kHeight), Qt::black);
    p.fillRect(QRectF(0, kOriginY, kWidth, 1), Qt::black);
    // Each tick is five pixels long and centred on the axis: rows 78 to 82 around row 80.
    for (int x = kUnit; x < kWidth; x += kUnit)
        p.fillRect(QRectF(x, kOriginY - 2, 1, 5), Qt::black);
    for (int y = kUnit; y < kHeight; y += kUnit)
        p.fillRect(QRectF(kOriginX - 2, y, 5, 1), Qt::black);
    if (drawing) {
        p.setRenderHint(QPainter::Antialiasing, true);
        Curve(p, drawing->F, QColor(0, 0, 0xFF), 3);
        if (drawing->H) Curve(p, drawing->H, QColor(0x80, 0x80, 0x80), 1);
        // g comes last and so covers f where both agree: for Betrag the parts with f(x) >= 0 show
        // red only.
        Curve(p, drawing->G, QColor(0xFF, 0, 0), 3);
    }
    p.restore();
}
