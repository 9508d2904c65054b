// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Weg der Änderungen" in the plot's menu "Ansicht": a window that lists f₀ and every change
// taken over since f was last typed or opened, each step with its line, its concrete term and
// its rule in words, and the whole way in one formula (or nested) below. "letzten Schritt
// zurücknehmen" puts f back to the function before and draws it as "Originalfunktion
// zeichnen" does; "Reihenfolge tauschen" swaps the selected step with the next one and shows
// the swapped way's function dashed over the picture (never in it) with the verdict.

#include "model/ChangePreview.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QWidget;

// What the feature asks of the windows.
struct TWayWindows {
    // The painter of the swapped way over the picture (an empty function takes it away).
    std::function<void(std::function<void(QPainter&)>)> SetOverlay;
    // The picture's frame when it paints.
    std::function<TFrame()> Frame;
    // f takes the term (g is built anew), then f is drawn as "Originalfunktion zeichnen" does.
    std::function<void(const QString& term)> SetF;
    std::function<void()> DrawF;
    // The window's parent (it is a window of its own).
    QWidget* Parent = nullptr;
};

class TWayFeature : public QObject {
    Q_OBJECT
public:
    // Adds the item to `viewMenu`, which owns the feature.
    TWayFeature(TSessionModel& model, QMenu* viewMenu, TWayWindows windows);
    ~TWayFeature() override;

    // The window is shown: remembered in the settings, off by default.
    bool WindowShown() const { return shown_; }
    void ShowWindow(bool on);
    // "letzten Schritt zurücknehmen".
    void UndoLastStep();
    // "Reihenfolge tauschen" for steps `index` and `index` + 1 (0-based); false without them.
    bool SwapSteps(int index);
    // The swapped way's overlay is shown.
    bool SwapShown() const { return swapShown_; }
    // The window (null before it was first shown).
    QWidget* Window() const { return window_; }

    // The swapped way's curve on `frame`: what the overlay paints.
    static TPreviewCurve SwappedCurve(const TChangeWay& swapped, const TFrame& frame);

private:
    void CreateWindow();
    void Refresh();
    void HideSwap();

    TSessionModel& model_;
    TWayWindows windows_;
    QAction* item_ = nullptr;
    bool shown_ = false;
    bool swapShown_ = false;
    QPointer<QWidget> window_;
    QListWidget* steps_ = nullptr;
    QLabel* formula_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* swap_ = nullptr;
};
