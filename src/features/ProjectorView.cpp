// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/ProjectorView.h"

#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>

namespace {

// Switches the windows to the projector look and to full screen, acting on them only through the
// callbacks of TProjectorWindows, which may be unset. The menu item's check mark, the stored
// setting and on_ hold the same state; SetProjector brings them into line, whether the item or
// other code asks for the change.
const QString kProjectorKey = QStringLiteral("Ansicht/BeamerDarstellung");

QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

} // namespace

TProjectorFeature::TProjectorFeature(QMenu* viewMenu, TProjectorWindows windows)
    : QObject(viewMenu), windows_(std::move(windows)) {
    item_ = viewMenu->addAction(QCoreApplication::translate("TFormKS", "B&eamer-Darstellung"));
    item_->setObjectName(QStringLiteral("BeamerDarstellung"));
    item_->setCheckable(true);
    item_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // From every window of the program, as the session's keys.
    item_->setShortcutContext(Qt::ApplicationShortcut);
    // The key of the coordinate system's window (its menu bar's).
    QAction* fullScreen =
        viewMenu->addAction(QCoreApplication::translate("TFormKS", "&Vollbild"));
    fullScreen->setObjectName(QStringLiteral("Vollbild"));
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreen, &QAction::triggered, this, [this] { Guarded([&] { ToggleFullScreen(); }); });
    const bool on = Settings().value(kProjectorKey, false).toBool();
    // The windows' callbacks run already here, inside the constructor, so they must be usable by
    // then.
    if (on) SetProjector(true);
    connect(item_, &QAction::toggled, this,
            [this](bool checked) { Guarded([&] { SetProjector(checked); }); });
}

void TProjectorFeature::SetProjector(bool on) {
    // Once connected, setChecked emits toggled, which calls SetProjector again with the same
    // value. That inner call finds the item already checked and does the work; the outer one then
    // stops at on == on_, so the windows are changed once.
    if (item_->isChecked() != on) item_->setChecked(on);
    Settings().setValue(kProjectorKey, on);
    if (on == on_) return;
    on_ = on;
    if (windows_.SetPictureStyle) windows_.SetPictureStyle(on ? ProjectorStyle() : TRenderStyle{});
    if (windows_.ScaleTerms) windows_.ScaleTerms(on ? kProjectorTermScale : 1.0);
}

void TProjectorFeature::ToggleFullScreen() {
    if (windows_.SetFullScreen && windows_.FullScreen) windows_.SetFullScreen(!windows_.FullScreen());
}
