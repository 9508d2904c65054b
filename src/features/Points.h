// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points and where they go, in the plot's menu "Ansicht": "Besondere Punkte" (the special
// points of f with their coordinates over the picture), "Punkte verfolgen" (the arrows from
// f's special points to their images on g, the trace cross under the mouse and the rule in
// words under g) and "Wertetabelle…".

#include "model/Frame.h"
#include "model/PictureRenderer.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPainter;
class QWidget;
class TPointsView;
class TValueTableDialog;

// What the feature asks of the picture; the painters are called when it paints.
struct TPointsWindows {
    std::function<void(std::function<void(QPainter&)>)> SetPointsOverlay, SetArrowsOverlay,
        SetTraceOverlay;
    std::function<TFrame()> Frame;
    std::function<QSize()> BitmapSize;
    std::function<void()> RepaintOverlay;
    // Moves without a pressed button reach the picture (for the trace).
    std::function<void(bool on)> SetMouseTracking;
    // A zoom band is being drawn.
    std::function<bool()> MouseIsDown;
    // What the picture shows (a practice task's graphs while one is shown).
    std::function<const TDisplayList&()> ShownPicture;
    // "Punkte verfolgen" was switched, or a task came or went: the rule in words follows.
    std::function<void()> RuleChanged;
    // The look the picture is seen in, for the size of the labels (none: the ordinary one).
    std::function<TRenderStyle()> PictureStyle;
    // The value table's owner.
    QWidget* DialogParent = nullptr;
};

class TPointsFeature : public QObject {
    Q_OBJECT
public:
    // Adds the items to `viewMenu` before `before`; the menu owns the feature.
    TPointsFeature(const TSessionModel& model, QMenu* viewMenu, QAction* before,
                   TPointsWindows windows);
    ~TPointsFeature() override;

    // "Besondere Punkte": remembered in the settings, off by default.
    bool ShowSpecialPoints() const { return showSpecialPoints_; }
    void SetShowSpecialPoints(bool show);
    // "Punkte verfolgen": remembered, off by default.
    bool TrackPoints() const { return trackPoints_; }
    void SetTrackPoints(bool track);
    // The main window shows the rule in words: "Punkte verfolgen" is on and no task is shown.
    bool RuleInWords() const;
    // f, h, the change or its amount changed: the point overlays and an open value table
    // follow.
    void PointsChanged();
    // "Wertetabelle…": the dialog (created at its first use) at the frame's grid step.
    void WertetabelleClick();
    // The dialog, null before its first use.
    TValueTableDialog* ValueTableDialog() const { return valueTable_; }
    // The mouse over the picture for the trace (bitmap pixels); none when it has left.
    void TraceMouse(std::optional<QPoint> at);

    // A practice task is shown: the points and the trace are its f's; no arrows, which would
    // name the change, until ShowTaskArrows.
    void ShowTask(const QString& f);
    // The arrows of "Punkte verfolgen" for a practice task (its f, change, amount and h),
    // whether or not the item is on; they go with the task.
    void ShowTaskArrows(const QString& f, TChangeKind change, float amount, const QString& h);
    // The task's picture has gone: the session's points come back.
    void EndTask();

private:
    void UpdatePointOverlays();
    // The view the points and the trace show: the task's while one is shown.
    TPointsView& ActivePoints() const;
    // The picture's look as the windows give it.
    TRenderStyle Style() const {
        return windows_.PictureStyle ? windows_.PictureStyle() : TRenderStyle{};
    }

    const TSession& session_;
    TPointsWindows windows_;
    bool showSpecialPoints_ = false, trackPoints_ = false;
    QAction *besonderePunkte_ = nullptr, *punkteVerfolgen_ = nullptr, *wertetabelle_ = nullptr;
    std::unique_ptr<TPointsView> pointsView_;
    std::unique_ptr<TPointsView> taskArrows_; // a practice task's arrows while they are shown
    std::unique_ptr<TPointsView> taskPoints_; // a practice task's f while it is shown
    TValueTableDialog* valueTable_ = nullptr;
};
