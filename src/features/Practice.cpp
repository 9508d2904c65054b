// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Practice.h"

#include "model/WindowPlaces.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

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
}

QRect TPracticeFeature::PracticeDialogPlace() const {
    if (!formUeben_) return {};
    const QRect area = plot_->screen() ? plot_->screen()->availableGeometry() : QRect();
    QList<QRect> others;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != plot_ && w != formUeben_ && w->isVisible())
            others << QRect(w->pos(), w->size() + kWindowFrameAllowance);
    const QSize dialog = formUeben_->size().expandedTo(formUeben_->sizeHint());
    return PlaceBeside(area, QRect(plot_->pos(), plot_->size() + kWindowFrameAllowance),
                       dialog + kWindowFrameAllowance, others);
}

void TPracticeFeature::WelcheAenderungClick() {
    if (!formUeben_) {
        formUeben_ = new TFormUeben(session_, picture_, plot_);
        // Beside the picture, so that the task's graphs stay in sight; later where the pupil
        // moved it.
        formUeben_->adjustSize();
        formUeben_->move(PracticeDialogPlace().topLeft());
    }
    formUeben_->show();
    formUeben_->raise();
    formUeben_->activateWindow();
}
