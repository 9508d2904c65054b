// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Accessible.h"

#include <QAccessible>
#include <QWidget>

// Compares before it writes, so a null widget or an unchanged text returns early and sends no
// event.
void SetAccessibleDescription(QWidget* w, const QString& text) {
    if (!w || w->accessibleDescription() == text) return;
    w->setAccessibleDescription(text);
    QAccessibleEvent event(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
