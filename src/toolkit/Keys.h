// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard as the pupil uses it.

#include <QKeySequence>
#include <QList>

class QScrollBar;

// From now on a button pressed by its underlined letter (Alt+letter) first takes the focus, as
// a click on it does: the field that had it is left (and checks its term) before the button
// acts. Qt presses the button and leaves the focus where it was. A field that refuses to be
// left (its term is faulty, its box has said why) keeps the focus, and the button is not
// pressed, as a click would not press it either. Installed once for the application.
void ButtonsTakeFocusOnMnemonic();

// The platform's keys for `key`; where the platform has none for "save as" (a desktop without
// its own key table), the key every desktop uses for it: Ctrl+Shift+S.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key);

// From now on `keys` in a text field trigger the program's own items (its undo and redo)
// instead of the field's: the field does not claim them.
void ProgramKeysOverFields(const QList<QKeySequence>& keys);

// The arrow keys move `bar` by one step while it has the focus (Left/Down back, Right/Up on),
// as they move a slider; Qt's scroll bar leaves them unused.
void ArrowKeysMoveScrollBar(QScrollBar* bar);
