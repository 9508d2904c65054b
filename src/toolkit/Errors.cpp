#include "toolkit/Errors.h"

#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Fonts.h"

#include <QWidget>

EToolkitError::EToolkitError(const QString& message)
    : std::runtime_error(ToAnsi(message)), message_(message) {}

EFocusError::EFocusError()
    : EToolkitError(QStringLiteral(
          "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten")) {}

namespace {

void ShowErrorText(const QString& text) noexcept {
    try {
        MessageDlg(text, TMsgDlgType::mtError, mbOK);
    } catch (...) {
        // The error box itself failed (out of memory, a throwing test hook): nothing is
        // left that could show it, and nothing may leave this function.
    }
}

} // namespace

void ShowException(const std::exception& e) noexcept {
    QString text;
    try {
        if (const auto* own = dynamic_cast<const EToolkitError*>(&e))
            text = own->Message();
        else
            text = FromAnsi(e.what());
    } catch (...) {
        return;
    }
    ShowErrorText(text);
}

void ShowUnknownException() noexcept {
    ShowErrorText(QStringLiteral("Unbekannter Fehler"));
}

bool CanFocus(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled() && w->window()->isVisible() &&
           w->window()->isEnabled();
}

void SetFocus(QWidget* w) {
    if (!CanFocus(w)) throw EFocusError();
    QWidget* window = w->window();
    if (!window->isActiveWindow()) window->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallFontSubstitutions();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Our event overrides and slots catch their own errors (Guarded); this only keeps an
    // error that slipped through from ending the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowUnknownException();
    }
    return false;
}
