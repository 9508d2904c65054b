// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WindowPlaces.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kGap = 4;

int Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

bool Inside(const QRect& area, const TWindowPlaces& p) {
    return area.contains(p.Main) && area.contains(p.Palette) && area.contains(p.Plot) &&
           area.contains(p.Log);
}

// A frame no larger than the area, moved into it.
QRect MovedInto(const QRect& area, QRect frame) {
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

// A sizeable frame keeps its top-left corner and gives up what lies beyond the area, down to
// its minimum; what still stands out is moved in.
QRect Shrunk(const QRect& area, QRect frame, const QSize& minimum) {
    const int width =
        std::max(std::min(frame.width(), area.right() - frame.left() + 1), minimum.width());
    const int height =
        std::max(std::min(frame.height(), area.bottom() - frame.top() + 1), minimum.height());
    frame.setSize(QSize(width, height));
    return MovedInto(area, frame);
}

// The designed arrangement, each window moved or cut back only as far as the area needs.
TWindowPlaces Clamped(const QRect& area, const TWindowPlaces& d, const TWindowMinimums& m) {
    TWindowPlaces p;
    p.Main = MovedInto(area, d.Main);
    p.Palette = MovedInto(area, d.Palette);
    // Where the palette had to move onto the main window, the main window gives up its margin.
    if (p.Main.intersects(p.Palette)) p.Main.moveTopLeft(area.topLeft());
    p.Plot = Shrunk(area, d.Plot, m.Plot);
    p.Log = Shrunk(area, d.Log, m.Log);
    // The picture gives the log room beside it, as long as it keeps its minimum.
    if (p.Log.intersects(p.Plot) && p.Log.left() > p.Plot.left()) {
        const int width = p.Log.left() - kGap - p.Plot.left();
        if (width >= m.Plot.width()) p.Plot.setWidth(width);
    }
    return p;
}

// For an area taller than wide: the palette under the main window, the picture beside the
// main window and the log under the picture.
TWindowPlaces Stacked(const QRect& area, const TWindowPlaces& d, const TWindowMinimums& m) {
    TWindowPlaces p;
    p.Main = MovedInto(area, QRect(area.topLeft(), d.Main.size()));
    p.Palette =
        MovedInto(area, QRect(QPoint(area.left(), p.Main.bottom() + 1 + kGap), d.Palette.size()));
    p.Plot =
        Shrunk(area, QRect(QPoint(p.Main.right() + 1 + kGap, area.top()), d.Plot.size()), m.Plot);
    // The log fills what is left under the picture, down to the palette or the area's end.
    const QPoint logCorner(p.Plot.left(), p.Plot.bottom() + 1 + kGap);
    QRect log(logCorner, d.Log.size());
    if (log.intersects(p.Palette)) log.setBottom(p.Palette.top() - 1 - kGap);
    p.Log = Shrunk(area, log, m.Log);
    return p;
}

// Lower is better: covering first, then the picture's lost pixels, then the log's covering.
std::array<long long, 3> Cost(const TWindowPlaces& p, const TWindowPlaces& designed) {
    const long long lost = static_cast<long long>(designed.Plot.width()) * designed.Plot.height() -
                           static_cast<long long>(p.Plot.width()) * p.Plot.height();
    const long long log =
        Overlap(p.Log, p.Main) + Overlap(p.Log, p.Palette) + Overlap(p.Log, p.Plot);
    return {CoveredArea(p), lost, log};
}

} // namespace

int CoveredArea(const TWindowPlaces& p) {
    return Overlap(p.Main, p.Palette) + Overlap(p.Main, p.Plot) + Overlap(p.Palette, p.Plot);
}

TWindowPlaces FitWindowPlaces(const QRect& area, const TWindowPlaces& designed,
                              const TWindowMinimums& minimums) {
    if (area.isEmpty() || Inside(area, designed)) return designed;
    // A panel at the top or the left of the screen: the design moved by it, where that fits.
    TWindowPlaces moved = designed;
    for (QRect* r : {&moved.Main, &moved.Palette, &moved.Plot, &moved.Log})
        r->translate(area.topLeft());
    if (Inside(area, moved)) return moved;
    const TWindowPlaces clamped = Clamped(area, moved, minimums);
    const TWindowPlaces stacked = Stacked(area, designed, minimums);
    return Cost(stacked, designed) < Cost(clamped, designed) ? stacked : clamped;
}

bool ReachableOnScreens(const QRect& frame, const QList<QRect>& areas) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), 20));
    for (const QRect& area : areas) {
        const QRect held = titleBar.intersected(area);
        if (held.top() == titleBar.top() && held.width() >= 40) return true;
    }
    return false;
}

QRect PlaceBeside(const QRect& area, const QRect& anchor, const QSize& size,
                  const QList<QRect>& others) {
    const QPoint corners[] = {{anchor.right() + 1 + kGap, anchor.top()},
                              {anchor.left() - kGap - size.width(), anchor.top()},
                              {anchor.left(), anchor.bottom() + 1 + kGap},
                              {anchor.left(), anchor.top() - kGap - size.height()}};
    QRect best;
    std::array<long long, 2> bestCost{};
    for (const QPoint& corner : corners) {
        const QRect place =
            area.isEmpty() ? QRect(corner, size) : MovedInto(area, QRect(corner, size));
        long long covered = 0;
        for (const QRect& other : others)
            covered += Overlap(place, other);
        const std::array<long long, 2> cost{Overlap(place, anchor), covered};
        if (best.isNull() || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    }
    return best;
}

QPoint KeptInside(const QRect& area, const QRect& frame) {
    if (area.isEmpty()) return frame.topLeft();
    return MovedInto(area, frame).topLeft();
}
