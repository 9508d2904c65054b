// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The point overlays of the coordinate-system window: the special points of f with their
// coordinates ("Besondere Punkte"), the arrows from each special point of f to its images on
// g and the trace cross on the graph under the mouse ("Punkte verfolgen"). It paints over the
// picture only; the terms are evaluated by the engine's trees, so no box ever opens here.

#include "engine/TTBaum.h"
#include "model/Catalogue.h"
#include "model/Frame.h"
#include "model/PictureRenderer.h"
#include "model/Session.h"
#include "model/SpecialPoints.h"
#include "model/ValueTable.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

class TPointsView {
public:
    // f, h, the change and its amount as the main window took them last; g follows from them.
    void Take(const TSession& session);
    // Only f, without a change: its points and the trace's cross, no arrows and no matching
    // points on another graph.
    void TakeFunction(const QString& f);
    const QString& GTerm() const { return g_; }

    // The special points of f on the frame's x range (kept until f or the range changes).
    const TSpecialPoints& Points(const TFrame& frame);

    // The layers; width and height are the bitmap's.
    void PaintPoints(QPainter& p, const TFrame& frame, int width, int height);
    void PaintArrows(QPainter& p, const TFrame& frame);
    void PaintTrace(QPainter& p, const TFrame& frame, int width, int height,
                    const TDisplayList& picture);

    // The value of `term` at x, by its tree (none where it is undefined or faulty); empty for
    // an empty term. Valid while the view lives.
    TValueAt ValueOf(const QString& term);
    // The value table's columns: f(x), g(x) and, for the changes with two functions, h(x).
    std::vector<TValueColumn> TableColumns();

    // The mouse over the picture (bitmap pixels), none when it has left.
    void SetMouse(std::optional<QPoint> mouse) { mouse_ = mouse; }
    // The labels of the points and the trace in the picture's look (its text size).
    void SetStyle(const TRenderStyle& style) { font_ = PictureFont(style); }
    std::optional<QPoint> Mouse() const { return mouse_; }

private:
    QFont font_ = PictureFont();
    // The tree of `term`, parsed once (a faulty term gives no values).
    TTBaum& Tree(const QString& term);
    TValueAt HValue();
    // Forgets the trees when far more are kept than `needed` (terms typed and gone).
    void Trim(std::size_t needed);

    QString f_, h_, g_;
    TChangeKind change_ = TChangeKind::NachOben;
    float amount_ = 0;

    std::map<QString, std::unique_ptr<TTBaum>> trees_;
    QString pointsTerm_;
    float pointsFrom_ = 0, pointsTo_ = 0;
    bool pointsValid_ = false;
    TSpecialPoints points_;

    std::optional<QPoint> mouse_;
};
