// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureRenderer.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "model/ChangePreview.h"
#include "model/SmoothLine.h"
#include "toolkit/Ansi.h"
#include "toolkit/Fonts.h"
#include "toolkit/Locale.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

TRenderStyle ProjectorStyle() {
    TRenderStyle style;
    style.GraphWidth = 3;
    style.AxisWidth = 2;
    style.GridColor = TColor(0x404040);
    style.TextScale = 1.75;
    return style;
}

QFont PictureFont(const TRenderStyle& style) {
    QFont font = PictureFont();
    if (style.TextScale != 1 && font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * style.TextScale)));
    return font;
}

QFont PictureFont() {
    // The old toolkit's default font of a bitmap canvas.
    return VclFont(QStringLiteral("MS Sans Serif"), -11);
}

// ---- TCanvasSurface ---------------------------------------------------------------------

void TCanvasSurface::MoveTo(float x, float y) {
    canvas_.MoveTo(frame_.PixelX(x), frame_.PixelY(y));
}

void TCanvasSurface::LineTo(float x, float y) {
    canvas_.LineTo(frame_.PixelX(x), frame_.PixelY(y));
}

void TCanvasSurface::TextCentredAt(const QString& text, float x, float y) {
    canvas_.TextOut(frame_.PixelX(x) - canvas_.TextWidth(text) / 2, frame_.PixelY(y), text);
}

void TCanvasSurface::TextAt(const QString& text, float x, float y) {
    canvas_.TextOut(frame_.PixelX(x), frame_.PixelY(y), text);
}

namespace {

// The nearest pixel of a world position's exact pixel coordinate, limited as PixelX is.
int NearestPixel(double p) {
    // The negated comparison is also true for NaN, which thus lands on the upper limit. Limiting
    // comes before lround(), whose result is unspecified for values that do not fit.
    if (!(p < kPixelLimit)) return static_cast<int>(kPixelLimit);
    if (p < -kPixelLimit) return -static_cast<int>(kPixelLimit);
    return static_cast<int>(std::lround(p));
}

double ExactPixelX(const TFrame& f, float x) {
    return static_cast<double>(x) * f.ScaleX + f.OffsetX;
}

double ExactPixelY(const TFrame& f, float y) {
    // Pixel rows grow downwards while y grows upwards, hence the subtraction.
    return static_cast<double>(f.OffsetY) - static_cast<double>(y) * f.ScaleY;
}

} // namespace

void TCanvasSurface::PlacedTextAt(const QString& text, float x, float y) {
    canvas_.TextOut(NearestPixel(ExactPixelX(frame_, x)), NearestPixel(ExactPixelY(frame_, y)),
                    text);
}

// ---- TPainterSurface --------------------------------------------------------------------

namespace {

// How far (device pixels) a line may leave a corner of the path it is drawn for.
constexpr double kStraightTolerance = 0.05;

double Limited(double p) {
    // Written as a negation so that NaN is limited too and does not get into a path.
    if (!(p < kPixelLimit)) return kPixelLimit;
    return std::max(p, -kPixelLimit);
}

// The pen of a vector line as the bitmap draws it: dotted 3 on 3 off and dashed 18 on 6 off
// for the thin pen, wider pens solid, round ends.
QPen VectorPen(const TPen& pen) {
    QPen p(ToQColor(pen.Color));
    p.setWidthF(std::max(pen.Width, 1));
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    if (pen.Width <= 1 && pen.Style != TPenStyle::psSolid) {
        p.setCapStyle(Qt::FlatCap);
        p.setDashPattern(pen.Style == TPenStyle::psDot ? QList<qreal>{3, 3} : QList<qreal>{18, 6});
    }
    return p;
}

// The lines of `path` (moves and lines only) without the corners that lie within `tolerance`
// of the line that leaves them out: a curve sampled finely runs nearly straight over many
// samples, each of which costs the stroker a join. What is left lies within the tolerance of
// every point of the path.
QPainterPath Straightened(const QPainterPath& path, double tolerance) {
    const auto cross = [](QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); };
    const double limit = tolerance * tolerance;
    QPainterPath out;
    // From the last point kept (anchor), the directions a line may leave in so that it passes
    // within the tolerance of every point left out since: between `right` and `left` (turning
    // counter-clockwise), once a point beyond the tolerance narrowed them (`narrowed`).
    QPointF anchor, last, left, right;
    bool narrowed = false, pending = false;
    double reach2 = 0; // the squared distance of the farthest point left out
    const auto keep = [&](QPointF p) {
        out.lineTo(p);
        anchor = p;
        narrowed = pending = false;
        reach2 = 0;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            if (pending) out.lineTo(last);
            out.moveTo(p);
            anchor = last = p;
            narrowed = pending = false;
            reach2 = 0;
            continue;
        }
        if (pending) {
            // The line from the anchor to p passes all points left out (each within the
            // tolerance of it, none beyond its end): the last point need not be kept.
            const QPointF d = p - anchor;
            const bool fits =
                QPointF::dotProduct(d, d) >= reach2 &&
                (!narrowed || (QPointF::dotProduct(d, right) > 0 && cross(right, d) >= 0 &&
                               cross(d, left) >= 0));
            if (!fits) keep(last);
        }
        // p is left out for now: the directions narrow to those passing near it.
        const QPointF q = p - anchor;
        const double q2 = QPointF::dotProduct(q, q);
        if (q2 > limit) {
            const double length = std::sqrt(q2);
            const double sinA = tolerance / length, cosA = std::sqrt(1 - sinA * sinA);
            const QPointF u = q / length;
            const QPointF l(u.x() * cosA - u.y() * sinA, u.x() * sinA + u.y() * cosA);
            const QPointF r(u.x() * cosA + u.y() * sinA, -u.x() * sinA + u.y() * cosA);
            if (!narrowed) {
                left = l, right = r, narrowed = true;
            } else {
                if (cross(l, left) > 0) left = l;   // l turns less far counter-clockwise
                if (cross(right, r) > 0) right = r; // r turns less far clockwise
                // No direction is left: the next point is kept whatever it is.
                if (cross(right, left) < 0) reach2 = std::numeric_limits<double>::infinity();
            }
        }
        reach2 = std::max(reach2, q2);
        last = p;
        pending = true;
    }
    if (pending) out.lineTo(last);
    return out;
}

} // namespace

TPainterSurface::TPainterSurface(QPainter& painter, const TFrame& frame)
    : TPictureSurface(frame), painter_(painter), font_(PictureFont()) {
    pathPen_ = pen_;
    const QPaintEngine* engine = painter.paintEngine();
    raster_ = engine && engine->type() == QPaintEngine::Raster &&
              painter.deviceTransform().type() <= QTransform::TxScale;
}

TPainterSurface::~TPainterSurface() {
    // Lines still pending are painted here, so the painter must be active until the surface is
    // gone.
    Finish();
}

QPointF TPainterSurface::Point(float x, float y) const {
    return {Limited(ExactPixelX(frame_, x)), Limited(ExactPixelY(frame_, y))};
}

void TPainterSurface::Finish() {
    if (path_.isEmpty()) return;
    const QPen pen = VectorPen(pathPen_);
    const QTransform& t = painter_.deviceTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    // Corners within a hair of a straight line add nothing to the picture.
    if (scale > 0) path_ = Straightened(path_, kStraightTolerance / scale);
    {
        const double reach = pen.widthF() * scale / 2 + 2;
        const QRectF r = t.mapRect(path_.controlPointRect()).adjusted(-reach, -reach, reach, reach);
        const auto clamp = [](double v) {
            return static_cast<int>(std::clamp(v, -1e6, 1e6));
        };
        linesArea_ |= QRect(QPoint(clamp(std::floor(r.left())), clamp(std::floor(r.top()))),
                            QPoint(clamp(std::ceil(r.right())), clamp(std::ceil(r.bottom()))));
    }
    if (DrawnSmoothly(pen)) {
        path_ = QPainterPath();
        return;
    }
    recordedAll_ = false;
    if (raster_ && pen.style() == Qt::CustomDashLine && DashesOnWholePixels(pen)) {
        path_ = QPainterPath();
        return;
    }
    constexpr int kPiece = 32;
    // Pieces overlap where they meet: not for a line that inverts what it covers.
    if (!raster_ || path_.elementCount() <= kPiece || pen.style() != Qt::SolidLine ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter_.strokePath(path_, pen);
        path_ = QPainterPath();
        return;
    }
    // A smoothed line is rasterized over the area its path spans: a long graph costs far less
    // in short pieces, each beginning where the one before ended. Where a piece turns gently,
    // a pointed corner lies within a hair of a round one and costs the stroker far less; a
    // sharper turn ends the piece, and the round ends of the two pieces meeting there make the
    // round corner.
    QPen gentle = pen;
    gentle.setJoinStyle(Qt::MiterJoin);
    // A pointed corner of a turn by a reaches h / cos(a / 2) from the point, a round one h
    // (half the pen's width): the cosine of the sharpest turn whose corner stays within the
    // tolerance.
    const double half = pen.widthF() * scale / 2;
    const double cosHalf = half / (half + kStraightTolerance);
    const double gentlest = 2 * cosHalf * cosHalf - 1;
    QPainterPath piece;
    int lines = 0;
    QPointF end, direction; // where the piece ends, the direction of its last line
    const auto stroke = [&] {
        if (lines > 0) painter_.strokePath(piece, gentle);
        piece = QPainterPath();
        piece.moveTo(end);
        lines = 0;
    };
    for (int i = 0; i < path_.elementCount(); ++i) {
        const QPainterPath::Element e = path_.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            end = p;
            stroke();
            continue;
        }
        const QPointF d = p - end;
        const double length = std::hypot(d.x(), d.y());
        if (!(length > 0)) continue;
        const QPointF u = d / length;
        if (lines > 0 && u.x() * direction.x() + u.y() * direction.y() < gentlest) stroke();
        piece.lineTo(p);
        end = p;
        direction = u;
        if (++lines == kPiece) stroke();
    }
    stroke();
    path_ = QPainterPath();
}

bool TPainterSurface::DrawnSmoothly(const QPen& pen) {
    // Only what the painter itself would smooth and blend over, straight onto an image.
    if (!raster_ || pen.style() != Qt::SolidLine ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter_.testRenderHint(QPainter::Antialiasing) || painter_.opacity() != 1 ||
        pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin)
        return false;
    const QTransform& t = painter_.deviceTransform();
    const double width = pen.widthF() * std::hypot(t.m11(), t.m12());
    // A line of a device pixel or less the painter draws its own way, and fast.
    if (!(width > 1)) return false;
    QPaintDevice* device = painter_.device();
    if (!device || device->devType() != QInternal::Image) return false;
    auto& image = *static_cast<QImage*>(device);
    if (!TSmoothLine::Draws(image.format())) return false;
    QRect clip = image.rect();
    if (painter_.hasClipping()) {
        if (painter_.clipRegion().rectCount() != 1) return false;
        // The pixels whose centres lie inside the clip rectangle, as the painter fills them.
        const QRectF r = t.mapRect(painter_.clipBoundingRect());
        clip &= QRect(QPoint(qRound(r.left()), qRound(r.top())),
                      QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    }
    if (recorded_) {
        TSmoothStroke stroke;
        TSmoothLine::Prepare(stroke.Line, image.size(), path_, t, width);
        stroke.Color = pen.color().rgba();
        stroke.Clip = clip;
        if (!stroke.Line.IsEmpty()) recorded_->push_back(std::move(stroke));
    } else {
        smooth_.Draw(image, clip, path_, t, pen.color().rgba(), width);
    }
    return true;
}

bool TPainterSurface::DashesOnWholePixels(const QPen& pen) {
    if (path_.elementCount() != 2 || !path_.elementAt(1).isLineTo()) return false;
    const QTransform& t = painter_.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || t.m11() != t.m22()) return false;
    const double scale = t.m11();
    // A picture coordinate that is a whole device pixel, also on the way back.
    const auto whole = [](double d) { return std::isfinite(d) && d == std::round(d); };
    const auto back = [&](double device, double shift) {
        const double p = (device - shift) / scale;
        return p * scale + shift == device ? std::optional<double>(p) : std::nullopt;
    };
    const QPointF a = t.map(QPointF(path_.elementAt(0).x, path_.elementAt(0).y));
    const QPointF b = t.map(QPointF(path_.elementAt(1).x, path_.elementAt(1).y));
    const bool vertical = a.x() == b.x();
    if (!vertical && a.y() != b.y()) return false;
    // Along the line (u) and across it (v), in device pixels.
    const double width = pen.widthF() * scale;
    const double v = vertical ? a.x() : a.y();
    const double u0 = vertical ? a.y() : a.x(), u1 = vertical ? b.y() : b.x();
    if (!whole(v - width / 2) || !whole(v + width / 2) || !whole(u0) || !whole(u1))
        return false;
    std::vector<double> dashes;
    for (const qreal d : pen.dashPattern()) {
        dashes.push_back(d * width);
        if (!whole(dashes.back()) || !(dashes.back() > 0)) return false;
    }
    if (dashes.empty() || pen.dashOffset() != 0) return false;
    // The dashes as rectangles in picture coordinates that give these device pixels exactly.
    const double shiftU = vertical ? t.dy() : t.dx(), shiftV = vertical ? t.dx() : t.dy();
    const auto v0 = back(v - width / 2, shiftV), v1 = back(v + width / 2, shiftV);
    if (!v0 || !v1) return false;
    std::vector<QRectF> rects;
    const double length = std::fabs(u1 - u0), sign = u1 < u0 ? -1 : 1;
    double at = 0;
    for (std::size_t i = 0; at < length; ++i) {
        const double next = std::min(length, at + dashes[i % dashes.size()]);
        if (i % 2 == 0) {
            const auto from = back(u0 + sign * at, shiftU), to = back(u0 + sign * next, shiftU);
            if (!from || !to) return false;
            const double lo = std::min(*from, *to), hi = std::max(*from, *to);
            rects.push_back(vertical ? QRectF(QPointF(*v0, lo), QPointF(*v1, hi))
                                     : QRectF(QPointF(lo, *v0), QPointF(hi, *v1)));
        }
        at = next;
    }
    // Every device pixel of a dash lies wholly inside it: smoothing would change nothing.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& r : rects)
        painter_.fillRect(r, pen.color());
    painter_.restore();
    return true;
}

void TPainterSurface::Rectangle(int l, int t, int r, int b) {
    Finish();
    recordedAll_ = false;
    if (r <= l || b <= t) return;
    // The border's pixels lie inside l..r-1: its line runs through their centres.
    painter_.fillRect(QRectF(l, t, r - l, b - t), ToQColor(brush_.Color));
    painter_.setPen(VectorPen(pen_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1));
}

void TPainterSurface::MoveTo(float x, float y) {
    // Just remembers the place; the path gets a new piece when a line really starts from it.
    position_ = Point(x, y);
}

void TPainterSurface::LineTo(float x, float y) {
    const QPointF to = Point(x, y);
    // Pen() hands out a reference, so a change of the pen goes unnoticed until the next line. The
    // comparison here is what separates lines of different pens.
    if (!(pen_ == pathPen_)) {
        Finish();
        pathPen_ = pen_;
    }
    // A line that continues from the end of the path adds no moveTo, which keeps a graph one
    // connected polyline.
    if (path_.isEmpty() || path_.currentPosition() != position_) path_.moveTo(position_);
    path_.lineTo(to);
    position_ = to;
}

void TPainterSurface::Text(const QString& text, QPointF topLeft) {
    Finish();
    recordedAll_ = false;
    if (text.isEmpty()) return;
    const QFontMetricsF fm(font_, painter_.device());
    painter_.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.height())),
                      ToQColor(brush_.Color));
    painter_.setFont(font_);
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(topLeft + QPointF(0, fm.ascent()), text);
}

void TPainterSurface::TextCentredAt(const QString& text, float x, float y) {
    const QFontMetricsF fm(font_, painter_.device());
    Text(text, Point(x, y) - QPointF(fm.horizontalAdvance(text) / 2, 0));
}

void TPainterSurface::TextAt(const QString& text, float x, float y) {
    Text(text, Point(x, y));
}

void TPainterSurface::PlacedTextAt(const QString& text, float x, float y) {
    Text(text, Point(x, y));
}

// ---- TPictureRenderer -------------------------------------------------------------------

bool TPictureRenderer::PointVisible(float x, float y) {
    // Keeps the state for MoveToWorld and LineToWorld. An invisible point draws nothing; for
    // visible, invisible, visible the third point starts a new piece, so no line joins it to the
    // first.
    if (frame_.InsideMargin(x, y)) {
        // The first visible point after invisible ones starts a new piece here.
        if (!lastPointVisible_) surface_.MoveTo(x, y);
        lastPointVisible_ = true;
        return true;
    }
    lastPointVisible_ = false;
    return false;
}

void TPictureRenderer::MoveToWorld(float x, float y) {
    if (PointVisible(x, y)) surface_.MoveTo(x, y);
}

void TPictureRenderer::LineToWorld(float x, float y) {
    if (PointVisible(x, y)) surface_.LineTo(x, y);
}

void TPictureRenderer::SetGridPen() {
    TPen& p = surface_.Pen();
    p.Style = TPenStyle::psDot;
    p.Color = style_.GridColor;
    p.Width = 1;
}

void TPictureRenderer::SetAxisPen() {
    TPen& p = surface_.Pen();
    p.Style = TPenStyle::psSolid;
    p.Color = clBlack;
    p.Width = style_.AxisWidth;
}

void TPictureRenderer::SetStyle(const TRenderStyle& style) {
    style_ = style;
    surface_.SetFont(PictureFont(style));
}

void TPictureRenderer::SetPictureSize(int width, int height) {
    frame_.UpdateScale(width, height);
    dashScale_ = std::max(1.0, static_cast<double>(width) / kPictureDesignSize.width());
}

void TPictureRenderer::DrawFrame(int width, int height) {
    SetPictureSize(width, height);
    surface_.Brush().Color = clWhite;
    surface_.Pen().Style = TPenStyle::psSolid;
    surface_.Pen().Mode = TPenMode::pmCopy;
    SetAxisPen();
    surface_.Rectangle(0, 0, width, height);

    const TFrame& f = frame_;
    // Vertical grid with the x ticks and labels.
    WalkGridValues(f.XAnf, f.XEnd, f.StepX, [&](float g) {
        SetGridPen();
        MoveToWorld(g, f.YAnf);
        LineToWorld(g, f.YEnd);
        SetAxisPen();
        MoveToWorld(g, ToFloat(-f.StepY / 10.0));
        LineToWorld(g, ToFloat(f.StepY / 10.0));
        // A value that the running sum brings close to zero is the origin: no label.
        if (std::fabs(2.0 * g) > f.StepX)
            surface_.TextCentredAt(FormatGeneral(g, 2, 3), g, ToFloat(-f.StepY / 5.0));
    });
    // Horizontal grid with the y ticks and labels.
    WalkGridValues(f.YAnf, f.YEnd, f.StepY, [&](float g) {
        SetGridPen();
        MoveToWorld(f.XAnf, g);
        LineToWorld(f.XEnd, g);
        SetAxisPen();
        MoveToWorld(ToFloat(-f.StepX / 10.0), g);
        LineToWorld(ToFloat(f.StepX / 10.0), g);
        if (std::fabs(2.0 * g) > f.StepY)
            surface_.TextAt(FormatGeneral(g, 2, 3), ToFloat(f.StepX / 5.0),
                            ToFloat(g + f.StepY / 10.0));
    });
    MoveToWorld(f.XAnf, 0);
    LineToWorld(f.XEnd, 0);
    MoveToWorld(0, f.YAnf);
    LineToWorld(0, f.YEnd);
    surface_.Finish();
}

void TPictureRenderer::DashedLineToWorld(float x, float y) {
    if (!frame_.InsideMargin(x, y)) {
        lastPointVisible_ = false;
        return;
    }
    if (!lastPointVisible_) {
        // A new piece starts where the pattern stands.
        lastPointVisible_ = true;
        surface_.MoveTo(x, y);
        dashX_ = x, dashY_ = y;
        return;
    }
    const double fromX = dashX_, fromY = dashY_;
    const double dx = (static_cast<double>(x) - fromX) * frame_.ScaleX;
    const double dy = (static_cast<double>(y) - fromY) * frame_.ScaleY;
    const double length = std::hypot(dx, dy);
    double at = 0;
    const double widen = std::max(0, surface_.Pen().Width - 1);
    // Never more pieces than a segment across the picture needs (a dash is at least a pixel).
    for (int pieces = 0; at < length && pieces < 100000; ++pieces) {
        // A wide pen's round ends reach into the gaps: the dashes are shorter and the gaps
        // longer by the pen's width beyond one pixel, so that the pattern looks the same.
        const double length0 = dash_.Lengths[static_cast<std::size_t>(dashIndex_)] * dashScale_;
        const double piece = dashIndex_ % 2 == 0 ? std::max(0.5, length0 - widen)
                                                 : length0 + widen;
        const double step = std::min(piece - dashDone_, length - at);
        at += step;
        dashDone_ += step;
        const double t = at / length;
        const float px = ToFloat(fromX + (x - fromX) * t), py = ToFloat(fromY + (y - fromY) * t);
        if (dashIndex_ % 2 == 0)
            surface_.LineTo(px, py);
        else
            surface_.MoveTo(px, py);
        if (dashDone_ >= piece) {
            dashDone_ = 0;
            dashIndex_ = (dashIndex_ + 1) % dash_.Count;
        }
    }
    dashX_ = x, dashY_ = y;
}

void TPictureRenderer::DrawGraph(TColor color, TPenMode mode, int width, const TGraphValue& value,
                                 const TDashPattern& dash) {
    TPen& pen = surface_.Pen();
    pen.Color = color;
    pen.Mode = mode;
    pen.Width = std::max(width, style_.GraphWidth);
    dash_ = dash;
    dashIndex_ = 0;
    dashDone_ = 0;
    const auto lineTo = [&](float x, float y) {
        if (dash_.Solid())
            LineToWorld(x, y);
        else
            DashedLineToWorld(x, y);
    };
    const auto moveTo = [&](float x, float y) {
        MoveToWorld(x, y);
        dashX_ = x, dashY_ = y;
    };
    bool started = false;
    float previous = 0;
    WalkGraphSamples(frame_.XAnf, frame_.XEnd, [&](float x, bool firstPhase) {
        float y = 0;
        // A larger output takes samples between the walk's as well.
        if (!firstPhase && started && detail_ > 1) {
            for (int k = 1; k < detail_; ++k) {
                const float xk =
                    ToFloat(previous + (static_cast<double>(x) - previous) * k / detail_);
                const TSampleResult r = value(xk, y);
                if (r == TSampleResult::Stop) return r;
                if (r == TSampleResult::Valid) lineTo(xk, y);
            }
        }
        previous = x;
        const TSampleResult r = value(x, y);
        if (r != TSampleResult::Valid) return r;
        if (firstPhase)
            moveTo(x, y);
        else
            lineTo(x, y);
        started = true;
        return TSampleResult::Valid;
    });
    surface_.Finish();
}

TSampleResult TermValueAt(TTBaum& tree, float x, float& y) {
    const double v = tree.Evaluate(x);
    const TTermStatus status = tree.Status();
    if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError)
        return TSampleResult::Stop;
    if (!tree.IsOk()) return TSampleResult::Invalid;
    y = ToFloat(v);
    return TSampleResult::Valid;
}

bool TPictureRenderer::DrawGraph(const TPictureGraph& graph) {
    TTBaum tree;
    // A number literal beyond the double range: no graph.
    if (!ReadTerm(tree, graph.Term).Parsed()) return false;
    DrawGraph(graph.Color, graph.Mode, graph.Width,
              [&](float x, float& y) { return TermValueAt(tree, x, y); }, graph.Dash);
    return true;
}

void TPictureRenderer::DrawText(const TPictureText& text) {
    surface_.PlacedTextAt(text.Text, text.X, text.Y);
    surface_.Finish();
}

void TPictureRenderer::Draw(const TDisplayList& list, int width, int height) {
    frame_.SetRanges(list.Ranges);
    DrawFrame(width, height);
    for (const TPictureGraph& g : list.Graphs)
        DrawGraph(g);
    for (const TPictureText& t : list.Texts)
        DrawText(t);
    DrawLetters(list, width, height);
}

void TPictureRenderer::DrawLetters(const TDisplayList& list, int width, int height) {
    for (const TPictureText& letter :
         EdgeLetters(list, frame_, QSize(width, height), PictureFont(style_)))
        DrawText(letter);
}

// ---- The two renderings of a list -------------------------------------------------------

int GraphDetail(double pixels) {
    const double design = kPictureDesignSize.width();
    if (!(pixels > design)) return 1;
    return static_cast<int>(std::min<double>(kMaxGraphDetail, std::ceil(pixels / design)));
}

void DrawGraphLayer(QImage& image, const TDisplayList& list, QSize size, std::size_t from) {
    if (from == 0 || image.size() != size) {
        from = 0;
        image = QImage(size, QImage::Format_RGB32);
        if (image.isNull()) return;
        image.fill(Qt::white);
    }
    TCanvas canvas(&image);
    canvas.Font = PictureFont();
    TFrame frame;
    frame.SetRanges(list.Ranges);
    TCanvasSurface surface(canvas, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.SetGraphDetail(GraphDetail(size.width()));
    if (from == 0)
        renderer.DrawFrame(size.width(), size.height());
    else
        renderer.SetPictureSize(size.width(), size.height());
    for (std::size_t i = from; i < list.Graphs.size(); ++i)
        renderer.DrawGraph(list.Graphs[i]);
    canvas.Flush();
}

QImage RenderPictureImage(const TDisplayList& list, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Font = PictureFont();
    TFrame frame;
    TCanvasSurface surface(canvas, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.SetGraphDetail(GraphDetail(size.width()));
    renderer.Draw(list, size.width(), size.height());
    canvas.Flush();
    return image;
}

void PaintPicture(QPainter& painter, const TDisplayList& list, QSize size,
                  const TRenderStyle& style) {
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    {
        TFrame frame;
        TPainterSurface surface(painter, frame);
        TPictureRenderer renderer(surface, frame);
        renderer.SetStyle(style);
        // The device's pixels across the picture (a vector device: its resolution).
        const QTransform& t = painter.deviceTransform();
        renderer.SetGraphDetail(GraphDetail(size.width() * std::hypot(t.m11(), t.m12())));
        renderer.Draw(list, size.width(), size.height());
    }
    painter.restore();
}
