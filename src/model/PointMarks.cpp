// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PointMarks.h"

#include "model/PictureRenderer.h"
#include "toolkit/Locale.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Pixels this far off the picture are as good as infinitely far; limiting them keeps the
// arithmetic finite.
double Limited(double v) {
    // std::clamp would hand a NaN straight through, since each comparison with it is false; it is
    // turned into the far limit here, so the point counts as outside the picture.
    if (std::isnan(v)) return kPixelLimit;
    return std::clamp(v, -kPixelLimit, kPixelLimit);
}

double PixelDistance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The inverse of the x part of WorldToPixel: with OffsetX 200 and ScaleX 40, column 240 gives x =
// 1. ScaleX must not be 0.
double ColumnToWorld(const TFrame& frame, double column) {
    return (column - static_cast<double>(frame.OffsetX)) / static_cast<double>(frame.ScaleX);
}

// Folds three cases into one empty result: no function, no value at x, and a value that is
// infinite or NaN. Callers then test a single condition.
std::optional<double> Finite(const TValueAt& f, double x) {
    if (!f) return std::nullopt;
    std::optional<double> v = f(x);
    if (v && !std::isfinite(*v)) v.reset();
    return v;
}

} // namespace

QString PointLabel(double x, double y) {
    return QStringLiteral("(") + FormatFixed(x, 2) + QStringLiteral(" | ") + FormatFixed(y, 2) +
           QStringLiteral(")");
}

// Pixel rows grow downwards, so y is subtracted: with OffsetY 200 and ScaleY 40, y = 2 lands on
// row 120.
QPointF WorldToPixel(const TFrame& frame, double x, double y) {
    return {Limited(x * static_cast<double>(frame.ScaleX) + static_cast<double>(frame.OffsetX)),
            Limited(static_cast<double>(frame.OffsetY) - y * static_cast<double>(frame.ScaleY))};
}

namespace {

int Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// A rectangle moved into the area as far as it fits.
QRect MovedInto(const QRect& area, QRect rect) {
    // QRect::right() is the last column inside, hence the + 1: in an area of columns 0..99, a
    // rectangle 30 wide can start at 70 at the latest. The outer max wins when the rectangle is
    // larger than the area, which then keeps its left and top edges visible.
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

} // namespace

std::vector<std::optional<QRect>> PlaceLabels(const std::vector<QPoint>& marks,
                                              const std::vector<QSize>& labelSizes,
                                              const QRect& area, int markRadius,
                                              const std::vector<QRect>& obstacles,
                                              TLabelFallback fallback) {
    constexpr int kGap = 2;
    const int r = std::max(markRadius, 0);
    // Each circle is treated as its bounding square, 7 pixels wide for radius 3. They are all
    // built before the first label is placed, so that a label also keeps clear of marks later in
    // the list.
    std::vector<QRect> circles;
    circles.reserve(marks.size());
    for (const QPoint& m : marks)
        circles.emplace_back(m.x() - r, m.y() - r, 2 * r + 1, 2 * r + 1);

    std::vector<std::optional<QRect>> placed(marks.size());
    std::vector<QRect> taken;
    // Marks beyond the shorter list get no label, but their circles still count as taken ground.
    const std::size_t n = std::min(marks.size(), labelSizes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int cx = marks[i].x(), cy = marks[i].y();
        const int w = labelSizes[i].width(), h = labelSizes[i].height();
        // With cx = 100, r = 4 and w = 30, a label on the right starts at 106 and one on the left
        // at 64, ending at 93, while the circle spans 96..104.
        const int right = cx + r + kGap, left = cx - r - kGap - w;
        const int above = cy - r - kGap - h, below = cy + r + kGap;
        const std::array<QPoint, 8> corners{{{right, above},
                                             {right, below},
                                             {left, above},
                                             {left, below},
                                             {cx - w / 2, above},
                                             {cx - w / 2, below},
                                             {right, cy - h / 2},
                                             {left, cy - h / 2}}};
        // The pixels of rect lying on labels, circles and obstacles. A pixel under two of them
        // counts twice, so crowded ground weighs more.
        const auto covered = [&](const QRect& rect) {
            long long sum = 0;
            for (const std::vector<QRect>* list :
                 std::initializer_list<const std::vector<QRect>*>{&taken, &circles, &obstacles})
                for (const QRect& other : *list)
                    sum += Overlap(rect, other);
            return sum;
        };
        // The best compromise so far, filled only with LeastCovered. The strict comparison below
        // keeps the earlier place on a tie.
        std::optional<QRect> least;
        long long leastCovered = 0;
        for (const QPoint& corner : corners) {
            const QRect rect(corner, QSize(w, h));
            if (!area.contains(rect)) {
                if (fallback == TLabelFallback::LeastCovered) {
                    // Moving the label inwards can push it onto its own mark, which covered()
                    // counts as well. Even a moved place that covers nothing is only remembered: a
                    // later place that fits unmoved and is clear still wins.
                    const QRect inside = MovedInto(area, rect);
                    const long long c = covered(inside);
                    if (!least || c < leastCovered) least = inside, leastCovered = c;
                }
                continue;
            }
            const auto covers = [&rect](const QRect& other) { return rect.intersects(other); };
            if (std::any_of(taken.begin(), taken.end(), covers) ||
                std::any_of(circles.begin(), circles.end(), covers) ||
                std::any_of(obstacles.begin(), obstacles.end(), covers)) {
                if (fallback == TLabelFallback::LeastCovered) {
                    const long long c = covered(rect);
                    if (!least || c < leastCovered) least = rect, leastCovered = c;
                }
                continue;
            }
            // The order of the corners is the order of preference, so the first clear one ends the
            // search.
            placed[i] = rect;
            break;
        }
        // With Drop there is no compromise and the entry stays empty. A compromise is added to the
        // taken labels like any other, so later labels avoid it too.
        if (!placed[i]) placed[i] = least;
        if (placed[i]) taken.push_back(*placed[i]);
    }
    return placed;
}

// Collects all marks first and places the labels afterwards in one call, because PlaceLabels has
// to know every circle before it decides on the first label.
std::vector<TPointMark> PointMarksFor(const TSpecialPoints& points, const TFrame& frame, int width,
                                      int height, const QFont& font, int markRadius) {
    const QFontMetrics metrics(font);
    std::vector<TPointMark> marks;
    for (const TSpecialPoint& s : points.Points) {
        TPointMark m;
        m.Pole = !std::isfinite(s.Y);
        if (m.Pole) {
            if (s.Kind != TSpecialKind::Pole) continue; // a gap whose limits differ
            // Beside the spot where the line meets the x-axis, or the border nearest to it.
            const QPointF axis = WorldToPixel(frame, s.X, 0);
            // Only the column decides whether a pole is shown. The row is clamped instead: in a
            // picture 432 high, an x-axis at row 500 puts the label's spot at row 431. The inner
            // max keeps the clamp's bounds in order for a height of 0.
            if (axis.x() < 0 || axis.x() >= width) continue;
            m.At = QPoint(static_cast<int>(axis.x()),
                          std::clamp(static_cast<int>(axis.y()), 0, std::max(height - 1, 0)));
            m.Text = QStringLiteral("x = ") + FormatFixed(s.X, 2);
        } else {
            const QPointF at = WorldToPixel(frame, s.X, s.Y);
            if (at.x() < 0 || at.y() < 0 || at.x() >= width || at.y() >= height) continue;
            m.At = at.toPoint();
            m.Text = PointLabel(s.X, s.Y);
            m.Hollow = s.Kind == TSpecialKind::Gap;
        }
        // Kinds at one point (a zero that is a low point and the y-intercept) share one mark
        // and one label.
        const bool known = std::any_of(marks.begin(), marks.end(), [&](const TPointMark& o) {
            return o.At == m.At && o.Text == m.Text;
        });
        // The first kind found at a point stays, with its Hollow flag. Points on the same pixel
        // whose labels differ remain separate marks.
        if (!known) marks.push_back(std::move(m));
    }
    std::vector<QPoint> spots;
    std::vector<QSize> sizes;
    for (const TPointMark& m : marks) {
        spots.push_back(m.At);
        // The box is 4 pixels wider than the text, so the text does not fill it to the edges.
        sizes.emplace_back(metrics.horizontalAdvance(m.Text) + 4, metrics.height());
    }
    const auto places =
        PlaceLabels(spots, sizes, QRect(0, 0, width, height), markRadius,
                    AxisNumberBoxes(frame, width, height, font), TLabelFallback::LeastCovered);
    // The two lists are equally long and LeastCovered finds a place for each mark; the substitute
    // box would start at the mark itself.
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i].Label = places[i].value_or(QRect(spots[i], sizes[i]));
    return marks;
}

namespace {

// A surface that only notes where the texts go, as the bitmap places them.
class TTextBoxSurface final : public TPictureSurface {
public:
    TTextBoxSurface(const TFrame& frame, const QFont& font)
        : TPictureSurface(frame), metrics_(font) {}

    TPen& Pen() override { return pen_; }
    TBrush& Brush() override { return brush_; }
    void Rectangle(int, int, int, int) override {}
    void MoveTo(float, float) override {}
    void LineTo(float, float) override {}
    // Half the width is rounded down: a text 15 pixels wide starts 7 pixels left of x.
    void TextCentredAt(const QString& text, float x, float y) override {
        const int w = metrics_.horizontalAdvance(text);
        Box(frame_.PixelX(x) - w / 2, frame_.PixelY(y), w);
    }
    void TextAt(const QString& text, float x, float y) override {
        Box(frame_.PixelX(x), frame_.PixelY(y), metrics_.horizontalAdvance(text));
    }
    void PlacedTextAt(const QString&, float, float) override {}

    std::vector<QRect> Boxes;

private:
    void Box(int x, int y, int w) { Boxes.emplace_back(x, y, w, metrics_.height()); }
    QFontMetrics metrics_;
    TPen pen_;
    TBrush brush_;
};

} // namespace

std::vector<QRect> AxisNumberBoxes(const TFrame& frame, int width, int height, const QFont& font) {
    // DrawFrame changes the scale of the frame it is given, so it works on a copy. The surface
    // refers to the same copy and therefore maps the texts with the new scale.
    TFrame f = frame;
    TTextBoxSurface surface(f, font);
    TPictureRenderer(surface, f).DrawFrame(width, height);
    return std::move(surface.Boxes);
}

std::optional<TTraceHit> NearestGraphPoint(const std::vector<TValueAt>& graphs, const TFrame& frame,
                                           int width, int mouseX, int mouseY, int radius) {
    const QPointF mouse(mouseX, mouseY);
    // With the mouse at column 10 and radius 40, columns 0..50 are sampled. If the mouse is too
    // far outside the picture, first exceeds last and the result is empty. The radius limits
    // columns only: a hit may lie farther away vertically, which its Distance shows.
    const int first = std::max(0, mouseX - radius);
    const int last = std::min(width - 1, mouseX + radius);
    std::optional<TTraceHit> best;
    auto consider = [&](int graph, double x, std::optional<double> y) {
        if (!y) return;
        const double d = PixelDistance(WorldToPixel(frame, x, *y), mouse);
        // On equal distance the earlier hit stays, so the graph listed first wins.
        if (!best || d < best->Distance) best = TTraceHit{graph, x, *y, d};
    };
    for (int g = 0; g < static_cast<int>(graphs.size()); ++g) {
        const TValueAt& f = graphs[static_cast<std::size_t>(g)];
        if (!f) continue;
        std::optional<QPointF> previous; // the sample of the column before, in pixels
        double previousX = 0;
        for (int c = first; c <= last; ++c) {
            const double x = ColumnToWorld(frame, c);
            const std::optional<double> y = Finite(f, x);
            consider(g, x, y);
            if (!y) {
                // Forgetting the sample keeps a segment from bridging a gap where the graph has no
                // value.
                previous.reset();
                continue;
            }
            const QPointF here = WorldToPixel(frame, x, *y);
            if (previous) {
                // The foot of the mouse on the segment between the two samples; the point of
                // the graph at its x (a steep graph passes the mouse between two columns).
                const QPointF d = here - *previous;
                const double len2 = d.x() * d.x() + d.y() * d.y();
                // Guards the division: two samples limited to the same pixel position would give a
                // length of 0.
                if (len2 > 0) {
                    const QPointF m = mouse - *previous;
                    const double t = (m.x() * d.x() + m.y() * d.y()) / len2;
                    // From (100, 100) to (101, 140) with the mouse at (100, 120), t is 800 / 1601,
                    // about half a column. At 0 and 1 the foot is a sample that is considered
                    // anyway.
                    if (t > 0 && t < 1) {
                        const double xt = previousX + t * (x - previousX);
                        // The graph is evaluated again at xt, so the hit lies on the graph and not
                        // on the chord. Without a value there, consider ignores it.
                        consider(g, xt, Finite(f, xt));
                    }
                }
            }
            previous = here;
            previousX = x;
        }
    }
    return best;
}

std::optional<TPlanePoint> OriginOnF(TChangeKind kind, float amount, const TValueAt& f,
                                     const TValueAt& h, TPlanePoint q, const TFrame& frame,
                                     int width, double tolerance) {
    const QPointF target = WorldToPixel(frame, q.X, q.Y);
    // How far the nearest image of P(x | f(x)) lies from q, in pixels.
    auto miss = [&](double x) {
        const std::optional<double> y = Finite(f, x);
        // An infinite miss loses every comparison, so an x without a value cannot become the best
        // one.
        if (!y) return std::numeric_limits<double>::infinity();
        const TPointImages images = PointImages(kind, amount, {x, *y}, h);
        double d = std::numeric_limits<double>::infinity();
        for (int i = 0; i < images.Count; ++i) {
            const TPlanePoint& p = images.Points[static_cast<std::size_t>(i)];
            d = std::min(d, PixelDistance(WorldToPixel(frame, p.X, p.Y), target));
        }
        return d;
    };
    double bestX = 0, bestMiss = std::numeric_limits<double>::infinity();
    // The coarse pass over the columns finds the neighbourhood; the search below only refines it.
    for (int c = 0; c < width; ++c) {
        const double x = ColumnToWorld(frame, c);
        const double d = miss(x);
        if (d < bestMiss) bestMiss = d, bestX = x;
    }
    if (!std::isfinite(bestMiss)) return std::nullopt;
    // Golden-section search between the neighbouring columns.
    const double step = 1.0 / static_cast<double>(frame.ScaleX);
    double a = bestX - step, b = bestX + step;
    constexpr double kRatio = 0.6180339887498949;
    // Each step keeps about 0.618 of the interval, so 48 steps shrink two columns to roughly a
    // ten-billionth of that width.
    for (int i = 0; i < 48; ++i) {
        const double x1 = b - kRatio * (b - a), x2 = a + kRatio * (b - a);
        if (miss(x1) < miss(x2))
            b = x2;
        else
            a = x1;
    }
    const double refined = (a + b) / 2;
    // The miss may have several minima or gaps between the columns, so the refined x is taken only
    // if it beats the column.
    if (miss(refined) < bestMiss) bestX = refined, bestMiss = miss(refined);
    // Tested only after refining, because on a steep graph even the best column can miss by more
    // than the tolerance.
    if (bestMiss > tolerance) return std::nullopt;
    // A finite miss at bestX implies that f has a value there, which the dereference relies on.
    return TPlanePoint{bestX, *Finite(f, bestX)};
}
