// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Schar zeichnen…" in the plot's menu "Ansicht": g for several amounts of the selected change
// at once, each member in a colour of its own and labelled with its amount at the picture's
// edge ("a = 2"), each logged as the button "zeichnen" logs g. Only for changes with an amount.

#include "model/SessionModel.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

// What the feature asks of the windows.
struct TFamilyWindows {
    // Draws the graph onto the picture and keeps it there.
    std::function<void(const TPictureGraph& graph)> DrawGraph;
    // Adds the term to the log, as a drawn g is added.
    std::function<void(const QString& term)> AppendLogEntry;
};

class TFamilyFeature : public QObject {
    Q_OBJECT
public:
    // Adds the item to `viewMenu`, which owns the feature.
    TFamilyFeature(TSessionModel& model, QMenu* viewMenu, TFamilyWindows windows);

    // "Schar zeichnen…": asks for the amounts, then draws the family.
    void DrawFamilyClick();
    // Draws the family of the typed amounts; a list that cannot be used brings its message in
    // one box and draws nothing (false).
    bool DrawFamily(const QString& amountsText);

private:
    void UpdateItem();

    TSessionModel& model_;
    TFamilyWindows windows_;
    QAction* item_ = nullptr;
    // The list typed last for a change, offered again for it.
    QString lastText_;
    TChangeKind lastChange_ = TChangeKind::NachOben;
};
