// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Practice.h"

#include "model/PictureExport.h"
#include "model/WindowPlaces.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

// Adds a menu with two entries and carries them out: one shows a dialog that is created once and
// then reused, the other asks for a number and a path and writes a PDF. The session is held by
// reference, so the model must outlive this object, and the shown groups are read at the moment of
// the click. The menu bar is the parent and deletes the feature with itself.
TPracticeFeature::TPracticeFeature(const TSessionModel& model, QMenuBar* menuBar, QWidget* plot,
                                   TPracticePicture picture)
    : QObject(menuBar), session_(model.Session()), plot_(plot), picture_(std::move(picture)) {
    menuUeben_ = menuBar->addMenu(QCoreApplication::translate("TFormKS", "Ü&ben"));
    welcheAenderung_ =
        menuUeben_->addAction(QCoreApplication::translate("TFormKS", "&Welche Änderung war es?…"));
    menuUeben_->setObjectName(QStringLiteral("MenuUeben"));
    welcheAenderung_->setObjectName(QStringLiteral("WelcheAenderung"));
    connect(welcheAenderung_, &QAction::triggered, this,
            [this] { Guarded([&] { WelcheAenderungClick(); }); });
    rundeAlsArbeitsblatt_ = menuUeben_->addAction(
        QCoreApplication::translate("TFormKS", "Runde als &Arbeitsblatt…"));
    rundeAlsArbeitsblatt_->setObjectName(QStringLiteral("RundeAlsArbeitsblatt"));
    connect(rundeAlsArbeitsblatt_, &QAction::triggered, this,
            [this] { Guarded([&] { RundeAlsArbeitsblattClick(); }); });
}

void TPracticeFeature::RundeAlsArbeitsblattClick() {
    // The dialog edits a copy: after a cancel or a number that cannot be read, the next call still
    // offers the last valid one.
    QString text = lastRoundText_;
    if (!TextDialog(QCoreApplication::translate("TFormKS", "Runde als Arbeitsblatt"),
                    QCoreApplication::translate("TFormKS", "Nummer der Runde (1 bis %1):")
                        .arg(kMaxRoundNumber),
                    &text))
        return;
    const std::optional<std::uint32_t> number = ParseRoundNumber(text);
    if (!number) {
        MessageDlg(RoundNumberMessage(), TMsgDlgType::mtError, mbOK);
        return;
    }
    lastRoundText_ = text.trimmed();
    // The round of the groups the palette shows, as the practice dialog starts with them.
    const TRoundId id{*number, RoundGroups(session_.ShownGroups)};
    QString path = FileDialog(
        true, QCoreApplication::translate("TFormKS", "Runde als Arbeitsblatt"),
        QCoreApplication::translate("TFormKS", "Runde-%1.pdf").arg(*number),
        QCoreApplication::translate("TFormKS", "PDF-Dokument (*.pdf)"));
    if (path.isEmpty()) return;
    // "Blatt" becomes "Blatt.pdf"; a name that already has a suffix, such as "Blatt.txt", stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!WriteRoundWorksheetPdf(path, id, &error)) MessageDlg(error, TMsgDlgType::mtError, mbOK);
}

QRect TPracticeFeature::PracticeDialogPlace() const {
    if (!formUeben_) return {};
    const QRect area = plot_->screen() ? plot_->screen()->availableGeometry() : QRect();
    QList<QRect> others;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != plot_ && w != formUeben_ && w->isVisible())
            others << QRect(w->pos(), w->size() + kWindowFrameAllowance);
    // Before it is first shown the dialog may be smaller than its layout asks for, so the larger
    // value counts in each direction.
    const QSize dialog = formUeben_->size().expandedTo(formUeben_->sizeHint());
    // pos() includes the window frame but size() does not, hence the allowance on each size.
    return PlaceBeside(area, QRect(plot_->pos(), plot_->size() + kWindowFrameAllowance),
                       dialog + kWindowFrameAllowance, others);
}

void TPracticeFeature::WelcheAenderungClick() {
    // The QPointer turns null when the dialog is deleted, and the next click then builds a new
    // one.
    if (!formUeben_) {
        formUeben_ = new TFormUeben(session_, picture_, plot_);
        // Beside the picture, so that the task's graphs stay in sight; later where the pupil
        // moved it.
        formUeben_->adjustSize();
        // The place depends on the dialog's size, so adjustSize has to come first.
        formUeben_->move(PracticeDialogPlace().topLeft());
    }
    formUeben_->show();
    // show() alone does not bring forward a dialog that is already open behind another window.
    formUeben_->raise();
    formUeben_->activateWindow();
}
