// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/PointsView.h"
#include "model/TermReading.h"

#include "model/PictureRenderer.h"
#include "model/PointMarks.h"
#include "toolkit/Ansi.h"
#include "toolkit/Errors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Paints marks, arrows and a trace cross over a picture and supplies the values of f, g and h
// behind them. Take or TakeFunction sets the terms; the paint methods then get their values
// through ValueOf, which parses a term once, keeps its tree in trees_ and hands out a function
// pointing to that tree. Because of these pointers, Trim has to run before the first ValueOf of a
// use, not during it. The special points are cached apart from the trees and serve both the marks
// and the arrows.
constexpr int kMarkRadius = 3;
constexpr int kCrossHalf = 6;
constexpr std::size_t kMaxTrees = 64;
const QColor kPointColor(0, 0, 160);
const QColor kArrowColor(230, 120, 0);
const QColor kTraceColor(0, 0, 0);
const QColor kMatchColor(110, 110, 110);

// The right and bottom edges are outside: in a picture 400 wide, x = 399.9 is visible and x = 400
// is not. A NaN coordinate fails the comparisons and counts as not visible.
bool Visible(QPointF p, int width, int height) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height;
}

// A label with a light background, so that it stays readable over grid and graphs.
void PaintLabel(QPainter& p, const QRect& rect, const QString& text, const QColor& color) {
    p.fillRect(rect, QColor(255, 255, 255, 210));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

// PaintLabel centres the text, so the 4 extra pixels become a margin of 2 on the left and on the
// right.
QSize LabelSize(const QFontMetrics& metrics, const QString& text) {
    return {metrics.horizontalAdvance(text) + 4, metrics.height()};
}

void PaintCross(QPainter& p, QPointF at, const QColor& color) {
    p.setPen(QPen(color, 1));
    p.drawLine(at + QPointF(-kCrossHalf, 0), at + QPointF(kCrossHalf, 0));
    p.drawLine(at + QPointF(0, -kCrossHalf), at + QPointF(0, kCrossHalf));
}

// A cross with its label, to be placed together with the other labels.
struct TCross {
    QPointF At;
    QString Text;
    QColor Color;
};

// The crosses and their labels, the labels placed together so that none covers another or
// an axis number; the first cross's label is always shown.
void PaintCrosses(QPainter& p, const std::vector<TCross>& crosses, const TFrame& frame, int width,
                  int height) {
    // Both lists run parallel to `crosses`; places[i] below belongs to crosses[i].
    std::vector<QPoint> marks;
    std::vector<QSize> sizes;
    for (const TCross& c : crosses) {
        PaintCross(p, c.At, c.Color);
        marks.push_back(c.At.toPoint());
        sizes.push_back(LabelSize(p.fontMetrics(), c.Text));
    }
    const auto places = PlaceLabels(marks, sizes, QRect(0, 0, width, height), kCrossHalf,
                                    AxisNumberBoxes(frame, width, height, p.font()));
    for (std::size_t i = 0; i < crosses.size(); ++i) {
        // No place means no label: the cross itself is already painted and stays without its text.
        std::optional<QRect> rect = places[i];
        // The fallback starts 8 pixels right of the mark and 2 below it, just past the cross's arm
        // of 6.
        if (!rect && i == 0) rect = QRect(marks[i] + QPoint(kCrossHalf + 2, 2), sizes[i]);
        if (rect) PaintLabel(p, *rect, crosses[i].Text, crosses[i].Color);
    }
}

} // namespace

void TPointsView::Take(const TSession& session) {
    f_ = session.F;
    change_ = session.Change;
    amount_ = session.Amount;
    // h counts only for a change that takes a second function. Otherwise it is emptied, so that an
    // h left in the session reaches neither g nor the images of points.
    const bool twoFunctions = ChangeInputPanel(change_) == TInputPanel::SecondFunction;
    h_ = twoFunctions ? session.H : QString();
    // g is worked out here, not read from the session, so the four values above must be set first.
    g_ = RebuildNewFunctionTexts(change_, amount_, f_, h_).NewTerm;
}

void TPointsView::TakeFunction(const QString& f) {
    f_ = f;
    // With g empty, PaintTrace looks for no matching points.
    h_.clear();
    g_.clear();
}

TTBaum& TPointsView::Tree(const QString& term) {
    auto found = trees_.find(term);
    if (found != trees_.end()) return *found->second;
    auto tree = std::make_unique<TTBaum>();
    // The tree is kept whatever ReadTerm finds, so a faulty term is not parsed again at each
    // repaint.
    ReadTerm(*tree, term); // a term too large for the engine has no values
    return *trees_.emplace(term, std::move(tree)).first->second;
}

TValueAt TPointsView::ValueOf(const QString& term) {
    if (term.isEmpty()) return {};
    TTBaum* tree = &Tree(term);
    // The function holds the tree and not the name of a member: one handed out for f goes on
    // evaluating the old term after Take has changed f_.
    return [tree](double x) { return TermValue(*tree, x); };
}

void TPointsView::Trim(std::size_t needed) {
    // Only between two uses: the values handed out hold pointers to the trees.
    if (trees_.size() > std::max(kMaxTrees, 2 * needed)) trees_.clear();
}

std::vector<TValueColumn> TPointsView::TableColumns() {
    // At most three trees are needed here: f, g and h.
    Trim(3);
    std::vector<TValueColumn> columns{{QStringLiteral("f(x)"), ValueOf(f_)},
                                      {QStringLiteral("g(x)"), ValueOf(g_)}};
    if (ChangeInputPanel(change_) == TInputPanel::SecondFunction)
        columns.push_back({QStringLiteral("h(x)"), ValueOf(h_)});
    return columns;
}

TValueAt TPointsView::HValue() {
    return ValueOf(h_);
}

const TSpecialPoints& TPointsView::Points(const TFrame& frame) {
    // Only the text of f and the two ends of the x range decide; a new y range or bitmap size
    // keeps the points.
    if (!pointsValid_ || pointsTerm_ != f_ || pointsFrom_ != frame.XAnf ||
        pointsTo_ != frame.XEnd) {
        points_ =
            f_.isEmpty() ? TSpecialPoints{} : FindSpecialPoints(Tree(f_), frame.XAnf, frame.XEnd);
        // The key is stored after the search, so if the search throws, the old key and the old
        // points still belong together.
        pointsTerm_ = f_;
        pointsFrom_ = frame.XAnf;
        pointsTo_ = frame.XEnd;
        pointsValid_ = true;
    }
    return points_;
}

void TPointsView::PaintPoints(QPainter& p, const TFrame& frame, int width, int height) {
    Trim(3);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font_);
    const std::vector<TPointMark> marks =
        PointMarksFor(Points(frame), frame, width, height, font_, kMarkRadius);
    for (const TPointMark& m : marks) {
        if (m.Pole) {
            // A pole has no point on the graph: a dashed line where the values grow beyond
            // every bound.
            p.setPen(QPen(kPointColor, 1, Qt::DashLine));
            // The half pixel puts the line on the middle of a pixel column; on the column's edge
            // antialiasing would spread it over two.
            p.drawLine(QPointF(m.At.x() + 0.5, 0), QPointF(m.At.x() + 0.5, height));
            continue;
        }
        // Set anew for each mark, since a pole before it leaves the dashed pen behind.
        p.setPen(QPen(kPointColor, 1.5));
        // A gap is a hole in the graph: an open circle.
        p.setBrush(m.Hollow ? QBrush(Qt::white) : QBrush(kPointColor));
        p.drawEllipse(QPointF(m.At), kMarkRadius, kMarkRadius);
    }
    // A second pass, so that no mark is painted over a label.
    for (const TPointMark& m : marks)
        PaintLabel(p, m.Label, m.Text, kPointColor);
}

void TPointsView::PaintArrows(QPainter& p, const TFrame& frame) {
    Trim(3);
    p.setRenderHint(QPainter::Antialiasing);
    const TValueAt h = HValue();
    for (const TSpecialPoint& s : Points(frame).Points) {
        // A point without a finite y, such as a pole, has no place to start an arrow from.
        if (!std::isfinite(s.Y)) continue;
        const TPointImages images = PointImages(change_, amount_, {s.X, s.Y}, h);
        const QPointF from = WorldToPixel(frame, s.X, s.Y);
        // Only the first Count entries of Points are images; a count of 0 draws nothing.
        for (int i = 0; i < images.Count; ++i) {
            const TPlanePoint& image = images.Points[static_cast<std::size_t>(i)];
            const QPointF to = WorldToPixel(frame, image.X, image.Y);
            const QPointF d = to - from;
            const double length = std::hypot(d.x(), d.y());
            // A point that stays gets no arrow.
            if (length < 3) continue;
            p.setPen(QPen(kArrowColor, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawLine(from, to);
            // The head: two sides of 8 pixels at 25 degrees to the shaft.
            const double angle = std::atan2(d.y(), d.x());
            // A short arrow gets a smaller head: a length of 10 gives sides of 5, and the full 8
            // are reached from 16 on. The spread is in radians, 0.44 being about 25 degrees.
            const double side = std::min(8.0, length / 2), spread = 0.44;
            QPainterPath head;
            head.moveTo(to);
            head.lineTo(to - side * QPointF(std::cos(angle - spread), std::sin(angle - spread)));
            head.lineTo(to - side * QPointF(std::cos(angle + spread), std::sin(angle + spread)));
            head.closeSubpath();
            p.setBrush(kArrowColor);
            p.drawPath(head);
            p.setBrush(kArrowColor);
            p.drawEllipse(from, 2, 2);
        }
    }
}

void TPointsView::PaintTrace(QPainter& p, const TFrame& frame, int width, int height,
                             const TDisplayList& picture) {
    if (!mouse_) return;
    // One tree for each graph, and f, g and h in case they are not among them.
    Trim(picture.Graphs.size() + 3);
    std::vector<TValueAt> graphs;
    graphs.reserve(picture.Graphs.size());
    bool fShown = false, gShown = false;
    for (const TPictureGraph& graph : picture.Graphs) {
        // Each graph gets an entry, even one with an empty term, so that hit->Graph is an index
        // into picture.Graphs too.
        graphs.push_back(ValueOf(graph.Term));
        fShown = fShown || graph.Term == f_;
        gShown = gShown || graph.Term == g_;
    }
    const std::optional<TTraceHit> hit =
        NearestGraphPoint(graphs, frame, width, mouse_->x(), mouse_->y());
    if (!hit) return;
    p.setFont(font_);
    const QPointF at = WorldToPixel(frame, hit->X, hit->Y);
    std::vector<TCross> crosses{{at, PointLabel(hit->X, hit->Y), kTraceColor}};

    // The matching point on the other graph of the change.
    const QString& term = picture.Graphs[static_cast<std::size_t>(hit->Graph)].Term;
    std::vector<TPlanePoint> matches;
    // Equal texts mean one and the same graph, and an empty term has none; either way there is
    // nothing to match.
    if (f_ != g_ && !f_.isEmpty() && !g_.isEmpty()) {
        if (term == f_ && gShown) {
            // From f to g the change gives the images directly, possibly several. The way back
            // from g has to find the point on f, which yields one point or none.
            const TPointImages images = PointImages(change_, amount_, {hit->X, hit->Y}, HValue());
            for (int i = 0; i < images.Count; ++i)
                matches.push_back(images.Points[static_cast<std::size_t>(i)]);
        } else if (term == g_ && fShown) {
            if (const std::optional<TPlanePoint> origin = OriginOnF(
                    change_, amount_, ValueOf(f_), HValue(), {hit->X, hit->Y}, frame, width))
                matches.push_back(*origin);
        }
    }
    for (const TPlanePoint& m : matches) {
        const QPointF to = WorldToPixel(frame, m.X, m.Y);
        // A match outside the bitmap gets neither line nor cross.
        if (!Visible(to, width, height)) continue;
        p.setPen(QPen(kMatchColor, 1, Qt::DashLine));
        p.drawLine(at, to);
        crosses.push_back({to, PointLabel(m.X, m.Y), kMatchColor});
    }
    // Painted last, so that the crosses lie over the dashed lines. The point under the mouse is
    // the first entry, the one whose label is sure to be shown.
    PaintCrosses(p, crosses, frame, width, height);
}
