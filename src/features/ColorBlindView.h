// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Farben für Farbenschwache" in the plot's menu "Ansicht": f, h and the cycle of new functions
// take the colours of the view for the colour-blind, each graph of the cycle with a dash
// pattern of its own (GraphPalette). Off by default and remembered in the settings.

#include "model/SessionModel.h"

#include <QObject>

class QAction;
class QMenu;

class TColorBlindFeature : public QObject {
    Q_OBJECT
public:
    // Adds the item to `viewMenu`, which owns the feature; the setting comes into `model`.
    TColorBlindFeature(TSessionModel& model, QMenu* viewMenu);

    bool ColorBlind() const { return model_.Palette() == TGraphPalette::ColorBlind; }
    void SetColorBlind(bool on);

private:
    TSessionModel& model_;
    QAction* item_ = nullptr;
};
