#include "toolkit/Dialogs.h"

#include "toolkit/Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TMessageDlgHook& Hook() {
    static TMessageDlgHook hook;
    return hook;
}

// The texts are built with CR LF as line breaks; a label shows a CR as a stray glyph.
QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int RealMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    const bool error = type == TMsgDlgType::mtError;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? QStringLiteral("Fehler") : QStringLiteral("Information"),
                    DisplayText(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    if ((buttons & mbOK) != 0 || (buttons & mbCancel) == 0)
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if ((buttons & mbCancel) != 0)
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(ok ? ok : cancel);
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    const QAbstractButton* chosen = box.clickedButton();
    if (chosen != nullptr && chosen == ok) return mrOk;
    if (cancel != nullptr) return mrCancel;
    return mrOk;
}

unsigned& ShownCount() {
    static unsigned count = 0;
    return count;
}

} // namespace

unsigned MessageDlgCount() {
    return ShownCount();
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The program is ending: nothing is asked any more; the answer is that of a closed box.
    if (ApplicationEnding()) return (buttons & mbCancel) != 0 ? mrCancel : mrOk;
    ++ShownCount();
    // The box takes the mouse: a press that is being handled ends here, before the box's
    // loop could let the control repeat it behind the box.
    EndMousePress();
    if (Hook()) return Hook()(text, type, buttons);
    return RealMessageDlg(text, type, buttons);
}

void SetMessageDlgHook(TMessageDlgHook hook) {
    Hook() = std::move(hook);
}
