#include "toolkit/Canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Coordinates are kept within a range that the rasteriser and int arithmetic on widths
// handle; anything this far off the bitmap is clipped anyway.
constexpr int kCoordLimit = 1 << 24;

int Clamp(int v) {
    return std::clamp(v, -kCoordLimit, kCoordLimit);
}

QPainter::CompositionMode CompositionFor(TPenMode mode) {
    return mode == TPenMode::pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                      : QPainter::CompositionMode_Source;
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
    penValid_ = false;
    appliedMode_ = -1;
}

QPainter* TCanvas::Painter() {
    if (!image_ || image_->isNull()) return nullptr;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
        penValid_ = false;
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

void TCanvas::ApplyPen(QPainter& p) {
    if (penValid_ && appliedPen_ == Pen) return;
    // Only wide pens are drawn by the painter: solid, round ends and joins.
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(Pen.Width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    appliedPen_ = Pen;
    penValid_ = true;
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
        QPainter* p = Painter();
        ApplyPen(*p);
        ApplyMode(*p, static_cast<int>(CompositionFor(Pen.Mode)));
        // A wide line is centred on the pixels it runs through.
        const QPointF half(0.5, 0.5);
        p->drawLine(QPointF(from) + half, QPointF(to) + half);
        const int m = Pen.Width;
        Changed(QRect(from, to).normalized().adjusted(-m, -m, m, m));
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
        penValid_ = false;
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
