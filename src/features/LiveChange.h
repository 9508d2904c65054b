// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeing the change happen, in the plot's menu "Ansicht": "Live-Vorschau" (g over the picture
// while the pupil moves the amount), "Änderung abspielen" and "Graphen am Rand beschriften"
// (each drawn graph carries its log entry's letter where it leaves the picture).

#include "features/ChangeView.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>

class QAction;
class QMenu;

// What the feature asks of the picture.
struct TLiveChangeWindows {
    TPreviewPicture Preview; // its PreviewOn is the feature's own
    // The graph drawn last carries `label` as its letter.
    std::function<void(const QString& label)> LabelLastGraph;
    // A practice task's picture names its graphs at the edge, or stops naming them.
    std::function<void(bool on)> SetTaskLetters;
};

class TLiveChangeFeature : public QObject {
    Q_OBJECT
public:
    // Adds the items to `viewMenu`, which owns the feature.
    TLiveChangeFeature(const TSessionModel& model, QMenu* viewMenu, TLiveChangeWindows windows);

    // "Live-Vorschau": remembered in the settings, off by default.
    bool LivePreview() const { return livePreview_; }
    void SetLivePreview(bool on);
    // "Graphen am Rand beschriften": remembered in the settings, off by default.
    bool EdgeLabels() const { return edgeLabels_; }
    void SetEdgeLabels(bool on);
    // "Änderung abspielen".
    void PlayChange();
    // The live preview follows the change now.
    void RefreshChangePreview();
    // After a draw button: the graph drawn gets the new log entry's letter at the edge, with
    // "Graphen am Rand beschriften" on (`graphsBefore`: the picture's graphs before drawing).
    void GraphDrawn(std::size_t graphsBefore);
    TChangeView* ChangeView() const { return changeView_; }

private:
    const TSession& session_;
    TLiveChangeWindows windows_;
    TChangeView* changeView_ = nullptr;
    bool livePreview_ = false, edgeLabels_ = false;
    QAction *livePreviewItem_ = nullptr, *playChangeItem_ = nullptr, *edgeLabelsItem_ = nullptr;
};
