// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/TFormHilfe.h"

#include "model/BitmapFile.h"
#include "model/RtfReader.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>

TFormHilfe::TFormHilfe(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("TFormHilfe", "Hilfe für Kurvilo ändern"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(VclFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(pal);
    setFixedSize(530, 532);

    richEdit1_ = new QTextEdit(this);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setGeometry(0, 0, 530, 532);
    // The pupil reads the text but can neither change nor select it; scrolling (bar, wheel,
    // page keys) stays possible, because the help is much longer than the window.
    richEdit1_->setReadOnly(true);
    richEdit1_->setTextInteractionFlags(Qt::NoTextInteraction);
    richEdit1_->setPlainText(QStringLiteral("RichEdit1"));
    richEdit1_->setAccessibleName(tr("Hilfetext"));
}

void TFormHilfe::FormShow() {
    QString error;
    if (!LoadRtfFile(FindDataFile(QCoreApplication::translate("TFormHilfe", "Hilfe.rtf")),
                     *richEdit1_->document(), &error))
        throw EFileError(error);
    richEdit1_->moveCursor(QTextCursor::Start);
}

void TFormHilfe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    Guarded([&] {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    });
    // A missing help file goes to the error box; the window opens with what it showed.
    Guarded([&] { FormShow(); });
}
