// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Undo.h"

#include "toolkit/Beep.h"
#include "toolkit/Errors.h"
#include "toolkit/Keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("TFormKS", text);
}

// A step's caption inside a menu item: an "&" of a term is no mnemonic.
QString ItemText(const char* what, const QString& caption) {
    if (caption.isEmpty()) return Translated(what);
    return Translated(what) + QStringLiteral(": ") + QString(caption).replace(u'&', QStringLiteral("&&"));
}

} // namespace

TUndoFeature::TUndoFeature(TSessionModel& model, QMenuBar* menuBar, QMenu* before,
                           TUndoWindows windows, QObject* parent)
    : QObject(parent), history_(model), windows_(std::move(windows)) {
    // A window that fails while showing a step reports it and the step is still taken: the
    // session then holds it exactly.
    if (windows_.ShowSession)
        history_.ShowSession = [this](const TSession& s) {
            Guarded([&] { windows_.ShowSession(s); });
        };
    history_.ViewOf = windows_.ViewOf;
    if (windows_.ShowView)
        history_.ShowView = [this](const QStringList& view) {
            Guarded([&] { windows_.ShowView(view); });
        };
    menuBearbeiten_ = new QMenu(Translated(QT_TRANSLATE_NOOP("TFormKS", "B&earbeiten")), menuBar);
    menuBearbeiten_->setObjectName(QStringLiteral("MenuBearbeiten"));
    if (before)
        menuBar->insertMenu(before->menuAction(), menuBearbeiten_);
    else
        menuBar->addMenu(menuBearbeiten_);
    // The items are the feature's own: the menu bar may go before it.
    rueckgaengig_ = new QAction(Translated(QT_TRANSLATE_NOOP("TFormKS", "&Rückgängig")), this);
    menuBearbeiten_->addAction(rueckgaengig_);
    rueckgaengig_->setObjectName(QStringLiteral("Rueckgaengig"));
    rueckgaengig_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    wiederholen_ = new QAction(Translated(QT_TRANSLATE_NOOP("TFormKS", "&Wiederholen")), this);
    menuBearbeiten_->addAction(wiederholen_);
    wiederholen_->setObjectName(QStringLiteral("Wiederholen"));
    wiederholen_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QList<QKeySequence> keys;
    for (QAction* item : {rueckgaengig_, wiederholen_}) {
        // The keys work from every window of the program, also inside a term field.
        item->setShortcutContext(Qt::ApplicationShortcut);
        keys += item->shortcuts();
    }
    ProgramKeysOverFields(keys);
    connect(rueckgaengig_, &QAction::triggered, this,
            [this] { Guarded([&] { RueckgaengigClick(); }); });
    connect(wiederholen_, &QAction::triggered, this,
            [this] { Guarded([&] { WiederholenClick(); }); });
    QUndoStack& stack = history_.Stack();
    connect(&stack, &QUndoStack::indexChanged, this, [this] { UpdateItems(); });
    connect(&stack, &QUndoStack::undoTextChanged, this, [this] { UpdateItems(); });
    connect(&stack, &QUndoStack::redoTextChanged, this, [this] { UpdateItems(); });
    // A change not yet in a step (typing) can be taken back too: the menu asks when it opens.
    connect(menuBearbeiten_, &QMenu::aboutToShow, this, [this] { UpdateItems(); });
    UpdateItems();
}

void TUndoFeature::UpdateItems() {
    const bool canUndo = history_.CanUndo(), canRedo = history_.CanRedo();
    rueckgaengig_->setText(ItemText(QT_TRANSLATE_NOOP("TFormKS", "&Rückgängig"), canUndo ? history_.UndoCaption() : QString()));
    wiederholen_->setText(ItemText(QT_TRANSLATE_NOOP("TFormKS", "&Wiederholen"), canRedo ? history_.RedoCaption() : QString()));
    // A key pressed while typing takes the typing back: the items stay usable while a
    // change waits to become a step.
    rueckgaengig_->setEnabled(canUndo);
    wiederholen_->setEnabled(canRedo);
}

void TUndoFeature::RueckgaengigClick() {
    if (windows_.Busy && windows_.Busy()) {
        MessageBeep(0);
        return;
    }
    history_.Undo();
    UpdateItems();
}

void TUndoFeature::WiederholenClick() {
    if (windows_.Busy && windows_.Busy()) {
        MessageBeep(0);
        return;
    }
    history_.Redo();
    UpdateItems();
}
