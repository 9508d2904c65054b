#include "workspace/TFormHilfe.h"

#include "model/BitmapFile.h"
#include "model/RtfReader.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>

TFormHilfe* FormHilfe = nullptr;

TFormHilfe::TFormHilfe(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hilfe für Kurvilo ändern"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(VclFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(pal);
    setFixedSize(530, 532);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setGeometry(0, 0, 530, 532);
    // The pupil reads the text but can neither change nor select it; scrolling (bar, wheel,
    // page keys) stays possible, because the help is much longer than the window.
    RichEdit1->setReadOnly(true);
    RichEdit1->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit1->setPlainText(QStringLiteral("RichEdit1"));
}

void TFormHilfe::FormShow() {
    QString error;
    if (!LoadRtfFile(FindDataFile(QStringLiteral("Hilfe.rtf")), *RichEdit1->document(), &error))
        throw EFileError(error);
    RichEdit1->moveCursor(QTextCursor::Start);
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
