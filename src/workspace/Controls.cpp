// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

// Helpers that create panels, labels and buttons at pixel positions, owned by their Qt parent.
// NewPanel gets its colour through SetColor, which also turns on background filling, because a
// child widget otherwise leaves its Window colour unpainted.
void SetColor(QWidget* w, TColor color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QFrame* NewPanel(QWidget* parent, TColor color) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    SetColor(panel, color);
    return panel;
}

QLabel* NewLabel(const QString& caption, QWidget* parent, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* NewButton(const QString& caption, QWidget* parent, int left, int top, int width,
                       int height) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

void FitLabel(QLabel* label) {
    // A size hint of 300 gives a width of 2000, one of 2400 stays 2400; the parent clips what runs
    // over.
    label->resize(std::max(label->sizeHint().width(), 2000), label->sizeHint().height());
    label->setToolTip(label->text());
}
