// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ChangePreview.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

// ---- The amount ---------------------------------------------------------------------------

namespace {

// A kind without a catalogue row counts as a change without an amount, so the functions built on
// this need no check of their own.
TAmountRule RuleOf(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Amount : TAmountRule::None;
}

// The amount of one step of the scroll bar and the amount at position 0.
struct TStepRule {
    // Position p stands for the amount Start + p * Step, with p from 0 to 100.
    double Step = 0, Start = 0;
};

// The one source for range and position. Position 30 of a FactorAboveOne change is 1 + 30 * 0.05 =
// 2.5. An empty result means that the change takes no amount.
std::optional<TStepRule> StepRule(TChangeKind kind) {
    switch (RuleOf(kind)) {
    case TAmountRule::Shift:
        return TStepRule{0.05, 0};
    case TAmountRule::FactorAboveOne:
        return TStepRule{0.05, 1};
    case TAmountRule::FactorBelowOne:
        return TStepRule{0.01, 0};
    case TAmountRule::None:
        break;
    }
    return std::nullopt;
}

QString RangeSentence(const TAmountRange& r) {
    return QCoreApplication::translate("ChangePreview",
                                       "Der Betrag muss zwischen %1 und %2 liegen.")
        .arg(FormatGeneral(r.Min, 15, 1), FormatGeneral(r.Max, 15, 1));
}

} // namespace

// Taken from positions 0 and 100 of the scroll bar's rule, so bar and typed input share the same
// limits: for FactorBelowOne 0 and 0 + 100 * 0.01 = 1. The ends are rounded to float here, which
// ReadTypedAmount relies on.
std::optional<TAmountRange> AmountRange(TChangeKind kind) {
    const auto rule = StepRule(kind);
    if (!rule) return std::nullopt;
    return TAmountRange{ToFloat(rule->Start), ToFloat(rule->Start + 100 * rule->Step)};
}

// For FactorBelowOne the neutral 1 is the upper end of the range, position 100; for the other two
// rules it lies at position 0.
std::optional<float> NeutralAmount(TChangeKind kind) {
    switch (RuleOf(kind)) {
    case TAmountRule::Shift:
        return 0.0f;
    case TAmountRule::FactorAboveOne:
    case TAmountRule::FactorBelowOne:
        return 1.0f;
    case TAmountRule::None:
        break;
    }
    return std::nullopt;
}

// The inverse of the step rule: a shift of 1.23 gives 1.23 / 0.05 = 24.6, so position 25. Amounts
// outside the range end at 0 or 100.
int NearestPosition(TChangeKind kind, float amount) {
    const auto rule = StepRule(kind);
    // NaN has to be caught here: clamp would let it through, and converting it to int is
    // undefined.
    if (!rule || !std::isfinite(amount)) return 0;
    const double p = std::round((static_cast<double>(amount) - rule->Start) / rule->Step);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

// Tests in order for a change without an amount, empty text, text that is no number, and a number
// out of range. Each of these returns with Ok still false and a message; Ok is set only after the
// last test.
TTypedAmount ReadTypedAmount(TChangeKind kind, const QString& text) {
    TTypedAmount result;
    const auto range = AmountRange(kind);
    if (!range) {
        result.Message =
            QCoreApplication::translate("ChangePreview", "Diese Änderung hat keinen Betrag.");
        return result;
    }
    double value = 0;
    bool overflow = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        result.Message =
            QCoreApplication::translate("ChangePreview", "Bitte einen Betrag eingeben. ") +
            RangeSentence(*range);
        return result;
    }
    if (ReadNumberText(trimmed, value, overflow) != 0) {
        result.Message = QuoteInput(trimmed) +
                         QCoreApplication::translate("ChangePreview", " ist keine Zahl. ") +
                         RangeSentence(*range);
        return result;
    }
    // An overflow reported by a read that otherwise succeeded gets the message about the range,
    // not the one about text that is no number.
    if (overflow || value < range->Min || value > range->Max) {
        result.Message = QuoteInput(trimmed) +
                         QCoreApplication::translate("ChangePreview", " liegt außerhalb. ") +
                         RangeSentence(*range);
        return result;
    }
    // Rounding to the float the session keeps cannot leave the range: its ends are floats.
    result.Ok = true;
    result.Amount = std::clamp(ToFloat(value), range->Min, range->Max);
    // The bar only approximates the amount: a typed shift of 1.23 is kept while the bar goes to
    // 25, which stands for 1.25.
    result.Position = NearestPosition(kind, result.Amount);
    return result;
}

// ---- The preview of g ---------------------------------------------------------------------

void TPolylineSurface::MoveTo(float x, float y) {
    // Only remembers the point. A piece begins with the next LineTo, so several moves in a row
    // leave no empty pieces behind.
    position_ = QPoint(frame_.PixelX(x), frame_.PixelY(y));
    moved_ = true;
}

void TPolylineSurface::LineTo(float x, float y) {
    // The test for an empty list guards the calls of back() below.
    if (moved_ || pieces_.empty()) {
        pieces_.emplace_back();
        pieces_.back().append(position_);
        moved_ = false;
    }
    position_ = QPoint(frame_.PixelX(x), frame_.PixelY(y));
    // Neighbouring samples often round to the same pixel; such repeats are dropped. A piece can
    // therefore end up with its starting point alone, which Pieces() filters out.
    if (pieces_.back().constLast() != position_) pieces_.back().append(position_);
}

std::vector<QPolygon> TPolylineSurface::Pieces() const {
    std::vector<QPolygon> out;
    for (const QPolygon& p : pieces_)
        if (p.size() >= 2) out.push_back(p);
    return out;
}

QString UnreadableNote(QChar name) {
    return QString(name) +
           QCoreApplication::translate("ChangePreview", "(x) kann nicht gelesen werden");
}

namespace {

enum class TRead { Empty, Unreadable, Ok };

// Parses `text` into `tree` without any box.
TRead Read(TTBaum& tree, const QString& text) {
    // An empty text returns before the parser runs and leaves the tree as it was, so callers must
    // not evaluate it unless the result is Ok.
    if (text.isEmpty()) return TRead::Empty;
    switch (ReadTerm(tree, text).Outcome) {
    case TTermOutcome::Ok:
        return TRead::Ok;
    case TTermOutcome::Empty:
        return TRead::Empty;
    default:
        return TRead::Unreadable;
    }
}

// One value of a tree as the picture takes it.
TSampleResult ValueOf(TTBaum& tree, float x, double& y) {
    // IsOk is asked after Evaluate because it has to tell about this very x. y is written even
    // when the result is Invalid, so callers must look at the result first.
    y = tree.Evaluate(x);
    if (!tree.IsOk()) return TSampleResult::Invalid;
    return TSampleResult::Valid;
}

// f (and h where the change takes it) can be read: else the note.
bool TermsReadable(const TPreviewTerms& terms, TPreviewCurve& curve, TTBaum& f) {
    // Parses into the caller's tree, because PlayedCurve evaluates f afterwards.
    if (Read(f, terms.F) == TRead::Unreadable) {
        curve.Note = UnreadableNote(u'f');
        return false;
    }
    // h is parsed only to give a note of its own; its tree is thrown away, since g is built from
    // the texts of f and h. An empty h passes this test.
    if (ChangeInputPanel(terms.Change) == TInputPanel::SecondFunction) {
        TTBaum h;
        if (Read(h, terms.H) == TRead::Unreadable) {
            curve.Note = UnreadableNote(u'h');
            return false;
        }
    }
    return !terms.F.isEmpty();
}

// g's term for `amount`, parsed into `g`; false (with the note when it cannot be read) when
// there is nothing to draw.
bool ReadG(const TPreviewTerms& terms, float amount, TTBaum& g, TPreviewCurve& curve) {
    // g is always built anew as text from f, h and the amount and then parsed, so it passes
    // through the same reader as a typed term.
    const QString term = RebuildNewFunctionTexts(terms.Change, amount, terms.F, terms.H).NewTerm;
    const TRead r = Read(g, term);
    // An empty g returns false as well, but without a note.
    if (r == TRead::Unreadable) curve.Note = UnreadableNote(u'g');
    return r == TRead::Ok;
}

// Lets the picture renderer draw onto a surface that only collects points, so the preview follows
// the same path as a drawn graph. It works on a copy of the frame and returns a curve without a
// note.
TPreviewCurve Trace(const TFrame& frame, const TGraphValue& value) {
    TFrame f = frame;
    TPolylineSurface surface(f);
    TPictureRenderer(surface, f).DrawGraph(clBlack, TPenMode::pmCopy, 3, value);
    TPreviewCurve curve;
    curve.Pieces = surface.Pieces();
    return curve;
}

// The returned function holds a reference to the tree, so the tree must outlive it; the callers
// keep it as a local variable until Trace has returned.
TGraphValue ValuesOf(TTBaum& tree) {
    return [&tree](float x, float& y) {
        double v = 0;
        const TSampleResult r = ValueOf(tree, x, v);
        y = ToFloat(v);
        return r;
    };
}

} // namespace

namespace {

// g for `amount`, or the note; `overF` false leaves out g where it is f (the neutral amount).
TPreviewCurve GCurve(const TPreviewTerms& terms, float amount, const TFrame& frame, bool overF) {
    TPreviewCurve curve;
    TTBaum f, g;
    if (!TermsReadable(terms, curve, f) || !ReadG(terms, amount, g, curve)) return curve;
    // Stands after the reading so that unreadable terms give their note even at the neutral
    // amount. The exact comparison works because 0 and 1 are exact floats, and a change without a
    // neutral amount never compares equal.
    if (!overF && NeutralAmount(terms.Change) == amount) return curve;
    return Trace(frame, ValuesOf(g));
}

} // namespace

TPreviewCurve ChangePreviewCurve(const TPreviewTerms& terms, float amount, const TFrame& frame) {
    // At the neutral amount g is f: nothing is drawn over f's graph.
    return GCurve(terms, amount, frame, false);
}

TPreviewCurve PlayedCurve(const TPreviewTerms& terms, float amount, double t, const TFrame& frame) {
    t = std::clamp(t, 0.0, 1.0);
    // With an amount the way is linear from the neutral value: a factor of 3 at t = 0.25 gives 1 +
    // 0.25 * (3 - 1) = 1.5. g is then rebuilt for that amount.
    if (const auto neutral = NeutralAmount(terms.Change)) {
        const double a = *neutral + t * (static_cast<double>(amount) - *neutral);
        // Passing true keeps the curve visible at t = 0, where g still lies on f.
        return GCurve(terms, ToFloat(a), frame, true);
    }
    // Without an amount there is nothing to interpolate in the term, so both trees are kept and
    // their values are blended point by point.
    TPreviewCurve curve;
    TTBaum f, g;
    if (!TermsReadable(terms, curve, f) || !ReadG(terms, amount, g, curve)) return curve;
    return Trace(frame, [&](float x, float& y) {
        double fy = 0, gy = 0;
        // A blended point needs both values; where either function has none, the point is Invalid.
        if (ValueOf(f, x, fy) != TSampleResult::Valid || ValueOf(g, x, gy) != TSampleResult::Valid)
            return TSampleResult::Invalid;
        // For f(x) = 2, g(x) = 6 and t = 0.25 this gives 0.75 * 2 + 0.25 * 6 = 3.
        y = ToFloat((1 - t) * fy + t * gy);
        return TSampleResult::Valid;
    });
}

TPreviewCurve TermCurve(const QString& term, const TFrame& frame) {
    TPreviewCurve curve;
    TTBaum tree;
    const TRead r = Read(tree, term);
    if (r == TRead::Unreadable) curve.Note = UnreadableNote(u'g');
    if (r != TRead::Ok) return curve;
    return Trace(frame, ValuesOf(tree));
}

// Draws either the note or the line, never both. The font and pen set here stay set on the painter
// afterwards.
void PaintPreviewCurve(QPainter& painter, const TPreviewCurve& curve, TColor color) {
    if (!curve.Note.isEmpty()) {
        painter.setFont(PictureFont());
        const QFontMetrics fm(painter.font());
        const QRect box(4, 4, fm.horizontalAdvance(curve.Note) + 8, fm.height() + 4);
        painter.fillRect(box, QColor(255, 255, 225));
        painter.setPen(QColor(Qt::black));
        // An outline one pixel wide reaches one pixel past the rectangle's width and height, so
        // the rectangle is shrunk to keep the frame on the filled box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, curve.Note);
        return;
    }
    QPen pen(ToQColor(color));
    pen.setWidth(3);
    pen.setStyle(Qt::DashLine);
    // Other caps would lengthen each dash by half the pen's width at both ends and narrow the
    // gaps.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const QPolygon& piece : curve.Pieces)
        painter.drawPolyline(piece);
}

// ---- Letters at the edge --------------------------------------------------------------------

namespace {

// The right and bottom limits are exclusive: in a picture 240 wide, x = 239 is inside and x = 240
// is not.
bool Inside(QPoint p, QSize size) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < size.width() && p.y() < size.height();
}

// The point where the line from `in` (inside) to `out` (outside) crosses the border.
QPoint BorderPoint(QPoint in, QPoint out, QSize size) {
    // t is the part of the way from `in` to the border; the smallest value over the crossed sides
    // is the first crossing. For a 240 x 160 picture, in (230, 80) and out (250, 100) give t =
    // (239 - 230) / 20 = 0.45 and the point (239, 89). No divisor is zero, because `in` lies
    // inside and `out` beyond the side in question.
    double t = 1;
    const double dx = out.x() - in.x(), dy = out.y() - in.y();
    const double maxX = size.width() - 1, maxY = size.height() - 1;
    if (out.x() < 0) t = std::min(t, (0 - in.x()) / dx);
    if (out.x() > maxX) t = std::min(t, (maxX - in.x()) / dx);
    if (out.y() < 0) t = std::min(t, (0 - in.y()) / dy);
    if (out.y() > maxY) t = std::min(t, (maxY - in.y()) / dy);
    const QPoint p(static_cast<int>(std::lround(in.x() + t * dx)),
                   static_cast<int>(std::lround(in.y() + t * dy)));
    return {std::clamp(p.x(), 0, size.width() - 1), std::clamp(p.y(), 0, size.height() - 1)};
}

} // namespace

std::optional<QPoint> GraphExitPoint(const std::vector<QPolygon>& pieces, QSize size) {
    // Searches backwards from the end of the last piece, so the first point found inside is the
    // last one of the whole graph.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        for (qsizetype i = piece->size() - 1; i >= 0; --i) {
            const QPoint p = piece->at(i);
            if (!Inside(p, size)) continue;
            // The following point has already been passed over as outside, so the line crosses the
            // border between the two. Without a following point the piece ends inside the picture,
            // and that end is the result.
            if (i + 1 < piece->size()) return BorderPoint(p, piece->at(i + 1), size);
            return p;
        }
    }
    return std::nullopt;
}

QPoint PlaceEdgeLabel(QPoint exit, QSize label, QSize picture, const std::vector<QRect>& taken) {
    constexpr int kGap = 3;
    const int w = label.width(), h = label.height();
    // The largest top-left position that keeps the label inside with a gap; 0 when the label does
    // not fit.
    const int maxX = std::max(0, picture.width() - w - kGap);
    const int maxY = std::max(0, picture.height() - h - kGap);
    auto clampIn = [&](QPoint p) {
        // The lower bound is reduced to maxX or maxY where these are smaller than the gap, because
        // std::clamp requires its bounds in order.
        return QPoint(std::clamp(p.x(), std::min(kGap, maxX), maxX),
                      std::clamp(p.y(), std::min(kGap, maxY), maxY));
    };
    // Beside the exit on the inner side: below a point at the top, above one at the bottom,
    // left of one at the right, right of one at the left.
    const int toLeft = exit.x(), toRight = picture.width() - 1 - exit.x();
    const int toTop = exit.y(), toBottom = picture.height() - 1 - exit.y();
    // The nearest side decides, with a tie going to top or bottom. For exit (239, 89) in a 240 x
    // 160 picture the right side is nearest, so a 10 x 14 label starts at (239 - 10 - 3, 89 - 7) =
    // (226, 82).
    const bool horizontalEdge = std::min(toTop, toBottom) <= std::min(toLeft, toRight);
    QPoint start;
    if (horizontalEdge)
        start = QPoint(exit.x() - w / 2, toTop <= toBottom ? exit.y() + kGap : exit.y() - h - kGap);
    else
        start = QPoint(toLeft <= toRight ? exit.x() + kGap : exit.x() - w - kGap, exit.y() - h / 2);
    start = clampIn(start);
    // Apart from the other texts by a small gap, so that two letters never read as one.
    constexpr int kApart = 2;
    auto free = [&](QPoint p) {
        const QRect r = QRect(p, label).adjusted(-kApart, -kApart, kApart, kApart);
        return std::none_of(taken.begin(), taken.end(),
                            [&](const QRect& t) { return t.intersects(r); });
    };
    if (free(start)) return start;
    // Along the edge, alternately to either side, one label further each time.
    const QPoint step = horizontalEdge ? QPoint(w + 2, 0) : QPoint(0, h + 1);
    const int span = horizontalEdge ? picture.width() : picture.height();
    // Enough steps to cross the whole edge from any start: a label 10 wide on a width of 240 gives
    // 240 / 12 + 1 = 21.
    const int steps = span / std::max(1, horizontalEdge ? step.x() : step.y()) + 1;
    for (int k = 1; k <= steps; ++k) {
        // Right or below is tried before left or above at the same distance.
        for (const int sign : {1, -1}) {
            // Candidates beyond the end of the edge are pulled back into the picture, so the last
            // place before the corner is tried too.
            const QPoint p = clampIn(start + sign * k * step);
            if (free(p)) return p;
        }
    }
    // No room along the edge: one row further inside.
    const QPoint inward = horizontalEdge ? QPoint(0, (toTop <= toBottom ? 1 : -1) * (h + 1))
                                         : QPoint((toLeft <= toRight ? 1 : -1) * (w + 2), 0);
    // Starts again from the first choice and moves straight away from the edge, one label at a
    // time.
    for (int k = 1; k <= steps; ++k) {
        const QPoint p = clampIn(start + k * inward);
        if (free(p)) return p;
    }
    // Every candidate is taken: the first choice is returned although it touches another text.
    return start;
}

// Traces the graph on this frame to find its exit in pixels, places the label there among the
// rectangles of the existing texts, and converts the result back to world coordinates.
std::optional<TPictureText> EdgeLabel(const TPictureGraph& graph, const QString& label,
                                      const TDisplayList& list, const TFrame& frame, QSize size,
                                      const QFont& font) {
    TFrame f = frame;
    TPolylineSurface surface(f);
    TPictureRenderer(surface, f).DrawGraph(graph);
    const auto exit = GraphExitPoint(surface.Pieces(), size);
    if (!exit) return std::nullopt;
    const QFontMetrics fm(font);
    std::vector<QRect> taken;
    // The list holds text positions in world coordinates, so they are converted to pixels first;
    // with ScaleY 20 and OffsetY 80, Y = 3 becomes row 80 - 60 = 20. Sizes are measured with
    // `font`, so the texts must be drawn in that font for the rectangles to match.
    for (const TPictureText& t : list.Texts) {
        const QPoint at(
            static_cast<int>(std::lround(static_cast<double>(t.X) * f.ScaleX + f.OffsetX)),
            static_cast<int>(std::lround(f.OffsetY - static_cast<double>(t.Y) * f.ScaleY)));
        taken.emplace_back(at, QSize(fm.horizontalAdvance(t.Text), fm.height()));
    }
    const QPoint at =
        PlaceEdgeLabel(*exit, QSize(fm.horizontalAdvance(label), fm.height()), size, taken);
    // Back to world coordinates, the form in which the list keeps its texts.
    return TPictureText{label, f.PixelToWorldX(at.x()), f.PixelToWorldY(at.y())};
}

std::vector<TPictureText> EdgeLetters(const TDisplayList& list, const TFrame& frame, QSize size,
                                      const QFont& font) {
    std::vector<TPictureText> letters;
    if (std::none_of(list.Graphs.begin(), list.Graphs.end(),
                     [](const TPictureGraph& g) { return !g.Letter.isEmpty(); }))
        return letters;
    // The texts a letter keeps clear of: the list's, then the letters placed so far.
    TDisplayList taken;
    // Only the texts are copied, since EdgeLabel reads nothing else from the list; the caller's
    // list stays unchanged.
    taken.Texts = list.Texts;
    for (const TPictureGraph& g : list.Graphs) {
        if (g.Letter.isEmpty()) continue;
        if (auto text = EdgeLabel(g, g.Letter, taken, frame, size, font)) {
            letters.push_back(*text);
            // The move has to come after the copy into `letters`. Adding the letter here makes the
            // next ones avoid it, so earlier graphs get the first choice of place.
            taken.Texts.push_back(std::move(*text));
        }
    }
    return letters;
}
