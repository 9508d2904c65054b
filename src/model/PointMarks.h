// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture's point overlays show, without a window: the coordinates of a point as a
// label, the places of the labels beside their marks so that none covers another, the point
// of a drawn graph nearest to the mouse, and where a point of g came from on f. The plot
// window paints the results; the tests call these directly.

#include "model/Catalogue.h"
#include "model/Frame.h"
#include "model/SpecialPoints.h"

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// "(-0,58 | 0,38)": both coordinates with two decimals and the locale's separator.
QString PointLabel(double x, double y);

// World to pixel in double precision, as the picture maps them (no truncation).
QPointF WorldToPixel(const TFrame& frame, double x, double y);

// Places one label per mark: each label of labelSizes[i] goes beside the circle of radius
// markRadius around marks[i], at the first of eight places (right above, right below, left
// above, left below, above, below, right, left) that lies inside `area` and covers neither an
// earlier placed label, nor any mark's circle, nor any rectangle of `obstacles` (the axis
// numbers). A label without such a place is left out (none) with TLabelFallback::Drop, so that
// labels never cover each other; with LeastCovered it goes to the one of the eight places,
// moved into `area`, that covers the least of those (the first of them on a tie).
enum class TLabelFallback : std::uint8_t { Drop, LeastCovered };
std::vector<std::optional<QRect>> PlaceLabels(const std::vector<QPoint>& marks,
                                              const std::vector<QSize>& labelSizes,
                                              const QRect& area, int markRadius,
                                              const std::vector<QRect>& obstacles = {},
                                              TLabelFallback fallback = TLabelFallback::Drop);

// The marks of the special points on a picture of width x height on `frame`, each with its
// label placed (every label, clear of the others and the axis numbers where there is room).
// A point gets a circle (hollow for a gap) and its coordinates; a pole has no point on the
// graph and is shown as a dashed vertical line at its x, labelled "x = 0,00" beside the spot
// where the line meets the x-axis (or the picture's border nearest to it). Points outside the
// picture and a second kind at the same point (a zero that is the y-intercept) get no mark.
struct TPointMark {
    QPoint At; // the circle's centre; for a pole the spot its label goes beside
    bool Pole = false;
    bool Hollow = false;
    QString Text;
    QRect Label;
};
std::vector<TPointMark> PointMarksFor(const TSpecialPoints& points, const TFrame& frame, int width,
                                      int height, const QFont& font, int markRadius);

// The boxes of the numbers at the axes of a picture of width x height on `frame`, in pixels,
// where the picture's frame drawing puts them in `font`.
std::vector<QRect> AxisNumberBoxes(const TFrame& frame, int width, int height, const QFont& font);

// The point of one of the graphs nearest (in pixels) to the mouse at (mouseX, mouseY): the
// graphs are sampled at the pixel columns within `radius` of the mouse (inside 0 .. width-1)
// and between two neighbouring samples the point nearest to the mouse is taken on the graph
// itself. Graph is the index in `graphs`; X and Y are the world coordinates of a point of the
// graph. None when no graph has a value there.
struct TTraceHit {
    int Graph = -1;
    double X = 0, Y = 0;
    double Distance = 0; // in pixels
};
std::optional<TTraceHit> NearestGraphPoint(const std::vector<TValueAt>& graphs, const TFrame& frame,
                                           int width, int mouseX, int mouseY, int radius = 40);

// The point P(x | f(x)) of f whose image under the change is (nearest to) the point q of g,
// searched over the picture's columns 0 .. width-1 and refined between them; none when no
// image of f comes within `tolerance` pixels of q (q is no point of the changed f, or its
// origin lies outside the picture).
std::optional<TPlanePoint> OriginOnF(TChangeKind kind, float amount, const TValueAt& f,
                                     const TValueAt& h, TPlanePoint q, const TFrame& frame,
                                     int width, double tolerance = 3);
