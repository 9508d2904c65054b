// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SmoothLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Each byte of x times a / 255, rounded.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// The whole number at or below v, at or above it, for |v| well below 2^30 (the points are
// cut to the image's surroundings first), without a call to the library.
constexpr double kShift = 1 << 30;
inline int Floor(double v) {
    return static_cast<int>(static_cast<long long>(v + kShift) - static_cast<long long>(kShift));
}
inline int Ceil(double v) {
    return -Floor(-v);
}

} // namespace

bool TSmoothLine::Draws(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

void TSmoothLine::Prepare(TSmoothPath& into, QSize size, const QPainterPath& path,
                          const QTransform& transform, double width) {
    into.pieces_.clear();
    into.reach_ = width / 2 + 0.5;
    if (!(width > 0) || size.isEmpty()) return;
    const double reach = into.reach_;
    // The pieces are cut to the image's surroundings, not to a clip: the same line gives the
    // same pixels whichever part of the image is drawn.
    const double left = -reach - 1, right = size.width() + reach + 1;
    const double top = -reach - 1, bottom = size.height() + reach + 1;
    QPointF from;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF to = transform.map(QPointF(e.x, e.y));
        if (e.isMoveTo()) {
            from = to;
            continue;
        }
        double ax = from.x(), ay = from.y(), bx = to.x(), by = to.y();
        from = to;
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
            continue;
        const double dx = bx - ax, dy = by - ay;
        // Only the part within reach of the image: its cut ends lie out of sight, and what is
        // left lies near the pixels, so that single precision holds along it.
        double t0 = 0, t1 = 1;
        const auto keep = [&](double p, double q) { // the part where p t <= q
            if (p == 0) return q >= 0;
            const double r = q / p;
            if (p < 0) {
                t0 = std::max(t0, r);
            } else {
                t1 = std::min(t1, r);
            }
            return t0 <= t1;
        };
        if (!keep(-dx, ax - left) || !keep(dx, right - ax) || !keep(-dy, ay - top) ||
            !keep(dy, bottom - ay))
            continue;
        bx = ax + t1 * dx, by = ay + t1 * dy;
        ax += t0 * dx, ay += t0 * dy;
        // The rows whose centres lie within reach of the piece's height.
        const int firstRow = std::max(0, Ceil(std::min(ay, by) - reach - 0.5));
        const int lastRow = std::min(size.height() - 1, Floor(std::max(ay, by) + reach - 0.5));
        if (firstRow > lastRow) continue;
        const double ex = bx - ax, ey = by - ay;
        into.pieces_.push_back({ax, ay, ex, ey, ex * ex + ey * ey, firstRow, lastRow});
    }
    std::sort(into.pieces_.begin(), into.pieces_.end(),
              [](const TSmoothPath::TPiece& a, const TSmoothPath::TPiece& b) {
                  return a.firstRow < b.firstRow;
              });
}

void TSmoothLine::Draw(QImage& image, const QRect& clip, const QPainterPath& path,
                       const QTransform& transform, QRgb color, double width) {
    Prepare(scratch_, image.size(), path, transform, width);
    Draw(image, clip, scratch_, color);
}

void TSmoothLine::Draw(QImage& image, const QRect& clip, const TSmoothPath& line, QRgb color) {
    const QRect area = clip & image.rect();
    const auto& pieces = line.pieces_;
    if (area.isEmpty() || pieces.empty() || qAlpha(color) == 0 || !Draws(image.format()))
        return;
    // A pixel is touched where its centre lies nearer than `reach` to the line, fully covered
    // nearer than `reach` - 1 (the coverage is the reach less the distance).
    const double reach = line.reach_;
    if (coverage_.size() < static_cast<std::size_t>(area.width()))
        coverage_.resize(static_cast<std::size_t>(area.width()), 0.0f);
    float* const cover = coverage_.data() - area.left(); // indexed by the pixel's x
    uchar* const bits = image.bits();
    const qsizetype perLine = image.bytesPerLine();
    const std::uint32_t source = qPremultiply(color);
    const bool opaque = qAlpha(color) == 255;
    const std::uint32_t fill = image.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;

    active_.clear();
    std::size_t next = 0;
    int y = area.top();
    for (;; ++y) {
        if (active_.empty()) {
            if (next == pieces.size()) break;
            y = std::max(y, pieces[next].firstRow);
        }
        if (y > area.bottom()) break;
        for (; next < pieces.size() && pieces[next].firstRow <= y; ++next)
            if (pieces[next].lastRow >= y) active_.push_back(static_cast<int>(next));
        spans_.clear();
        const double cy = y + 0.5;
        std::size_t kept = 0;
        for (const int index : active_) {
            const TSmoothPath::TPiece& s = pieces[static_cast<std::size_t>(index)];
            if (s.lastRow < y) continue;
            active_[kept++] = index;
            // The x where the row's centre line may run within reach: the piece's part within
            // reach of the row's height, widened by the reach.
            double lo, hi;
            if (s.dy == 0) {
                lo = std::min(s.ax, s.ax + s.dx);
                hi = std::max(s.ax, s.ax + s.dx);
            } else {
                const double u0 = std::clamp((cy - reach - s.ay) / s.dy, 0.0, 1.0);
                const double u1 = std::clamp((cy + reach - s.ay) / s.dy, 0.0, 1.0);
                lo = s.ax + std::min(u0, u1) * s.dx;
                hi = s.ax + std::max(u0, u1) * s.dx;
                if (lo > hi) std::swap(lo, hi);
            }
            // Counted from the first pixel in reach, whatever the clip: the same pixels get the
            // same coverage in every part of the image drawn.
            const int first = Ceil(lo - reach - 0.5);
            const int x0 = std::max(area.left(), first);
            const int x1 = std::min(area.right(), Floor(hi + reach - 0.5));
            if (x0 > x1) continue;
            // Single precision from here on, with no branch: the compiler runs several pixels
            // at once. Outside the reach the coverage comes out below zero and changes nothing.
            const auto fdx = static_cast<float>(s.dx), fdy = static_cast<float>(s.dy);
            const auto inverse = static_cast<float>(s.length2 > 0 ? 1 / s.length2 : 0);
            const auto py = static_cast<float>(cy - s.ay);
            const auto start = static_cast<float>(first + 0.5 - s.ax);
            const int skipped = x0 - first;
            const float along = py * fdy, freach = static_cast<float>(reach);
            float* const row = cover + x0;
            const int count = x1 - x0 + 1;
            for (int i = 0; i < count; ++i) {
                const float px = start + static_cast<float>(skipped + i);
                const float t = std::min(1.0f, std::max(0.0f, (px * fdx + along) * inverse));
                const float ex = px - t * fdx, ey = py - t * fdy;
                const float c = freach - std::sqrt(ex * ex + ey * ey);
                row[i] = std::max(row[i], c);
            }
            spans_.push_back({x0, x1});
        }
        active_.resize(kept);
        if (spans_.empty()) continue;
        if (spans_.size() > 1)
            std::sort(spans_.begin(), spans_.end(),
                  [](const TSpan& a, const TSpan& b) { return a.from < b.from; });
        auto* const line = reinterpret_cast<std::uint32_t*>(bits + perLine * y);
        const auto blend = [&](int x0, int x1) {
            for (int x = x0; x <= x1; ++x) {
                const float c = cover[x];
                if (!(c > 0)) continue;
                cover[x] = 0;
                const auto a = static_cast<std::uint32_t>(std::min(1.0f, c) * 255 + 0.5f);
                if (a == 0) continue;
                if (a == 255 && opaque) {
                    line[x] = source;
                    continue;
                }
                const std::uint32_t s = ByteMul(source, a);
                line[x] = (s + ByteMul(line[x], 255 - qAlpha(s))) | fill;
            }
        };
        int from0 = spans_.front().from, to0 = spans_.front().to;
        for (std::size_t i = 1; i < spans_.size(); ++i) {
            if (spans_[i].from <= to0 + 1) {
                to0 = std::max(to0, spans_[i].to);
                continue;
            }
            blend(from0, to0);
            from0 = spans_[i].from;
            to0 = spans_[i].to;
        }
        blend(from0, to0);
    }
}
