// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told about a control.

class QString;
class QWidget;

// Gives `w` the accessible description `text` and, when it changed, tells the screen reader
// so (a DescriptionChanged event; Qt's setter alone does not send one in every version).
void SetAccessibleDescription(QWidget* w, const QString& text);
