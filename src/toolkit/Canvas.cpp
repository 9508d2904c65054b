#include "toolkit/Canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <utility>

namespace {

// Coordinates are kept within a range that the rasteriser and int arithmetic on widths
// handle; anything this far off the bitmap is clipped anyway.
constexpr int kCoordLimit = 1 << 24;

int Clamp(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

QPainter::CompositionMode CompositionFor(TPenMode mode) {
    return mode == TPenMode::pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                      : QPainter::CompositionMode_Source;
}

// Width 0 and 1 are the thin (cosmetic) pen; only that one has dots and dashes.
bool IsThin(const TPen& pen) { return pen.Width <= 1; }

// Text is drawn and measured without antialiasing.
QFont TextFont(const QFont& font) {
    QFont f = font;
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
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

TCanvas::~TCanvas() { Flush(); }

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
    if (!image_ || image_->isNull())
        return nullptr;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::OpaqueMode);
        penValid_ = false;
        appliedMode_ = -1;
    }
    return painter_.get();
}

void TCanvas::ApplyPen(QPainter& p) {
    if (penValid_ && appliedPen_ == Pen && appliedBackground_ == Brush.Color)
        return;
    QPen pen(ToQColor(Pen.Color));
    if (IsThin(Pen)) {
        pen.setWidth(0);
        // A flat cap on a thin line leaves out the end pixel, as the old canvas does.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (Pen.Style == TPenStyle::psDot)
            pen.setDashPattern({3, 3});
        else if (Pen.Style == TPenStyle::psDash)
            pen.setDashPattern({18, 6});
    } else {
        pen.setWidth(Pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(pen);
    // The gaps of dotted and dashed lines take the brush colour.
    p.setBackground(ToQColor(Brush.Color));
    appliedPen_ = Pen;
    appliedBackground_ = Brush.Color;
    penValid_ = true;
}

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(Clamp(x), Clamp(y)); }

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(Clamp(x), Clamp(y));
    penPos_ = to;
    if (from == to)
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    ApplyPen(*p);
    const int mode = static_cast<int>(CompositionFor(Pen.Mode));
    if (appliedMode_ != mode) {
        p->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
        appliedMode_ = mode;
    }
    if (IsThin(Pen)) {
        p->drawLine(from, to);
    } else {
        // A wide line is centred on the pixels it runs through.
        const QPointF half(0.5, 0.5);
        p->drawLine(QPointF(from) + half, QPointF(to) + half);
    }
    Changed();
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    l = Clamp(l), t = Clamp(t), r = Clamp(r), b = Clamp(b);
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    if (r == l || b == t)
        return;
    QPainter* p = Painter();
    if (!p)
        return;
    const QPainter::CompositionMode mode = CompositionFor(Pen.Mode);
    if (appliedMode_ != static_cast<int>(mode)) {
        p->setCompositionMode(mode);
        appliedMode_ = static_cast<int>(mode);
    }
    const QColor penColor = ToQColor(Pen.Color);
    const QColor brushColor = ToQColor(Brush.Color);
    // Every pixel is covered exactly once, by the outline or by the inside, so that a
    // not-xor rectangle drawn twice leaves the picture as it was.
    if (IsThin(Pen)) {
        if (r - l <= 2 || b - t <= 2) {
            // No inside: the outline covers everything.
            if (Pen.Style == TPenStyle::psSolid || r - l == 1 || b - t == 1)
                p->fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), penColor);
            else {
                ApplyPen(*p);
                const QPoint corners[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
                p->setBrush(Qt::NoBrush);
                p->drawPolygon(corners, 4);
            }
        } else {
            p->fillRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2)), brushColor);
            if (Pen.Style == TPenStyle::psSolid) {
                p->fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), penColor);
                p->fillRect(QRect(QPoint(l, b - 1), QPoint(r - 1, b - 1)), penColor);
                p->fillRect(QRect(QPoint(l, t + 1), QPoint(l, b - 2)), penColor);
                p->fillRect(QRect(QPoint(r - 1, t + 1), QPoint(r - 1, b - 2)), penColor);
            } else {
                // The dash pattern runs on around the corners.
                ApplyPen(*p);
                const QPoint corners[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
                p->setBrush(Qt::NoBrush);
                p->drawPolygon(corners, 4);
            }
        }
    } else {
        // A wide pen is centred on the outline of the thin one.
        const int w = Pen.Width;
        const int out = w / 2;
        const QRect outer(QPoint(l - out, t - out), QPoint(r - 1 + (w - 1 - out), b - 1 + (w - 1 - out)));
        const QRect inner = outer.adjusted(w, w, -w, -w);
        if (inner.isEmpty()) {
            p->fillRect(outer, penColor);
        } else {
            p->fillRect(inner, brushColor);
            p->fillRect(QRect(outer.left(), outer.top(), outer.width(), w), penColor);
            p->fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), w), penColor);
            p->fillRect(QRect(outer.left(), inner.top(), w, inner.height()), penColor);
            p->fillRect(QRect(inner.right() + 1, inner.top(), w, inner.height()), penColor);
        }
    }
    Changed();
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    x = Clamp(x), y = Clamp(y);
    QPainter* p = Painter();
    if (p && !text.isEmpty()) {
        if (appliedMode_ != static_cast<int>(QPainter::CompositionMode_Source)) {
            p->setCompositionMode(QPainter::CompositionMode_Source);
            appliedMode_ = static_cast<int>(QPainter::CompositionMode_Source);
        }
        const QFont font = TextFont(Font);
        p->setFont(font);
        const QFontMetrics fm(font);
        p->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
        p->setPen(ToQColor(TextColor));
        penValid_ = false;
        p->drawText(QPoint(x, y + fm.ascent()), text);
        Changed();
    }
    // The old canvas leaves the pen behind the text.
    MoveTo(x + TextWidth(text), y);
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(TextFont(Font)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const {
    Q_UNUSED(text);
    return QFontMetrics(TextFont(Font)).height();
}
