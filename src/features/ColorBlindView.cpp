// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/ColorBlindView.h"

#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

namespace {

// Keeps three things in step: the model's palette, the check mark of a menu item and a stored
// setting. The constructor carries the stored value into the model and the item; from then on a
// toggle goes through SetColorBlind, which writes all three.
const QString kColorBlindKey = QStringLiteral("Ansicht/FarbenFuerFarbenschwache");

QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

} // namespace

TColorBlindFeature::TColorBlindFeature(TSessionModel& model, QMenu* viewMenu)
    : QObject(viewMenu), model_(model) {
    item_ = viewMenu->addAction(
        QCoreApplication::translate("TFormKS", "&Farben für Farbenschwache"));
    item_->setCheckable(true);
    item_->setObjectName(QStringLiteral("FarbenFuerFarbenschwache"));
    const bool on = Settings().value(kColorBlindKey, false).toBool();
    model_.SetPalette(on ? TGraphPalette::ColorBlind : TGraphPalette::Normal);
    // Set before the connection below, so that restoring the state does not write the setting
    // back.
    item_->setChecked(on);
    connect(item_, &QAction::toggled, this,
            [this](bool checked) { Guarded([&] { SetColorBlind(checked); }); });
}

void TColorBlindFeature::SetColorBlind(bool on) {
    model_.SetPalette(on ? TGraphPalette::ColorBlind : TGraphPalette::Normal);
    // Called from code, this flips the item, whose toggled signal enters the method again; that
    // second pass finds the item equal and goes no deeper.
    if (item_->isChecked() != on) item_->setChecked(on);
    Settings().setValue(kColorBlindKey, on);
}
