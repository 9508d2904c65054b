// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcutEvent>

namespace {

// Works as a filter on the application object, so it sees a Shortcut event before the button does:
// returning false lets the button act, returning true swallows the event and the button is not
// pressed.
class TMnemonicFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // An ambiguous letter only moves the focus, which Qt does itself.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() ||
            !(button->focusPolicy() & Qt::TabFocus) || button->hasFocus())
            return false;
        button->setFocus(Qt::ShortcutFocusReason);
        // setFocus runs the old field's focus-out handling before it returns; if that handling
        // took the focus back, the button lacks it here and the press is dropped.
        return !button->hasFocus();
    }
};

class TScrollBarArrows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* bar = qobject_cast<QScrollBar*>(watched);
        if (!bar || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys may carry the keypad flag, so it is tolerated; with Shift, Ctrl or Alt the
        // key goes on to the bar unchanged.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        default:
            return false;
        }
    }
};

// Text fields keep Ctrl+Z and Ctrl+Y for their own undo; these keys go to the program instead.
class TProgramKeysOverFields : public QObject {
public:
    TProgramKeysOverFields(QList<QKeySequence> keys, QObject* parent)
        : QObject(parent), keys_(std::move(keys)) {}
    void SetKeys(QList<QKeySequence> keys) { keys_ = std::move(keys); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride to the focused widget before it tries shortcuts, and a field
        // claims the key by accepting it. Returning true keeps the event from the field, so the
        // shortcut can fire.
        if (event->type() != QEvent::ShortcutOverride) return false;
        if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QAbstractSpinBox*>(watched) &&
            !qobject_cast<QPlainTextEdit*>(watched) && !qobject_cast<QTextEdit*>(watched))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // `pressed` holds a single combination, so an entry of several successive keys never
        // matches.
        for (const QKeySequence& k : keys_)
            if (k.matches(pressed) == QKeySequence::ExactMatch) return true; // left unaccepted
        return false;
    }

private:
    QList<QKeySequence> keys_;
};

} // namespace

void ProgramKeysOverFields(const QList<QKeySequence>& keys) {
    // The filter belongs to qApp and the QPointer turns null with it. Later calls replace the
    // whole key list rather than add a second filter, which would keep the old keys in force.
    static QPointer<TProgramKeysOverFields> filter;
    if (!qApp) return;
    if (filter) {
        filter->SetKeys(keys);
        return;
    }
    filter = new TProgramKeysOverFields(keys, qApp);
    qApp->installEventFilter(filter);
}

void ArrowKeysMoveScrollBar(QScrollBar* bar) {
    // The bar owns the filter. After a repeated call the newest filter consumes the key first, so
    // one press still moves one step.
    if (bar) bar->installEventFilter(new TScrollBarArrows(bar));
}

void ButtonsTakeFocusOnMnemonic() {
    static QPointer<QObject> filter;
    // Without an application object nothing is installed, so the call must come after its
    // creation.
    if (filter || !qApp) return;
    filter = new TMnemonicFocus(qApp);
    qApp->installEventFilter(filter);
}

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // For other keys without a binding the list stays empty.
    if (keys.isEmpty() && key == QKeySequence::SaveAs)
        keys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    return keys;
}
