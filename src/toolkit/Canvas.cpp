// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// Coordinates are kept within a range that the rasteriser and int arithmetic on widths
// handle; anything this far off the bitmap is clipped anyway.
constexpr int kCoordLimit = 1 << 24;

int Clamp(int v) {
    return std::clamp(v, -kCoordLimit, kCoordLimit);
}

// Width 0 and 1 are the thin (cosmetic) pen; only that one has dots and dashes.
bool IsThin(const TPen& pen) {
    return pen.Width <= 1;
}

// On and off lengths of a thin pen's pattern in pixels; 0 on: solid.
struct TPattern {
    int on = 0, off = 0;
};

TPattern PatternOf(TPenStyle style) {
    switch (style) {
    case TPenStyle::psDot:
        return {3, 3};
    case TPenStyle::psDash:
        return {18, 6};
    case TPenStyle::psSolid:
        break;
    }
    return {};
}

// The pixel value of an RGB32 image for a colour.
quint32 PixelOf(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// One pixel with the raster mode: copy, or not-xor (black inverts, white leaves alone).
inline void Put(quint32& dst, quint32 src, TPenMode mode) {
    dst = mode == TPenMode::pmNotXor ? 0xFF000000u | (~(src ^ dst) & 0xFFFFFFu) : src;
}

// Text is drawn and measured without antialiasing.
QFont TextFont(const QFont& font) {
    QFont f = font;
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

bool Is32Bit(const QImage& image) {
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TColor ToTColor(unsigned int rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

TCanvas::TCanvas(QImage* image) : image_(image) {}

TCanvas::~TCanvas() {
    Flush();
}

void TCanvas::SetImage(QImage* image) {
    Flush();
    image_ = image;
}

void TCanvas::Flush() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    appliedMode_ = -1;
}

QPainter* TCanvas::Painter() {
    if (!image_ || image_->isNull()) return nullptr;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
        appliedMode_ = -1;
    }
    return painter_.get();
}

void TCanvas::ApplyMode(QPainter& p, int mode) {
    if (appliedMode_ != mode) {
        p.setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
        appliedMode_ = mode;
    }
}

void TCanvas::Changed(const QRect& r) const {
    if (!OnChange || !image_) return;
    const QRect clipped = r & image_->rect();
    if (!clipped.isEmpty()) OnChange(clipped);
}

quint32* TCanvas::Row(int y) {
    // Writing into a bitmap that shares its data with a copy detaches it; a painter still
    // open on the shared data would then draw into the copy.
    if (painter_ && !image_->isDetached()) Flush();
    return reinterpret_cast<quint32*>(image_->scanLine(y));
}

void TCanvas::FillPixels(int l, int t, int r, int b, TColor color, TPenMode mode) {
    if (!image_ || image_->isNull()) return;
    l = std::max(l, 0), t = std::max(t, 0);
    r = std::min(r, image_->width()), b = std::min(b, image_->height());
    if (r <= l || b <= t) return;
    // Not-xor with white changes nothing (the inside of the zoom band).
    if (mode == TPenMode::pmNotXor && color == clWhite) return;
    Changed(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    const quint32 src = PixelOf(color);
    if (!Is32Bit(*image_)) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                quint32 d = image_->pixel(x, y);
                Put(d, src, mode);
                image_->setPixel(x, y, d);
            }
        return;
    }
    for (int y = t; y < b; ++y) {
        quint32* row = Row(y);
        for (int x = l; x < r; ++x)
            Put(row[x], src, mode);
    }
}

// The pixels from `from` towards `to`, `to` itself left out: n = max(|dx|, |dy|) pixels, the
// minor coordinate rounded to the nearest pixel. Pattern pixels run on from `phase`; the
// gaps take the brush colour.
void TCanvas::ThinLine(QPoint from, QPoint to, int& phase) {
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    const int startPhase = phase;
    phase = static_cast<int>((phase + n) % 1000000007LL);
    if (n == 0 || !image_ || image_->isNull()) return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major0 = xMajor ? from.x() : from.y();
    const long long minor0 = xMajor ? from.y() : from.x();
    const long long majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long dMinor = xMajor ? dy : dx;
    const long long minorSign = dMinor < 0 ? -1 : 1;
    const long long aMinor = std::llabs(dMinor);
    const long long majorSize = xMajor ? image_->width() : image_->height();
    const long long minorSize = xMajor ? image_->height() : image_->width();

    // The steps whose major coordinate lies on the bitmap.
    long long i0 = 0, i1 = n;
    if (majorStep > 0) {
        i0 = std::max(i0, -major0);
        i1 = std::min(i1, majorSize - major0);
    } else {
        i0 = std::max(i0, major0 - (majorSize - 1));
        i1 = std::min(i1, major0 + 1);
    }
    if (i0 >= i1) return;
    Changed(QRect(from, to).normalized());

    const TPattern pattern = PatternOf(Pen.Style);
    const int period = pattern.on + pattern.off;
    const quint32 penPixel = PixelOf(Pen.Color), gapPixel = PixelOf(Brush.Color);
    const TPenMode mode = Pen.Mode;
    const bool direct = Is32Bit(*image_);
    for (long long i = i0; i < i1; ++i) {
        const long long minor = minor0 + minorSign * ((2 * i * aMinor + n) / (2 * n));
        if (minor < 0 || minor >= minorSize) continue;
        const long long major = major0 + majorStep * i;
        const int x = static_cast<int>(xMajor ? major : minor);
        const int y = static_cast<int>(xMajor ? minor : major);
        const bool on = period == 0 || (startPhase + i) % period < pattern.on;
        const quint32 src = on ? penPixel : gapPixel;
        if (direct) {
            Put(Row(y)[x], src, mode);
        } else {
            quint32 d = image_->pixel(x, y);
            Put(d, src, mode);
            image_->setPixel(x, y, d);
        }
    }
}

namespace {

// The x range [lo, hi] of the points of one row that satisfy linear conditions.
struct TSpan {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();

    bool Empty() const { return !(lo <= hi); }
    // min <= coef * x + offset <= max; inv is 1 / coef, given since lines reuse their
    // coefficients on every row.
    void Within(double coef, double inv, double offset, double min, double max) {
        if (coef == 0) {
            if (offset < min || offset > max) lo = 1, hi = 0;
            return;
        }
        double u = (min - offset) * inv, v = (max - offset) * inv;
        if (coef < 0) std::swap(u, v);
        lo = std::max(lo, u), hi = std::min(hi, v);
    }
    // coef * x + offset <= max.
    void Below(double coef, double inv, double offset, double max) {
        if (coef == 0) {
            if (offset > max) lo = 1, hi = 0;
        } else if (coef > 0) {
            hi = std::min(hi, (max - offset) * inv);
        } else {
            lo = std::max(lo, (max - offset) * inv);
        }
    }
};

// Cosine and sine of 22.5 + k * 45 degrees: the directions of an octagon's edge normals
// when a corner points along the x axis.
struct TOctagonTurns {
    double cos[8], sin[8];
    TOctagonTurns() {
        for (int k = 0; k < 8; ++k) {
            const double a = std::numbers::pi / 8 + k * std::numbers::pi / 4;
            cos[k] = std::cos(a), sin[k] = std::sin(a);
        }
    }
};
const TOctagonTurns kOctagonTurns;

} // namespace

// The pixels of a wide solid pen from `from` to `to`, both ends included: every pixel whose
// centre lies within Width / 2 of the segment between the two pixel centres, the ends
// rounded. Each row of the bitmap gets one span, computed from the line's equations, so the
// work is bounded by the bitmap, not by the coordinates, and each pixel is set once (a
// not-xor line inverts it exactly once).
//
// Up to width 8 a round end is the octagon inscribed in its circle, turned with the line (a
// corner straight ahead): the painter that drew these lines before flattens such small
// circles so, and a width-3 line covers the same pixels as it did. Wider ends are circles.
void TCanvas::WideLine(QPoint from, QPoint to) {
    const int w = Pen.Width;
    const int width = image_->width(), height = image_->height();
    // The bounding box; half the width rounded up is enough around the ends.
    const long long reach = (static_cast<long long>(w) + 1) / 2;
    const long long top = std::max<long long>(0, std::min(from.y(), to.y()) - reach);
    const long long bottom = std::min<long long>(height - 1, std::max(from.y(), to.y()) + reach);
    const long long left = std::max<long long>(0, std::min(from.x(), to.x()) - reach);
    const long long right = std::min<long long>(width - 1, std::max(from.x(), to.x()) + reach);
    if (top > bottom || left > right) return;
    Changed(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                  QPoint(static_cast<int>(right), static_cast<int>(bottom))));

    // The line is moved a hair down and the octagon's edges drawn in by a hair, so that a
    // pixel centre lying exactly on the edge of an even-width pen counts on one side only: a
    // horizontal pen of width 2 covers its row and the one below, from its start to its end
    // pixel, as the painter drew it. Odd widths never meet an edge exactly.
    constexpr double kNudge = 1.0 / (1 << 24);
    const double r = w / 2.0;
    const double ax = from.x(), ay = from.y() + kNudge;
    const double bx = to.x(), by = to.y() + kNudge;
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    const bool octagon = w <= 8;
    // The octagon's edges: outward normals at 22.5 + k * 45 degrees from the direction, each
    // at r * cos(22.5 degrees) from the centre.
    double nx[8] = {}, ny[8] = {}, inx[8] = {};
    const double edge = r * std::cos(std::numbers::pi / 8) - kNudge;
    if (octagon) {
        const double ux = dx / len, uy = dy / len;
        for (int k = 0; k < 8; ++k) {
            const double c = kOctagonTurns.cos[k], s = kOctagonTurns.sin[k];
            nx[k] = ux * c - uy * s, ny[k] = ux * s + uy * c;
            inx[k] = nx[k] != 0 ? 1 / nx[k] : 0;
        }
    }
    const double invDx = dx != 0 ? 1 / dx : 0, invDy = dy != 0 ? 1 / dy : 0;
    const quint32 src = PixelOf(Pen.Color);
    const TPenMode mode = Pen.Mode;
    const bool direct = Is32Bit(*image_);
    const double minX = static_cast<double>(left), maxX = static_cast<double>(right);

    for (long long y = top; y <= bottom; ++y) {
        // The shape is convex, so the row's part is the hull of the parts of the body and of
        // the two ends.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        auto add = [&](const TSpan& s, double origin) {
            if (s.Empty()) return;
            lo = std::min(lo, origin + s.lo), hi = std::max(hi, origin + s.hi);
        };
        for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double oy = static_cast<double>(y) - cy;
            if (std::fabs(oy) > r) continue;
            TSpan end;
            if (octagon) {
                for (int k = 0; k < 8; ++k)
                    end.Below(nx[k], inx[k], ny[k] * oy, edge);
            } else {
                end.hi = std::sqrt(r * r - oy * oy), end.lo = -end.hi;
            }
            add(end, cx);
        }
        // The body: 0 <= (p - a) . d <= len2 and |(p - a) x d| <= r * len.
        const double oy = static_cast<double>(y) - ay;
        TSpan body;
        body.Within(dx, invDx, oy * dy, 0, len2);
        body.Within(dy, invDy, -oy * dx, -r * len, r * len);
        add(body, ax);
        if (!(lo <= hi)) continue;
        // Limited to the bitmap before they become integers.
        lo = std::max(lo, minX), hi = std::min(hi, maxX);
        if (lo > hi) continue;
        const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));
        const int row = static_cast<int>(y);
        if (direct) {
            quint32* line = Row(row);
            for (int x = x0; x <= x1; ++x)
                Put(line[x], src, mode);
        } else {
            for (int x = x0; x <= x1; ++x) {
                quint32 d = image_->pixel(x, row);
                Put(d, src, mode);
                image_->setPixel(x, row, d);
            }
        }
    }
}

const QFontMetrics& TCanvas::Metrics() const {
    // Kept while Font stays the same: building them for every label costs more than the text.
    if (!metrics_ || metricsFor_ != Font) {
        metricsFor_ = Font;
        textFont_ = TextFont(Font);
        metrics_ = std::make_unique<QFontMetrics>(textFont_);
    }
    return *metrics_;
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(Clamp(x), Clamp(y));
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(Clamp(x), Clamp(y));
    penPos_ = to;
    if (from == to || !image_ || image_->isNull()) return;
    if (IsThin(Pen)) {
        int phase = 0;
        ThinLine(from, to, phase);
    } else {
        WideLine(from, to);
    }
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    l = Clamp(l), t = Clamp(t), r = Clamp(r), b = Clamp(b);
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    if (r == l || b == t || !image_ || image_->isNull()) return;
    // Every pixel is covered exactly once, by the outline or by the inside, so that a
    // not-xor rectangle drawn twice leaves the picture as it was.
    const TPenMode mode = Pen.Mode;
    if (IsThin(Pen)) {
        if (r - l <= 2 || b - t <= 2) {
            // No inside: the outline covers everything.
            FillPixels(l, t, r, b, Pen.Color, mode);
        } else {
            FillPixels(l + 1, t + 1, r - 1, b - 1, Brush.Color, mode);
            if (Pen.Style == TPenStyle::psSolid) {
                FillPixels(l, t, r, t + 1, Pen.Color, mode);
                FillPixels(l, b - 1, r, b, Pen.Color, mode);
                FillPixels(l, t + 1, l + 1, b - 1, Pen.Color, mode);
                FillPixels(r - 1, t + 1, r, b - 1, Pen.Color, mode);
            } else {
                // Clockwise from the top-left corner; the pattern runs on around the
                // corners and each side leaves out its end, the next side's start.
                int phase = 0;
                ThinLine({l, t}, {r - 1, t}, phase);
                ThinLine({r - 1, t}, {r - 1, b - 1}, phase);
                ThinLine({r - 1, b - 1}, {l, b - 1}, phase);
                ThinLine({l, b - 1}, {l, t}, phase);
            }
        }
    } else {
        // A wide pen is centred on the outline of the thin one, and always solid.
        const int w = Pen.Width;
        const int out = w / 2;
        const QRect outer(QPoint(l - out, t - out),
                          QPoint(r - 1 + (w - 1 - out), b - 1 + (w - 1 - out)));
        const QRect inner = outer.adjusted(w, w, -w, -w);
        auto fill = [&](const QRect& q, TColor c) {
            FillPixels(q.left(), q.top(), q.right() + 1, q.bottom() + 1, c, mode);
        };
        if (inner.isEmpty()) {
            fill(outer, Pen.Color);
        } else {
            fill(inner, Brush.Color);
            fill(QRect(outer.left(), outer.top(), outer.width(), w), Pen.Color);
            fill(QRect(outer.left(), inner.bottom() + 1, outer.width(), w), Pen.Color);
            fill(QRect(outer.left(), inner.top(), w, inner.height()), Pen.Color);
            fill(QRect(inner.right() + 1, inner.top(), w, inner.height()), Pen.Color);
        }
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    x = Clamp(x), y = Clamp(y);
    if (image_ && !image_->isNull() && !text.isEmpty()) {
        const QFontMetrics& fm = Metrics();
        const QFont& font = textFont_;
        // The box in the brush colour, then the text on it; the pen mode is not used.
        FillPixels(x, y, x + fm.horizontalAdvance(text), y + fm.height(), Brush.Color,
                   TPenMode::pmCopy);
        QPainter* p = Painter();
        ApplyMode(*p, static_cast<int>(QPainter::CompositionMode_SourceOver));
        p->setFont(font);
        p->setPen(ToQColor(TextColor));
        p->drawText(QPoint(x, y + fm.ascent()), text);
        // Glyphs may reach out of their box.
        Changed(QRect(x, y, fm.horizontalAdvance(text), fm.height())
                    .adjusted(-fm.height(), 0, fm.height(), 0));
    }
    // The old canvas leaves the pen behind the text.
    MoveTo(x + TextWidth(text), y);
}

int TCanvas::TextWidth(const QString& text) const {
    return Metrics().horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const {
    Q_UNUSED(text);
    return Metrics().height();
}
