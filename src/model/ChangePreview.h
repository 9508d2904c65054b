// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeing a change before it is drawn: the range of a change's amount and an amount typed by
// the pupil, g as the dashed preview over the picture (also f blended into g, and g for any
// amount on the way from the neutral one, for playing the change), and the letters that mark
// each graph where it leaves the picture. Window-free: the windows only wire it to widgets.

#include "model/Catalogue.h"
#include "model/Frame.h"
#include "model/PictureRenderer.h"
#include "model/Session.h"
#include "toolkit/PaintTypes.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QFont;
class QPainter;

// ---- The amount ---------------------------------------------------------------------------

// The amounts a change takes, both ends included: 0 .. 5 for shifts, 1 .. 6 for factors above
// one, 0 .. 1 for factors below one; none for a change without an amount.
struct TAmountRange {
    float Min = 0, Max = 0;
};
std::optional<TAmountRange> AmountRange(TChangeKind kind);

// The amount that leaves f as it is (0 for shifts, 1 for factors); none for a change without
// an amount.
std::optional<float> NeutralAmount(TChangeKind kind);

// The scroll bar's position (0..100) whose amount lies nearest to `amount`.
int NearestPosition(TChangeKind kind, float amount);

// An amount typed for `kind`: Ok with the amount and the scroll bar's nearest position, or a
// German message that names the range.
struct TTypedAmount {
    bool Ok = false;
    float Amount = 0;
    int Position = 0;
    QString Message;
};
// Reads `text` as the number fields do (decimal comma or point); a number inside the change's
// range is taken as typed.
TTypedAmount ReadTypedAmount(TChangeKind kind, const QString& text);

// ---- The preview of g ---------------------------------------------------------------------

// A picture surface that only collects the lines drawn on it, as pixel polylines: where the
// bitmap would get them.
class TPolylineSurface final : public TPictureSurface {
public:
    explicit TPolylineSurface(const TFrame& frame) : TPictureSurface(frame) {}

    TPen& Pen() override { return pen_; }
    TBrush& Brush() override { return brush_; }
    void Rectangle(int, int, int, int) override {}
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void TextCentredAt(const QString&, float, float) override {}
    void TextAt(const QString&, float, float) override {}
    void PlacedTextAt(const QString&, float, float) override {}

    // The pieces of line, each with at least two points.
    std::vector<QPolygon> Pieces() const;

private:
    TPen pen_;
    TBrush brush_;
    std::vector<QPolygon> pieces_;
    bool moved_ = true; // the next LineTo starts a new piece at the pen position
    QPoint position_;
};

// What the preview shows: g's pieces of line in pixels, or a note when f, h or g cannot be
// read (then no line).
struct TPreviewCurve {
    std::vector<QPolygon> Pieces;
    QString Note;
};

// The note for a term that cannot be read ("f(x) kann nicht gelesen werden").
QString UnreadableNote(QChar name);

// The terms a preview starts from, as the main window's fields hold them.
struct TPreviewTerms {
    TChangeKind Change = TChangeKind::NachOben;
    QString F, H;
};

// g of the change for `amount` where "zeichnen" would draw it on `frame`; never a box. An
// empty f shows nothing and no note; nor does the neutral amount, where g is f.
TPreviewCurve ChangePreviewCurve(const TPreviewTerms& terms, float amount, const TFrame& frame);
// The frame `t` (0..1) of playing the change to `amount`: g for the amount on the way from the
// neutral one to `amount`; for a change without an amount f blended into g, every value
// (1 - t) f(x) + t g(x).
TPreviewCurve PlayedCurve(const TPreviewTerms& terms, float amount, double t,
                          const TFrame& frame);
// The graph of `term` where "zeichnen" would draw it on `frame`, or the note when it cannot be
// read; never a box.
TPreviewCurve TermCurve(const QString& term, const TFrame& frame);
// The curve dashed in `color` (as thick as g is drawn), or its note in the top-left corner.
void PaintPreviewCurve(QPainter& painter, const TPreviewCurve& curve, TColor color);

// ---- Letters at the edge --------------------------------------------------------------------

// Where a graph leaves the picture of `size`: the last point of its line inside the picture,
// moved onto the border where the line goes on outside; none when no part lies inside.
std::optional<QPoint> GraphExitPoint(const std::vector<QPolygon>& pieces, QSize size);

// The top-left pixel of a label of `label` size for the exit point `exit`: beside it inside
// the picture, clear of every rectangle of `taken` where the edge leaves room (else as near as
// it goes).
QPoint PlaceEdgeLabel(QPoint exit, QSize label, QSize picture, const std::vector<QRect>& taken);

// The text that marks `graph` with `label` where it leaves the picture of `size` drawn on
// `frame`, clear of the texts of `list`; none when the graph shows nowhere.
std::optional<TPictureText> EdgeLabel(const TPictureGraph& graph, const QString& label,
                                      const TDisplayList& list, const TFrame& frame, QSize size,
                                      const QFont& font);

// The letters of the list's graphs on a picture of `size` drawn on `frame`, as texts in the
// order of the graphs: each where its graph leaves this frame, clear of the list's texts and of
// the letters before it; a graph that shows nowhere has none.
std::vector<TPictureText> EdgeLetters(const TDisplayList& list, const TFrame& frame, QSize size,
                                      const QFont& font);
