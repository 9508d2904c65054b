// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking back and doing again, the plot's menu "Bearbeiten": "Rückgängig: <Schritt>"
// (Ctrl+Z) and "Wiederholen: <Schritt>" (Ctrl+Y, Ctrl+Shift+Z), from every window of the
// program. The steps are the session's (TUndoHistory); the windows show a step taken back.

#include "model/UndoHistory.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

struct TUndoWindows {
    // The windows show the session (fields, change, amount, log, picture).
    std::function<void(const TSession&)> ShowSession;
    // Nothing can be taken back now (a practice task stands in the picture).
    std::function<bool()> Busy;
    // What the windows show beyond the session (TUndoHistory::ViewOf, ShowView).
    std::function<QStringList()> ViewOf;
    std::function<void(const QStringList&)> ShowView;
};

class TUndoFeature : public QObject {
    Q_OBJECT
public:
    // Puts the menu into `menuBar` before `before` (at the end without it).
    TUndoFeature(TSessionModel& model, QMenuBar* menuBar, QMenu* before, TUndoWindows windows,
                 QObject* parent = nullptr);

    TUndoHistory& History() { return history_; }
    void RueckgaengigClick();
    void WiederholenClick();

private:
    void UpdateItems();

    TUndoHistory history_;
    TUndoWindows windows_;
    QMenu* menuBearbeiten_ = nullptr;
    QAction* rueckgaengig_ = nullptr;
    QAction* wiederholen_ = nullptr;
};
