// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Practice, the plot's menu "Üben": "Welche Änderung war es?…" opens the practice dialog,
// "Runde als Arbeitsblatt…" writes a round's two-page worksheet (for the palette's shown
// groups) as a PDF file.

#include "features/TFormUeben.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class TPracticeFeature : public QObject {
    Q_OBJECT
public:
    // Adds the menu to `menuBar`; `plot` is the window the dialog belongs to and stands beside.
    TPracticeFeature(const TSessionModel& model, QMenuBar* menuBar, QWidget* plot,
                     TPracticePicture picture);

    // "Welche Änderung war es?…": shows the practice dialog (created when first used), not
    // modal, so that the palette and the amount panel answer its tasks.
    void WelcheAenderungClick();
    // "Runde als Arbeitsblatt…": asks for the round's number, then for the file.
    void RundeAlsArbeitsblattClick();
    // The practice dialog; null until it was first opened.
    TFormUeben* PracticeDialog() const { return formUeben_; }
    // Where the practice dialog goes when it is first opened: beside the picture, on the side
    // the screen has room on (PlaceBeside), clear of the other windows where it can be.
    QRect PracticeDialogPlace() const;

private:
    const TSession& session_;
    QWidget* plot_;
    TPracticePicture picture_;
    QMenu* menuUeben_ = nullptr;
    QAction* welcheAenderung_ = nullptr;
    QAction* rundeAlsArbeitsblatt_ = nullptr;
    QString lastRoundText_ = QStringLiteral("1");
    QPointer<TFormUeben> formUeben_;
};
