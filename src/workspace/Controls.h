// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's controls as its design places them: coloured panels, labels and buttons at
// fixed places.

#include "toolkit/Canvas.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The window colour of `w`, filled in.
void SetColor(QWidget* w, TColor color);
// A raised panel in `color`.
QFrame* NewPanel(QWidget* parent, TColor color);
// A label at (left, top), as large as its caption.
QLabel* NewLabel(const QString& caption, QWidget* parent, int left, int top);
// A button at the given place that is no default button.
QPushButton* NewButton(const QString& caption, QWidget* parent, int left, int top, int width,
                       int height);
// A label whose caption changes at run time: as wide as its text, at least to the window's
// edge, so that a long term runs on to the edge (and is cut there) instead of being squeezed.
// The whole caption is also its tool tip.
void FitLabel(QLabel* label);
